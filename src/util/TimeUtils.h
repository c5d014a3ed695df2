#pragma once

#include <QString>

void SplitSeconds(int seconds, int& hours, int& minutes, int& secs);
// "HH:MM:SS"; throws TError for 24 hours or more.
QString SecondsToText(int seconds);
