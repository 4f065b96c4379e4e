#include "loanword/internal/word_cache.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lexicon/user_lexicon.h"
#include "loanword/loanword_reading.h"
#include "test_support/word_list.h"

namespace romify::loanword {
namespace {

using internal::WordCache;

// A kept reading is found only by the same bytes under the same
// fingerprint, and is given whole.
TEST(WordCache, FindsOnlyTheSameWordUnderTheSameFingerprint) {
  WordCache cache;
  const WordReading led{"レッド", "L EH1 D", Source::kDictionary};
  cache.keep("led", 5, led);
  WordReading out{"stale", "stale", Source::kRules};
  ASSERT_TRUE(cache.find("led", 5, out));
  EXPECT_EQ(out.katakana, "レッド");
  EXPECT_EQ(out.phonemes, "L EH1 D");
  EXPECT_EQ(out.source, Source::kDictionary);
  for (const char* other : {"LED", "Led", "le", "ledd", ""}) {
    EXPECT_FALSE(cache.find(other, 5, out)) << other;
  }
  EXPECT_FALSE(cache.find("led", 4, out));
  EXPECT_FALSE(cache.find("led", 5 | std::uint64_t{1} << 40, out));
}

// Words that take each other's slots, and readings longer than a slot, are
// read anew, never given another's reading.
TEST(WordCache, OverwritesAndSkipsWhatDoesNotFit) {
  WordCache cache;
  // Each word's reading is the word in capitals.
  const auto capitals = [](std::string word) {
    for (char& c : word) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    return word;
  };
  std::vector<std::string> words;
  for (std::size_t i = 0; i < 3 * WordCache::kSlots; ++i) {
    std::string word = std::to_string(i);
    for (char& c : word) c = static_cast<char>('a' + (c - '0'));
    words.push_back(word);
  }
  for (const std::string& word : words) cache.keep(word, 0, {capitals(word), "", Source::kModel});
  std::size_t found = 0;
  for (const std::string& word : words) {
    WordReading out;
    if (!cache.find(word, 0, out)) continue;
    ++found;
    EXPECT_EQ(out.katakana, capitals(word));
  }
  EXPECT_GT(found, 0U);
  EXPECT_LE(found, WordCache::kSlots);
  const std::string long_kana(WordCache::kSlotBytes, 'x');
  cache.keep("long", 0, {long_kana, "", Source::kModel});
  WordReading out;
  EXPECT_FALSE(cache.find("long", 0, out));
}

// Case, vu, phonemes and the lexicon each change a word's reading, and the
// cache gives each as read_word() does, in any order.
TEST(WordCache, KeepsReadingsApartByCaseAndOptions) {
  EXPECT_EQ(loanword_katakana("led LED Led led LED"),
            "レッド エルイーディー レッド レッド エルイーディー");
  EXPECT_EQ(loanword_katakana("video"), "ビデオ");
  EXPECT_EQ(loanword_katakana("video", {.vu = true}), "ヴィデオ");
  EXPECT_EQ(loanword_katakana("video"), "ビデオ");
  EXPECT_EQ(loanword_reading("gravity").katakana, "グラビティー");
  const LoanwordReading traced = trace_loanword_reading("gravity");
  ASSERT_EQ(traced.tokens.size(), 1U);
  EXPECT_EQ(traced.tokens[0].phonemes, "G R AE1 V AH0 T IY0");
}

// A lexicon's readings count as they are at each call: after a change, and
// in a new lexicon made where an old one was.
TEST(WordCache, FollowsTheLexicon) {
  std::optional<lexicon::UserLexicon> lexicon(std::in_place);
  std::string error;
  ASSERT_TRUE(lexicon->add_text("tv\tテレビ\n", "a", error)) << error;
  EXPECT_EQ(loanword_katakana("tv TV", {.lexicon = &*lexicon}), "テレビ テレビ");
  ASSERT_TRUE(lexicon->add_text("TV\tティーヴィー\n", "b", error)) << error;
  EXPECT_EQ(loanword_katakana("tv", {.lexicon = &*lexicon}), "ティーヴィー");
  lexicon.emplace();
  ASSERT_TRUE(lexicon->add_text("tv\t電視\n", "c", error)) << error;
  EXPECT_EQ(loanword_katakana("tv", {.lexicon = &*lexicon}), "電視");
  lexicon::UserLexicon moved = std::move(*lexicon);
  EXPECT_EQ(loanword_katakana("tv", {.lexicon = &moved}), "電視");
  EXPECT_EQ(loanword_katakana("tv"), "ティーブイ");
}

// Every eighth word of the word list, twice over in its own case and in
// capitals, read with the cache and without: the same tokens, sources, phonemes and katakana, in
// each set of options.
TEST(WordCache, ReadsAsWithout) {
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_FALSE(words.empty());
  std::string text;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < words.size(); i += 8) {
      const std::string& word = words[i];
      text += word;
      text += ' ';
      for (const char c : word) text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
      text += round == 0 ? " 42 " : "\n";
    }
  }
  lexicon::UserLexicon lexicon;
  std::string error;
  ASSERT_TRUE(lexicon.add_text("the\tザ\ncat\t猫\n", "mine", error)) << error;
  const LoanwordOptions option_sets[] = {{}, {.vu = true}, {.lexicon = &lexicon}};
  for (LoanwordOptions options : option_sets) {
    const LoanwordReading cached = trace_loanword_reading(text, options);
    options.cache_words = false;
    const LoanwordReading read = trace_loanword_reading(text, options);
    EXPECT_EQ(cached.katakana, read.katakana);
    ASSERT_EQ(cached.tokens.size(), read.tokens.size());
    for (std::size_t i = 0; i < read.tokens.size(); ++i) {
      EXPECT_EQ(cached.tokens[i].source, read.tokens[i].source) << i;
      EXPECT_EQ(cached.tokens[i].phonemes, read.tokens[i].phonemes) << i;
      EXPECT_EQ(cached.tokens[i].katakana, read.tokens[i].katakana) << i;
    }
    EXPECT_EQ(loanword_katakana(text, options), read.katakana);
  }
}

}  // namespace
}  // namespace romify::loanword
