#include "letter_to_sound/rule_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "test_support/reference_rule_matcher.h"
#include "test_support/table_inputs.h"
#include "test_support/word_list.h"

namespace romify {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

using test_support::no_rule;

struct Conversion {
  std::string phonemes;
  std::string messages;
};

Conversion convert(const std::string& text) {
  CaptureStderr();
  std::string phonemes = english_to_phonemes(text);
  return {phonemes, GetCapturedStderr()};
}

TEST(EnglishToPhonemes, Examples) {
  struct Case {
    std::string text;
    std::string phonemes;
    std::string messages;
  };
  const std::string q = "\"";
  const Case cases[] = {
      // Words, either case.
      {"", " ", ""},
      {"a", "@ ", ""},
      {"A", "@ ", ""},
      {"hello", "hel@U ", ""},
      {"HeLLo", "hel@U ", ""},
      {"the", "D@ ", ""},
      {"then", "Den ", ""},
      {"hoped", "h@Upt ", ""},
      {"making", "meIkIN ", ""},
      {"x", "ks ", ""},
      {"q", "k ", ""},
      {"h", " ", ""},
      {"computer", "k0mpjut3 ", ""},
      // Rules that never fire, and the words that show it.
      {"even", "iven ", ""},
      {"statement", "st&timent ", ""},
      {"eye", "iI ", ""},
      {"field", "faIeld ", ""},
      {"sing", "sIN ", ""},
      {"token", "t@Uken ", ""},
      // Punctuation: word boundaries give a space, hyphens and apostrophes
      // nothing.
      {"hello,", "hel0  ", ""},
      {"Hello, world!", "hel0  w3ld  ", ""},
      {"one two", "wVn tu ", ""},
      {"a  b", "@  b ", ""},
      {"Hello-World", "hel0w3ld ", ""},
      {"a-b", "&b ", ""},
      {"?", "  ", ""},
      {"...", "    ", ""},
      {"don't", "d@Unt ", ""},
      {"it's", "Its ", ""},
      {"John's", "dZ0nz ", ""},
      {"mother's", "mVD3z ", ""},
      {"'s", "s ", ""},
      // Bytes that no rule converts are reported and skipped.
      {"123", " ", no_rule('1', " 123 ") + no_rule('2', " 123 ") + no_rule('3', " 123 ")},
      {"R2D2", "rd ", no_rule('2', " R2D2 ") + no_rule('2', " R2D2 ")},
      {"a\tb", "&b ", no_rule('\t', " A\tB ")},
      {q + "quoted" + q, "kw@Uted ", no_rule('"', " \"QUOTED\" ") + no_rule('"', " \"QUOTED\" ")},
      {"caf\xE9", "k&f ", no_rule('\xE9', " CAF\xE9 ")},
      {"caf\xC3\xA9", "k&f ", no_rule('\xC3', " CAF\xC3\xA9 ") + no_rule('\xA9', " CAF\xC3\xA9 ")},
  };
  for (const Case& c : cases) {
    const Conversion result = convert(c.text);
    EXPECT_EQ(result.phonemes, c.phonemes) << "text: " << c.text;
    EXPECT_EQ(result.messages, c.messages) << "text: " << c.text;
  }
}

// Every byte but the letters and the seven punctuation characters that have
// rules is reported once and leaves no trace.
TEST(EnglishToPhonemes, EveryByteValue) {
  const std::string converted = " -',.?!";
  for (int b = 1; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    const Conversion result = convert(std::string(1, byte));
    if (letter || converted.find(byte) != std::string::npos) {
      EXPECT_EQ(result.messages, "") << "byte " << b;
    } else {
      EXPECT_EQ(result.phonemes, " ") << "byte " << b;
      EXPECT_EQ(result.messages, no_rule(byte, std::string(" ") + byte + " ")) << "byte " << b;
    }
  }
}

// A text may hold NUL bytes: the message shows the whole padded text.
TEST(EnglishToPhonemes, ReportsTheWholeTextAroundNulBytes) {
  const std::string text("a\0b\0", 4);
  const std::string padded(" A\0B\0 ", 6);
  const Conversion result = convert(text);
  EXPECT_EQ(result.phonemes, "&b ");
  EXPECT_EQ(result.messages, no_rule('\0', padded) + no_rule('\0', padded));
}

// The skipped bytes as data: the same phonemes, each byte at its offset in
// the caller's text, and nothing written.
TEST(EnglishToPhonemes, ReturnsTheSkippedBytes) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::size_t, unsigned char>> skipped;
  };
  const Case cases[] = {
      {"", {}},
      {"cat, dog", {}},
      {"R2D2", {{1, '2'}, {3, '2'}}},
      {"123", {{0, '1'}, {1, '2'}, {2, '3'}}},
      {"caf\xC3\xA9!", {{3, 0xC3}, {4, 0xA9}}},
      {std::string("\0a\0", 3), {{0, 0}, {2, 0}}},
      {"\x80\xFF\t", {{0, 0x80}, {1, 0xFF}, {2, '\t'}}},
  };
  for (const Case& c : cases) {
    const Conversion reported = convert(c.text);
    std::vector<SkippedByte> skipped;
    CaptureStderr();
    EXPECT_EQ(english_to_phonemes(c.text, skipped), reported.phonemes) << "text: " << c.text;
    EXPECT_EQ(GetCapturedStderr(), "") << "text: " << c.text;
    std::vector<std::pair<std::size_t, unsigned char>> found;
    for (const SkippedByte& byte : skipped) found.emplace_back(byte.offset, byte.value);
    EXPECT_EQ(found, c.skipped) << "text: " << c.text;
  }
}

// A text appended to a non-empty list of skipped bytes keeps what was there.
TEST(EnglishToPhonemes, AppendsToTheSkippedBytes) {
  std::vector<SkippedByte> skipped = {{7, 'x'}};
  english_to_phonemes("a1", skipped);
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[0].offset, 7u);
  EXPECT_EQ(skipped[1].offset, 1u);
  EXPECT_EQ(skipped[1].value, '1');
}

void collect(void* context, const char* output) {
  static_cast<std::vector<std::string>*>(context)->push_back(output);
}

TEST(TextToPhonemes, HandsEachRuleOutputToTheSink) {
  std::vector<std::string> outputs;
  const std::string text = "hoped, unread";
  text_to_phonemes(text.data(), 5, &outputs, collect);
  EXPECT_EQ(outputs, (std::vector<std::string>{"h", "@U", "p", "", "t", " "}));
}

TEST(TextToPhonemes, TakesNoTextWithLengthZero) {
  std::vector<std::string> outputs;
  text_to_phonemes(nullptr, 0, &outputs, collect);
  EXPECT_EQ(outputs, (std::vector<std::string>{" "}));
}

// Agreement with the reference, a plain matcher that shares no code with the
// library's: both public calls, on inputs built from the rules, the word
// list, random texts and long runs. The messages of a whole batch are
// captured at once, capturing being slow; where they differ, the texts are
// tried one by one to name the first that shows it.
std::string phonemes_through_sink(const std::string& text) {
  std::string phonemes;
  text_to_phonemes(text.data(), text.size(), &phonemes, append_to_string);
  return phonemes;
}

void expect_agreement_on_messages(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    const std::string expected = test_support::reference_english_to_phonemes(text).messages;
    CaptureStderr();
    english_to_phonemes(text);
    const std::string messages = GetCapturedStderr();
    CaptureStderr();
    phonemes_through_sink(text);
    const std::string sink_messages = GetCapturedStderr();
    ASSERT_EQ(messages, expected) << "english_to_phonemes, text: \"" << text << '"';
    ASSERT_EQ(sink_messages, expected) << "text_to_phonemes, text: \"" << text << '"';
  }
}

// The offsets of the skipped bytes, where each holds its byte of the text.
std::vector<std::size_t> offsets_of(const std::vector<SkippedByte>& skipped,
                                    const std::string& text) {
  std::vector<std::size_t> offsets;
  for (const SkippedByte& byte : skipped) {
    const bool holds =
        byte.offset < text.size() && text[byte.offset] == static_cast<char>(byte.value);
    offsets.push_back(holds ? byte.offset : text.size());
  }
  return offsets;
}

void expect_agreement(const std::vector<std::string>& texts) {
  std::string expected_messages;
  std::vector<std::string> failures;
  CaptureStderr();
  for (const std::string& text : texts) {
    const test_support::PhonemeConversion expected =
        test_support::reference_english_to_phonemes(text);
    expected_messages += expected.messages + expected.messages;
    const std::string phonemes = english_to_phonemes(text);
    const std::string sink_phonemes = phonemes_through_sink(text);
    std::vector<SkippedByte> skipped;
    const std::string quiet_phonemes = english_to_phonemes(text, skipped);
    if (failures.size() < 10 &&
        (phonemes != expected.phonemes || sink_phonemes != expected.phonemes ||
         quiet_phonemes != expected.phonemes || offsets_of(skipped, text) != expected.skipped)) {
      failures.push_back(
          "text \"" + text + "\": english_to_phonemes \"" + phonemes + "\", text_to_phonemes \"" +
          sink_phonemes + "\", with the skipped bytes \"" + quiet_phonemes + "\" and " +
          std::to_string(skipped.size()) + " skipped, reference \"" + expected.phonemes +
          "\" and " + std::to_string(expected.skipped.size()) + " skipped");
    }
  }
  const std::string messages = GetCapturedStderr();
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
  if (messages != expected_messages) expect_agreement_on_messages(texts);
}

TEST(EnglishToPhonemesAgreesWithReference, AroundEveryMatchText) {
  expect_agreement(test_support::texts_around_match_texts());
}

TEST(EnglishToPhonemesAgreesWithReference, WordList) {
  const std::vector<std::string> words = test_support::read_word_list();
  ASSERT_FALSE(words.empty()) << "no words in " << test_support::kWordListPath
                              << ": install Debian's wamerican";
  expect_agreement(words);
}

TEST(EnglishToPhonemesAgreesWithReference, RandomTexts) {
  std::string alphabet = "AEIOUYaeiouybcdfghklmnprstvwxzBDGLNRST '-,.!?1\xE9";
  alphabet.push_back('\0');
  std::mt19937 random(20261222);
  std::vector<std::string> texts;
  for (int i = 0; i < 20000; ++i) {
    std::string text(1 + random() % 12, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  expect_agreement(texts);
}

// Long runs of letters, which the context symbols take whole.
TEST(EnglishToPhonemesAgreesWithReference, LongRuns) {
  std::vector<std::string> texts = test_support::texts_with_long_runs();
  for (const char* unit : {"E", "I", "Y", "S", "EA", "IS", "ERY", "AB", "STRE"}) {
    std::string text;
    while (text.size() < 300) text += unit;
    texts.push_back(text);
  }
  expect_agreement(texts);
}

}  // namespace
}  // namespace romify
