#include "letter_to_sound/messages.h"

#include <cstdio>
#include <string>

namespace romify {

// Built whole and written at once, as one message; the text may hold NUL.
void report_no_rule(char byte, std::string_view padded_text) {
  std::string message = "Error: Can't find rule for: '";
  message.reserve(message.size() + padded_text.size() + 8);
  message += byte;
  message += "' in \"";
  message += padded_text;
  message += "\"\n";
  std::fwrite(message.data(), 1, message.size(), stderr);
}

namespace {

// Written with no formatting of printf's, which would take the WebAssembly
// module 8 KB of code for a message of one byte.
void report_bad_symbol(std::string message, char symbol) {
  message += symbol;
  message += "'\n";
  std::fwrite(message.data(), 1, message.size(), stderr);
}

}  // namespace

void report_bad_left_symbol(char symbol) { report_bad_symbol("Bad char in left rule: '", symbol); }

// The missing space after "rule:" is part of the message as users know it.
void report_bad_right_symbol(char symbol) { report_bad_symbol("Bad char in right rule:'", symbol); }

}  // namespace romify
