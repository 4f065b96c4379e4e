#include "letter_to_sound/messages.h"

#include <cstdio>

namespace romify {

void report_no_rule(char byte, const char* padded_text) {
  std::fprintf(stderr, "Error: Can't find rule for: '%c' in \"%s\"\n", byte, padded_text);
}

void report_bad_left_symbol(char symbol) {
  std::fprintf(stderr, "Bad char in left rule: '%c'\n", symbol);
}

// The missing space after "rule:" is part of the message as users know it.
void report_bad_right_symbol(char symbol) {
  std::fprintf(stderr, "Bad char in right rule:'%c'\n", symbol);
}

}  // namespace romify
