#include "loanword/internal/model_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loanword/internal/pronunciation_model.h"
#include "loanword/pronunciation_model.h"
#include "test_support/word_list.h"

namespace romify::loanword {
namespace {

using internal::ModelCache;
using lexicon::Phone;
using lexicon::Stress;

bool same(const AlignedPronunciation& a, const AlignedPronunciation& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i].phoneme == b[i].phoneme) || a[i].begin != b[i].begin || a[i].end != b[i].end) {
      return false;
    }
  }
  return true;
}

// A kept pronunciation is found by the same bytes only, and given whole.
TEST(ModelCache, FindsOnlyTheSameWord) {
  ModelCache cache;
  // "blorp" B L AO1 R P, the R with the o.
  const AlignedPronunciation blorp = {{{Phone::B, Stress::kNone}, 0, 1},
                                      {{Phone::L, Stress::kNone}, 1, 2},
                                      {{Phone::AO, Stress::kPrimary}, 2, 3},
                                      {{Phone::R, Stress::kNone}, 3, 4},
                                      {{Phone::P, Stress::kNone}, 4, 5}};
  AlignedPronunciation out;
  EXPECT_FALSE(cache.find("blorp", out));
  cache.keep("blorp", blorp);
  ASSERT_TRUE(cache.find("blorp", out));
  EXPECT_TRUE(same(out, blorp));
  for (const char* other : {"Blorp", "blor", "blorps", ""}) {
    EXPECT_FALSE(cache.find(other, out)) << other;
  }
  const std::string long_word(ModelCache::kLongestWord + 1, 'a');
  cache.keep(long_word, blorp);
  EXPECT_FALSE(cache.find(long_word, out));
}

// Every sixteenth word of the word list, in its own case and in capitals,
// asked for twice, the second time from the cache: what the search itself
// gives.
TEST(ModelCache, GivesWhatTheSearchGives) {
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_FALSE(words.empty());
  for (std::size_t i = 0; i < words.size(); i += 16) {
    std::string capitals = words[i];
    for (char& c : capitals) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    for (const std::string& word : {words[i], capitals}) {
      AlignedPronunciation searched;
      const bool found = model_pronunciation(word, internal::kPronunciationModel,
                                             kPronunciationModelBeam, searched);
      for (int round = 0; round < 2; ++round) {
        AlignedPronunciation given;
        ASSERT_EQ(model_pronunciation(word, given), found) << word;
        EXPECT_TRUE(same(given, searched)) << word;
      }
    }
  }
}

}  // namespace
}  // namespace romify::loanword
