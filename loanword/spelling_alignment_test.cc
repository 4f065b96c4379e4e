#include "loanword/spelling_alignment.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lexicon/arpabet.h"

namespace romify::loanword {

using lexicon::parse_arpabet;
using lexicon::Pronunciation;

namespace {

Pronunciation phonemes_of(std::string_view arpabet) {
  Pronunciation p;
  EXPECT_TRUE(parse_arpabet(arpabet, p)) << arpabet;
  return p;
}

// The letters of each phoneme's span, joined by '|'; an empty span is an
// empty field. The phonemes must be those aligned, in their order.
std::string spans(std::string_view spelling, const Pronunciation& p,
                  const AlignedPronunciation& aligned) {
  EXPECT_EQ(aligned.size(), p.size()) << spelling;
  std::string out;
  for (std::size_t k = 0; k < aligned.size(); ++k) {
    if (k < p.size()) {
      EXPECT_EQ(aligned[k].phoneme, p[k]) << spelling << " " << k;
    }
    EXPECT_LE(aligned[k].begin, aligned[k].end) << spelling << " " << k;
    EXPECT_LE(aligned[k].end, spelling.size()) << spelling << " " << k;
    if (k != 0) out += '|';
    out += spelling.substr(aligned[k].begin, aligned[k].end - aligned[k].begin);
  }
  return out;
}

struct Case {
  std::string_view spelling;
  std::string_view arpabet;
  std::string_view spans;  // each phoneme's letters, in order
  bool in_order = true;    // align_spelling_in_order() gives the same
};

// Each phoneme's letters, as English spells the sounds and as the
// alignment's rules give them: a vowel its group of vowel letters, exactly;
// a consonant the whole run of letters between the vowels around it, a
// silent group among them.
TEST(SpellingAlignment, LettersOfEachPhoneme) {
  const Case cases[] = {
      {"cat", "K AE1 T", "c|a|t"},
      {"lemon", "L EH1 M AH0 N", "l|e|m|o|n"},
      // A silent e: a final one, one before a final s or d, one within.
      {"phone", "F OW1 N", "ph|o|ne"},
      {"cake", "K EY1 K", "c|a|ke"},
      {"themes", "TH IY1 M Z", "th|e|mes|mes"},
      {"themed", "TH IY1 M D", "th|e|med|med"},
      {"lovely", "L AH1 V L IY0", "l|o|vel|vel|y", false},
      // The u after g or q says nothing, -ue at the end neither.
      {"plaque", "P L AE1 K", "pl|pl|a|que"},
      {"league", "L IY1 G", "l|ea|gue"},
      {"tongue", "T AH1 NG", "t|o|ngue"},
      {"guess", "G EH1 S", "g|ue|ss"},  // but ue is a spelling of EH
      // Other silent letters, in a consonant's run.
      {"knight", "N AY1 T", "kn|i|ght"},
      {"lamb", "L AE1 M", "l|a|mb"},
      {"write", "R AY1 T", "wr|i|te"},
      // Doubled consonants, and x as K S.
      {"happy", "HH AE1 P IY0", "h|a|pp|y"},
      {"dinner", "D IH1 N ER0", "d|i|nn|e"},
      {"box", "B AA1 K S", "b|o|x|x"},
      {"taxi", "T AE1 K S IY0", "t|a|x|x|i"},
      {"strength", "S T R EH1 NG K TH", "str|str|str|e|ngth|ngth|ngth"},
      // -tion, and the weak vowel of -le, which the final e takes.
      {"nation", "N EY1 SH AH0 N", "n|a|t|io|n"},
      {"table", "T EY1 B AH0 L", "t|a|bl|e|"},
      // Groups of vowel letters; y and w in a group after a vowel or a
      // consonant, not at the start or before a vowel.
      {"boat", "B OW1 T", "b|oa|t"},
      {"rain", "R EY1 N", "r|ai|n"},
      {"beautiful", "B Y UW1 T AH0 F AH0 L", "b|b|eau|t|i|f|u|l"},
      {"law", "L AO1", "l|aw"},
      {"new", "N UW1", "n|ew"},
      {"show", "SH OW1", "sh|ow"},
      {"my", "M AY1", "m|y"},
      {"gym", "JH IH1 M", "g|y|m"},
      {"yes", "Y EH1 S", "y|e|s"},
      {"beyond", "B IH0 AA1 N D", "b|e|o|nd|nd"},
      {"power", "P AW1 ER0", "p|o|e"},
      // A group that gives two vowels.
      {"piano", "P IY0 AE1 N OW0", "p|i|a|n|o", false},
      {"idea", "AY0 D IY1 AH0", "i|d|e|a", false},
      // A vowel that no letter writes: the schwa of -thm and -sm, and a
      // vowel in a word of no vowel letter.
      {"rhythm", "R IH1 DH AH0 M", "rh|y|thm||thm"},
      {"algorithm", "AE1 L G ER0 IH2 DH AH0 M", "a|lg|lg|o|i|thm||thm"},
      {"capitalism", "K AE1 P IH0 T AH0 L IH2 Z AH0 M", "c|a|p|i|t|a|l|i|sm||sm"},
      {"nth", "EH1 N TH", "|nth|nth"},
  };
  // One buffer for every word, as a caller that aligns many words keeps it.
  AlignedPronunciation aligned;
  AlignedPronunciation in_order;
  for (const Case& c : cases) {
    const Pronunciation p = phonemes_of(c.arpabet);
    align_spelling(c.spelling, p, aligned);
    EXPECT_EQ(spans(c.spelling, p, aligned), c.spans) << c.spelling;
    align_spelling_in_order(c.spelling, p, in_order);
    EXPECT_EQ(spans(c.spelling, p, in_order) == c.spans, c.in_order) << c.spelling;
  }
  const Pronunciation lemon = phonemes_of("L EH1 M AH0 N");
  EXPECT_EQ(spans("lemon", lemon, align_spelling("lemon", lemon)), "l|e|m|o|n");
}

// In order, each vowel takes the next group whole, the groups after the
// last vowel stay silent, and a vowel after the last group has no letters.
TEST(SpellingAlignment, InOrder) {
  const Case cases[] = {
      {"piano", "P IY0 AE1 N OW0", "p|ia|o||"},
      {"idea", "AY0 D IY1 AH0", "i|d|ea|"},
      {"lovely", "L AH1 V L IY0", "l|o|v|v|e"},
  };
  AlignedPronunciation aligned;
  for (const Case& c : cases) {
    const Pronunciation p = phonemes_of(c.arpabet);
    align_spelling_in_order(c.spelling, p, aligned);
    EXPECT_EQ(spans(c.spelling, p, aligned), c.spans) << c.spelling;
  }
}

}  // namespace
}  // namespace romify::loanword
