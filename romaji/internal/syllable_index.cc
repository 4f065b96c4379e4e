#include "romaji/internal/syllable_index.h"

namespace romify {
namespace {

constexpr FirstRow first_row(std::size_t place) {
  const SyllableRow& row = syllable_table[place];
  const std::string_view phonemes = row.phonemes;
  const std::string_view syllable = row.syllable;
  FirstRow first;
  first.length = static_cast<std::uint8_t>(phonemes.size());
  first.syllable_length = static_cast<std::uint8_t>(syllable.size());
  for (std::size_t i = 0; i < sizeof(first.syllable); ++i) {
    first.syllable[i] = i < syllable.size() ? syllable[i] : '\0';
  }
  first.place = static_cast<std::uint8_t>(place);
  return first;
}

constexpr SyllableIndex build_syllable_index() {
  SyllableIndex index;
  for (auto& entries : index.entries) {
    // Set one by one: g++ 12 does not apply the members' defaults to an
    // array of them in constant evaluation.
    for (auto& entry : entries) entry = SyllableIndex::Entry{};
  }
  for (const SyllableRow& row : syllable_table) {
    for (const char c : std::string_view(row.phonemes)) {
      std::uint8_t& cls = index.byte_class[static_cast<unsigned char>(c)];
      if (cls == 0) cls = static_cast<std::uint8_t>(index.class_count++);
    }
  }
  // Rows in stored order: the first that fits a pair of classes wins.
  for (std::size_t place = 0; place < syllable_table.size(); ++place) {
    const std::string_view phonemes = syllable_table[place].phonemes;
    const auto class_of = [&](std::size_t i) {
      return index.byte_class[static_cast<unsigned char>(phonemes[i])];
    };
    for (std::size_t second = 0; second < index.class_count; ++second) {
      FirstRow& shorter = index.entries[class_of(0)][second].rows[0];
      FirstRow& longer = index.entries[class_of(0)][second].rows[1];
      if (shorter.place != FirstRow::kNoRow) continue;
      const bool fits_two = phonemes.size() == 1 || class_of(1) == second;
      if (phonemes.size() <= 2 && fits_two) {
        shorter = first_row(place);
      } else if (phonemes.size() == 3 && fits_two && longer.place == FirstRow::kNoRow) {
        longer = first_row(place);
        longer.third_class = class_of(2);
      }
    }
  }
  return index;
}

constexpr SyllableIndex kSyllableIndex = build_syllable_index();
static_assert(kSyllableIndex.class_count <= SyllableIndex::kMaxClasses);

// Each pair of classes has room for one row of three: no two rows of three
// begin with the same two phonemes.
static_assert([] {
  for (std::size_t i = 0; i < syllable_table.size(); ++i) {
    for (std::size_t j = i + 1; j < syllable_table.size(); ++j) {
      const std::string_view a = syllable_table[i].phonemes;
      const std::string_view b = syllable_table[j].phonemes;
      if (a.size() == 3 && b.size() == 3 && a.substr(0, 2) == b.substr(0, 2)) return false;
    }
  }
  return true;
}());

}  // namespace

constinit const SyllableIndex syllable_index = kSyllableIndex;

}  // namespace romify
