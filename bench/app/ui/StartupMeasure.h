#pragma once

#include <string>
#include <vector>

// One start of a program that prints "exposed" once its window is on screen and then ends
// (trainer --bench-startup, the anchor windows), measured from outside.
struct TStartupRun
{
    double ms = 0;    // from starting the process to its "exposed" line
    double cpuMs = 0; // user and system time of the whole process, from wait4
    long peakKb = 0;  // the child's peak resident memory, from wait4
};

// False when the program did not start, said nothing within 20 s or ended without the line.
bool MeasureStartup(const std::string& program, const std::vector<std::string>& arguments,
                    TStartupRun& run);
