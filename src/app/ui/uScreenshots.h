#pragma once

class QString;
class TScreens;

// trainer --screenshots DIR: every screen built offscreen and saved as DIR/<screen>.png, drawn at
// one fixed moment so that the same build gives the same pixels.

// Before the application object exists: the offscreen platform.
void PrepareScreenshotPlatform();
// Builds the screens and saves them; false when a picture could not be written.
bool TakeScreenshots(const QString& folder);
// One PNG per screen (main.png, task1.png ...) in folder; false when one failed.
bool SaveScreenshots(TScreens& screens, const QString& folder);
