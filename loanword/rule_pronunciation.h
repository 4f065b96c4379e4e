#ifndef ROMIFY_LOANWORD_RULE_PRONUNCIATION_H_
#define ROMIFY_LOANWORD_RULE_PRONUNCIATION_H_

#include <string_view>

#include "loanword/spelling_alignment.h"

namespace romify::loanword {

// The pronunciation that the letter-to-sound rules give a word no dictionary
// holds, in ARPAbet, each phoneme with the letters of the rule that wrote
// it: the rule trace is the alignment. The rules' symbols map one to one
// (& AE, 0 AA, 3 ER, @ AH, V AH, I IH, i IY, e EH, O AO, U UH, u UW, eI EY,
// aI AY, aU AW, @U OW, oI OY, tS CH, dZ JH, D DH, T TH, S SH, Z ZH, N NG,
// j Y, h HH; i@ and I@ are IY AH and IH AH). The rules give no stress: V is
// taken as stressed and @ as unstressed, every other vowel as unknown.
//
//   rule_pronunciation("music") gives M Y UW Z IH K ("mjuzIk").
AlignedPronunciation rule_pronunciation(std::string_view word);

}  // namespace romify::loanword

#endif  // ROMIFY_LOANWORD_RULE_PRONUNCIATION_H_
