#ifndef ROMIFY_LEXICON_INTERNAL_SPELLING_INDEX_H_
#define ROMIFY_LEXICON_INTERNAL_SPELLING_INDEX_H_

// The spellings of a constant table by their hash, made at compile time,
// which a lookup reads instead of searching the table by halves: from slot
// hash & (kSlotCount - 1) on, the slots up to the next empty one hold the
// entries (their index + 1) whose spellings hash there. A word is found
// only where it equals an entry's spelling, so the answer is the search's;
// most words the table lacks are told so by their shape (their length, first
// and last letter) before they are hashed, and the others meet an empty slot
// at once, or one or two entries. (Under callgrind, the lookups of the
// loanword table of the word list's words and parts take 7.7 million
// instructions behind the shape filter, 12.1 million with a search by halves
// behind it, and 11.4 million without it.)

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace romify::lexicon::internal {

constexpr char to_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// FNV-1a, a byte at a time: the hash of a spelling is each of its bytes
// taken in turn, from kHashStart.
inline constexpr std::uint32_t kHashStart = 2166136261U;
constexpr std::uint32_t hash_step(std::uint32_t h, char c) {
  return (h ^ static_cast<unsigned char>(c)) * 16777619U;
}

// The letter index of a's to z's, or 26 for any other byte.
constexpr std::size_t letter_index(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::size_t>(c - 'a') : 26;
}

// The index of a table of entries with a `spelling`, hashed and told by
// its shape in lower case, of at most kLongest bytes each.
template <std::size_t kSlotCount, std::size_t kLongest>
class SpellingIndex {
 public:
  static constexpr std::size_t kNone = ~std::size_t{0};

  template <typename Entry>
  explicit constexpr SpellingIndex(std::span<const Entry> entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string_view s = entries[i].spelling;
      std::uint32_t h = kHashStart;
      for (const char c : s) h = hash_step(h, to_lower(c));
      std::size_t slot = h & (kSlotCount - 1);
      while (slots_[slot] != 0) slot = (slot + 1) & (kSlotCount - 1);
      slots_[slot] = static_cast<std::uint16_t>(i + 1);
      if (!s.empty() && s.size() <= kLongest) {
        shapes_[s.size()][letter_index(to_lower(s.front()))] |= std::uint32_t{1}
                                                                << letter_index(to_lower(s.back()));
      }
    }
  }

  // The index in `entries` (the table it was made of) of the first entry,
  // in the order of the table, of those whose spelling is `word` in lower
  // case for which matches(entry, word in lower case) holds, or kNone.
  template <typename Entry, typename Matches>
  std::size_t find(std::string_view word, std::span<const Entry> entries, Matches matches) const {
    if (!may_hold(word)) return kNone;
    // The word in small letters, hashed as it is copied.
    std::array<char, kLongest> lower;
    std::uint32_t h = kHashStart;
    for (std::size_t i = 0; i < word.size(); ++i) {
      lower[i] = to_lower(word[i]);
      h = hash_step(h, lower[i]);
    }
    const std::string_view key(lower.data(), word.size());
    for (std::size_t slot = h & (kSlotCount - 1); slots_[slot] != 0;
         slot = (slot + 1) & (kSlotCount - 1)) {
      const std::size_t i = slots_[slot] - 1U;
      if (matches(entries[i], key)) return i;
    }
    return kNone;
  }

 private:
  // Whether the table may hold `word`, read as lower case, by its shape:
  // bit `last` of shapes_[length][first].
  bool may_hold(std::string_view word) const {
    if (word.empty() || word.size() > kLongest) return false;
    const std::uint32_t lasts = shapes_[word.size()][letter_index(to_lower(word.front()))];
    return (lasts >> letter_index(to_lower(word.back())) & 1) != 0;
  }

  std::array<std::uint16_t, kSlotCount> slots_{};
  std::array<std::array<std::uint32_t, 27>, kLongest + 1> shapes_{};
};

}  // namespace romify::lexicon::internal

#endif  // ROMIFY_LEXICON_INTERNAL_SPELLING_INDEX_H_
