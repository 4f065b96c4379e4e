#ifndef ROMIFY_KANA_CLI_LOANWORD_FORMATS_H_
#define ROMIFY_KANA_CLI_LOANWORD_FORMATS_H_

#include <string_view>

#include "kana_cli/settings.h"
#include "loanword/loanword_reading.h"

namespace romify::kana_cli {

// The output of one text in the loanword reading, written with the calls of
// Output and ChunkStream as write_text() writes the classic reading: a
// message for each byte that is not UTF-8 to `err` (unless
// `settings.quiet`), then to `out` the line of the reading: with -p the
// phonemes of each word (ARPAbet, words " | " apart, "-" for a word read
// from no phonemes) and a tab, with -r the Hepburn romaji and a tab, then
// the katakana; or its JSON object:
//   {"text":"cat","katakana":"キャット","romaji":"kyatto","tokens":[{"begin":0,
//    "end":3,"kind":"word","source":"dictionary","phonemes":"K AE1 T",
//    "katakana":"キャット"}],"invalid":[]}
// and with -e each token on a line of its own after it:
//   'cat'  word  dictionary  K AE1 T  キャット
template <typename Out>
void write_loanword_text(Out& out, Out& err, std::string_view text, Place place,
                         std::string_view line_end, const Settings& settings);

}  // namespace romify::kana_cli

#endif  // ROMIFY_KANA_CLI_LOANWORD_FORMATS_H_
