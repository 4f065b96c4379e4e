#include "lexicon/internal/dictionary_blocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "lexicon/arpabet.h"
#include "lexicon/internal/pronouncing_dictionary_data.h"

namespace romify::lexicon::internal {
namespace {

std::string capitals(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  return upper;
}

// Every word of the table, read in order, comes after the one before and is
// found where it stands, in small letters and in capitals; every
// pronunciation is one that the dictionary's notation can write.
TEST(DictionaryBlocks, EveryEntryFoundWhereItStands) {
  std::string previous;
  std::size_t count = 0;
  Pronunciation pronunciation;
  Pronunciation reread;
  for_each_entry([&](std::string_view word, EntryPlace place) {
    ++count;
    EXPECT_LT(previous, word);
    previous = word;
    EntryPlace found;
    EXPECT_TRUE(may_hold(word)) << word;
    EXPECT_TRUE(find_entry(word, found) && found == place) << word;
    EXPECT_TRUE(find_entry(capitals(word), found) && found == place) << word;
    read_pronunciation(place, pronunciation);
    EXPECT_TRUE(parse_arpabet(arpabet_text(pronunciation), reread) && reread == pronunciation)
        << word << ": " << arpabet_text(pronunciation);
  });
  EXPECT_EQ(count, kDictionaryEntryCount);
}

// Between two neighbouring words, and around the ends of the table, lie no
// words: one byte more or less at the end of each word finds nothing.
TEST(DictionaryBlocks, NothingBetweenTheWords) {
  for_each_entry([](std::string_view word, EntryPlace) {
    EntryPlace found;
    std::string longer(word);
    longer += '~';  // after every byte of the table
    EXPECT_FALSE(find_entry(longer, found)) << longer;
    std::string shorter(word.substr(0, word.size() - 1));
    shorter += '!';  // before every byte of the table
    EXPECT_FALSE(find_entry(shorter, found)) << shorter;
  });
}

}  // namespace
}  // namespace romify::lexicon::internal
