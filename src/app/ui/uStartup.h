#pragma once

class QString;
class TScreens;

// The program: the five screens created in their order and the message loop.
//   trainer [/info]              the trainer itself
//   trainer --screenshots DIR    every screen built offscreen and saved as DIR/<screen>.png
//   trainer --bench-startup      ends as soon as the main menu is on screen, printing the time
//                                since the process started and the peak resident memory
int RunTrainer(int argc, char** argv);

// One PNG per screen (main.png, task1.png ... task4.png) in folder; false when one failed.
bool SaveScreenshots(TScreens& screens, const QString& folder);
