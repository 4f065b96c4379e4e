/*
 * Hands the command line to romify::cli::run and exits with its result.
 */
#include "cli/command_line.h"

int main(int argc, char** argv) { return romify::cli::run(argc, argv); }
