#include "kana_cli/command_line.h"

int main(int argc, char** argv) { return romify::kana_cli::run(argc, argv); }
