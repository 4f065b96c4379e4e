#ifndef ROMIFY_KANA_CLI_SETTINGS_H_
#define ROMIFY_KANA_CLI_SETTINGS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "batch/place.h"
#include "kana/hepburn.h"
#include "lexicon/user_lexicon.h"
#include "loanword/loanword_reading.h"
#include "romaji/katakana.h"

namespace romify::kana_cli {

// What the options ask for; the same for every text of a run.
struct Settings {
  bool phonemes = false;  // -p: the phoneme string, then a tab, first
  bool romaji = false;    // -r: the romaji, then a tab, before the katakana
  bool json = false;      // --json: one JSON object a line instead
  bool explain = false;   // -e: the rule trace after each line
  bool quiet = false;     // -q: no message for skipped bytes
  KatakanaOptions katakana;
  // The reading: the loanword reading unless --classic asks for the rules'
  // reading of the three stages.
  bool classic = false;
  // --separator, --ascii-punctuation, --read-addresses, --vu, --lexicon
  loanword::LoanwordOptions loanword;
  kana::LongVowelStyle romaji_long = kana::LongVowelStyle::kMacron;  // --romaji-long
  unsigned threads = 0;            // --threads: the threads that convert; 0, one a CPU
  bool line_buffered = false;      // --line-buffered: each line out as it is converted
  std::vector<std::string> files;  // -f FILE: files of lines to read, "-" standard input
  // A line of the loanword reading at most this long whose output takes
  // more than its katakana is read once, into a record that each part of
  // the output reads; a longer one is read again for each, a piece at a
  // time, so that none is held whole. Both give the same bytes.
  std::size_t read_once_bytes = std::size_t{64} * 1024;
};

using batch::Place;

}  // namespace romify::kana_cli

#endif  // ROMIFY_KANA_CLI_SETTINGS_H_
