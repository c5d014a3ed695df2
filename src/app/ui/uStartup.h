#pragma once

// The program: the five screens created in their order and the message loop.
//   trainer [/info]              the trainer itself
//   trainer --screenshots DIR    every screen built offscreen and saved as DIR/<screen>.png
//   trainer --bench-startup      prints "exposed" and ends as soon as the main menu is on screen
int RunTrainer(int argc, char** argv);
