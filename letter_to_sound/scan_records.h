#ifndef ROMIFY_LETTER_TO_SOUND_SCAN_RECORDS_H_
#define ROMIFY_LETTER_TO_SOUND_SCAN_RECORDS_H_

#include <cstddef>

namespace romify {

// What a letter-to-sound conversion hands out besides its phoneme string.

// Receives the output of each rule that fires, in text order, also when that
// output is empty. `context` is the caller's, passed through untouched.
using PhonemeSink = void (*)(void* context, const char* output);

// A byte of the caller's text that no rule converts, and so is skipped.
struct SkippedByte {
  std::size_t offset;   // its offset in the caller's text, in bytes
  unsigned char value;  // the byte
};

}  // namespace romify

#endif  // ROMIFY_LETTER_TO_SOUND_SCAN_RECORDS_H_
