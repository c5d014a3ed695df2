#pragma once

#include <QString>

class TError;

// Saves a screenshot beside the log and shows the error with what the user should do next.
// Returns the screenshot's file name (named even when no screen could be captured).
QString CrashReport(const TError& error);
// The whole primary screen as a JPEG file; nothing when there is no screen to capture.
void SaveScreenshot(const QString& fileName, int quality);
