#include "loanword/pronunciation_model.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "lexicon/arpabet.h"
#include "loanword/internal/pronunciation_model.h"

namespace romify::loanword {
namespace {

using internal::kPronunciationModel;
using lexicon::Phone;
using lexicon::Phoneme;
using lexicon::Pronunciation;
using lexicon::Stress;

std::string arpabet(std::string_view word) {
  AlignedPronunciation aligned;
  if (!model_pronunciation(word, aligned)) return "(none)";
  Pronunciation p;
  for (const AlignedPhoneme& a : aligned) p.push_back(a.phoneme);
  return lexicon::arpabet_text(p);
}

// The graphones of a letter key (first letter, second or 0).
std::vector<internal::Graphone> graphones_of(char first, char second = 0) {
  const int key = (first - 'a') * 28 + (second == 0 ? 0 : second - 'a' + 1);
  std::vector<internal::Graphone> found;
  for (std::uint32_t g = kPronunciationModel.graphones_by_letters[key];
       g < kPronunciationModel.graphones_by_letters[key + 1]; ++g) {
    found.push_back(kPronunciationModel.graphones[g]);
  }
  return found;
}

bool reads(const std::vector<internal::Graphone>& graphones, std::vector<Phoneme> phonemes) {
  for (const internal::Graphone& g : graphones) {
    if (g.count != phonemes.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < phonemes.size(); ++i) {
      same = same && g.phonemes[i] == static_cast<int>(phonemes[i].phone) * 4 +
                                          static_cast<int>(phonemes[i].stress);
    }
    if (same) return true;
  }
  return false;
}

TEST(PronunciationModelData, GraphonesReadBack) {
  EXPECT_EQ(kPronunciationModel.graphones[0].count, 0);  // the boundary
  EXPECT_GE(kPronunciationModel.order, 2);
  EXPECT_EQ(kPronunciationModel.orders[0].size, kPronunciationModel.graphone_count);
  for (char c = 'a'; c <= 'z'; ++c) EXPECT_FALSE(graphones_of(c).empty()) << c;
  EXPECT_TRUE(reads(graphones_of('p', 'h'), {{Phone::F}}));
  EXPECT_TRUE(reads(graphones_of('x'), {{Phone::K}, {Phone::S}}));
  EXPECT_TRUE(reads(graphones_of('e'), {}));  // the e of "cake"
  EXPECT_TRUE(reads(graphones_of('a'), {{Phone::AE, Stress::kPrimary}}));
  EXPECT_TRUE(reads(graphones_of('a'), {{Phone::AH, Stress::kNone}}));
  for (const internal::Graphone& g : graphones_of('b')) EXPECT_EQ(g.letters[0], 'b');
}

TEST(PronunciationModelData, ChildrenSortedAndProbabilities) {
  for (int n = 1; n < kPronunciationModel.order; ++n) {
    const internal::PronunciationModelOrder& order = kPronunciationModel.orders[n - 1];
    const internal::PronunciationModelOrder& next = kPronunciationModel.orders[n];
    // Each node's children follow those of the nodes before, and every
    // node of the next order is some node's child.
    std::uint32_t reached = 0;
    for (std::uint32_t i = 0; i < order.size; ++i) {
      std::uint32_t first = 0;
      std::uint32_t last = 0;
      order.children(i, first, last);
      if (!order.has_children(i)) continue;
      ASSERT_EQ(first, reached) << n << " " << i;
      ASSERT_LT(first, last) << n << " " << i;
      for (std::uint32_t c = first + 1; c < last; ++c) ASSERT_LT(next.id(c - 1), next.id(c));
      reached = last;
    }
    EXPECT_EQ(reached, next.size);
  }
  const internal::PronunciationModelOrder& unigrams = kPronunciationModel.orders[0];
  for (std::uint32_t g = 0; g < unigrams.size; ++g) {
    ASSERT_LT(unigrams.probability_values[unigrams.probabilities[g]], 0.0f);
  }
}

// Common words that the model must read as the dictionary does, and words
// of no dictionary read as English speakers say them.
TEST(PronunciationModel, Words) {
  const struct {
    std::string_view word;
    std::string_view arpabet;
  } kCases[] = {
      {"cat", "K AE1 T"},
      {"dog", "D AO1 G"},
      {"computer", "K AH0 M P Y UW1 T ER0"},
      {"table", "T EY1 B AH0 L"},
      {"nation", "N EY1 SH AH0 N"},
      {"cake", "K EY1 K"},
      {"shoe", "SH UW1"},
      {"xylophone", "Z AY1 L AH0 F OW2 N"},
      {"thinking", "TH IH1 NG K IH0 NG"},
      {"bridge", "B R IH1 JH"},
      {"knight", "N AY1 T"},
      {"quick", "K W IH1 K"},
      {"vision", "V IH1 ZH AH0 N"},
      {"Cake", "K EY1 K"},  // any case
      // Coinages.
      {"blorp", "B L AO1 R P"},
      {"snarf", "S N AA1 R F"},
      {"vlogger", "V L AA1 G ER0"},
      {"zorbing", "Z AO1 R B IH0 NG"},
  };
  for (const auto& c : kCases) EXPECT_EQ(arpabet(c.word), c.arpabet) << c.word;
}

TEST(PronunciationModel, LettersOfEachPhoneme) {
  AlignedPronunciation aligned;
  ASSERT_TRUE(model_pronunciation("shoe", aligned));
  ASSERT_EQ(aligned.size(), 2u);
  EXPECT_EQ(aligned[0].begin, 0u);  // sh
  EXPECT_EQ(aligned[0].end, 2u);
  ASSERT_TRUE(model_pronunciation("cake", aligned));
  ASSERT_EQ(aligned.size(), 3u);
  EXPECT_EQ(aligned[1].begin, 1u);  // a
  EXPECT_EQ(aligned[1].end, 2u);
  EXPECT_EQ(aligned[2].end, 4u);  // the e, silent, with the k before it
}

TEST(PronunciationModel, NotAWord) {
  AlignedPronunciation aligned;
  for (const std::string_view word : {"", "ab3", "a-b", "caf\xc3\xa9", " ", "'"}) {
    EXPECT_FALSE(model_pronunciation(word, aligned)) << word;
    EXPECT_TRUE(aligned.empty());
  }
  EXPECT_FALSE(model_pronunciation(std::string(65, 'a'), aligned));
}

TEST(PronunciationModel, SameFromEveryThread) {
  const std::vector<std::string_view> words = {"computer", "xylophone", "smorgasbord", "quoz"};
  std::vector<std::string> expected;
  for (const std::string_view w : words) expected.push_back(arpabet(w));
  std::vector<std::thread> threads;
  std::vector<int> differ(8, 0);
  for (std::size_t t = 0; t < differ.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round) {
        for (std::size_t i = 0; i < words.size(); ++i)
          differ[t] += arpabet(words[i]) != expected[i];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (const int d : differ) EXPECT_EQ(d, 0);
}

}  // namespace
}  // namespace romify::loanword
