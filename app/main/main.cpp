/*
 * Hands the command line to PendrelApplication::run, whose result becomes the exit code.
 */
#include "shell/application.h"

int main(int argc, char **argv)
{
    return PendrelApplication::run(argc, argv);
}
