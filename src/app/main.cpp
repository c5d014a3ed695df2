/*
 * Passes the command line to RunTrainer, whose result becomes the exit code.
 */
#include "uStartup.h"

int main(int argc, char** argv)
{
    return RunTrainer(argc, argv);
}
