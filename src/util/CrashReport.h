#pragma once

#include <QString>

class TError;

// Saves a screenshot beside the log and shows the error with what the user should do next.
// Returns the screenshot's file name (named even when no screen could be captured).
QString CrashReport(const TError& error);
// The whole primary screen as a JPEG file; false, with nothing written, when there is no screen
// to capture or the file cannot be written (reported on standard error). Never throws.
bool SaveScreenshot(const QString& fileName, int quality);
