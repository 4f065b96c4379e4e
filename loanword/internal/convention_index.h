#ifndef ROMIFY_LOANWORD_INTERNAL_CONVENTION_INDEX_H_
#define ROMIFY_LOANWORD_INTERNAL_CONVENTION_INDEX_H_

// The rows of the conventions (loanword/conventions.cc) by the question, the
// stress and the phone they read, with quick looks at what each allows,
// made at compile time from the table: what the katakana's writer reads
// instead of trying every row (loanword/loanword_kana.cc says why the
// answers are the same).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "lexicon/arpabet.h"
#include "loanword/conventions.h"

namespace romify::loanword::internal {

// A row's place in conventions(); the things that it and the rows after it
// of its list may decide: bit 0 the column, 1 the tail, 2 the r, 3 the next
// consonant, 4 the form; and, for a quick look before the row's, what it
// allows of the nearest phone on either side (bits of PhoneSet) and of the
// first of the vowel's letters (bit 0 for a up to 25 for z, 26 for no
// letters, 27 for any other).
struct ConventionRef {
  std::uint8_t row = 0;
  std::uint8_t decides = 0;
  std::uint32_t first_letters = 0;
  std::uint64_t before = 0;
  std::uint64_t after = 0;
};

// Rows of the table, and what any of them allows of the nearest phone on
// either side (bits of PhoneSet).
struct ConventionList {
  std::span<const ConventionRef> refs;
  std::uint64_t before = 0;
  std::uint64_t after = 0;
};

// The rows of `question` that may read `phone` where its vowel (the vowel
// before it, for a consonant) has `stress`, in their order.
ConventionList conventions_of(Question question, lexicon::Stress stress, lexicon::Phone phone);

inline constexpr std::size_t kQuestions = 4;
inline constexpr std::size_t kStresses = 4;

// What a row decides, a bit each, as ConventionRef::decides has them.
constexpr std::uint8_t decides(const Result& r) {
  return static_cast<std::uint8_t>(
      (r.column != ColumnChoice::kOpen ? 1 : 0) | (r.tail != TailChoice::kOpen ? 2 : 0) |
      (r.r != RChoice::kOpen ? 4 : 0) | (r.next != OnsetChoice::kOpen ? 8 : 0) |
      (r.form != FormChoice::kOpen ? 16 : 0));
}

// The first letters that a row allows of a vowel's letters, as
// ConventionRef::first_letters has them.
constexpr std::uint32_t first_letters(const LetterPattern& letters) {
  constexpr std::uint32_t kAny = (std::uint32_t{1} << 28) - 1;
  if (letters.size == 0) return kAny;
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < letters.size; ++i) {
    const LetterAlternative& a = letters.alternatives[i];
    if (a.open_start) return kAny;
    if (a.body.empty()) {
      bits |= std::uint32_t{1} << 26;
    } else if (a.body[0] >= 'a' && a.body[0] <= 'z') {
      bits |= std::uint32_t{1} << (a.body[0] - 'a');
    } else {
      bits |= std::uint32_t{1} << 27;
    }
  }
  return bits;
}

// Whether row `c` may read `phone` at `stress`.
constexpr bool reads(const Convention& c, std::size_t stress, int phone) {
  return ((c.stresses == 0 ? 0xf : c.stresses) >> stress & 1) != 0 &&
         c.phone.contains(static_cast<lexicon::Phone>(phone));
}

// How many places the lists of the index take in all.
template <std::size_t kRows>
constexpr std::size_t index_size(const std::array<Convention, kRows>& rows) {
  std::size_t size = 0;
  for (const Convention& c : rows) {
    for (std::size_t s = 0; s < kStresses; ++s) {
      for (int p = 0; p < lexicon::kPhoneCount; ++p) size += reads(c, s, p) ? 1 : 0;
    }
  }
  return size;
}

// The rows of each question that may read each phone at each stress (of
// the vowel, or of the vowel before a consonant), in their order: those of
// question q, stress s and phone p are refs[starts[q][s][p]] up to
// refs[starts[q][s][p + 1]].
template <std::size_t kSize>
struct ConventionIndex {
  template <typename T>
  using ByList = std::array<std::array<std::array<T, lexicon::kPhoneCount>, kStresses>, kQuestions>;

  std::array<std::array<std::array<std::uint16_t, lexicon::kPhoneCount + 1>, kStresses>, kQuestions>
      starts{};
  std::array<ConventionRef, kSize> refs{};
  // For each list, what any of its rows allows of the nearest phones.
  ByList<std::uint64_t> before{};
  ByList<std::uint64_t> after{};

  ConventionList list(Question question, lexicon::Stress stress, lexicon::Phone phone) const {
    const auto q = static_cast<std::size_t>(question);
    const auto s = static_cast<std::size_t>(stress);
    const auto p = static_cast<std::size_t>(phone);
    const auto& at = starts[q][s];
    return {.refs = std::span<const ConventionRef>(refs).subspan(at[p], at[p + 1] - at[p]),
            .before = before[q][s][p],
            .after = after[q][s][p]};
  }
};

template <std::size_t kSize, std::size_t kRows>
constexpr ConventionIndex<kSize> make_convention_index(const std::array<Convention, kRows>& rows) {
  ConventionIndex<kSize> index;
  std::size_t at = 0;
  for (std::size_t q = 0; q < kQuestions; ++q) {
    for (std::size_t s = 0; s < kStresses; ++s) {
      for (int p = 0; p < lexicon::kPhoneCount; ++p) {
        const auto phone = static_cast<std::size_t>(p);
        const std::size_t first = at;
        index.starts[q][s][phone] = static_cast<std::uint16_t>(at);
        for (std::size_t i = 0; i < kRows; ++i) {
          const Convention& c = rows[i];
          if (static_cast<std::size_t>(c.question) != q || !reads(c, s, p)) continue;
          index.refs[at++] = {
              .row = static_cast<std::uint8_t>(i),
              .decides = decides(c.result),
              .first_letters = first_letters(c.letters),
              .before = c.before.size != 0 ? c.before.sets[0].bits : ~std::uint64_t{0},
              .after = c.after.size != 0 ? c.after.sets[0].bits : ~std::uint64_t{0}};
        }
        for (std::size_t i = at; i-- > first + 1;) {
          index.refs[i - 1].decides |= index.refs[i].decides;
        }
        for (std::size_t i = first; i < at; ++i) {
          index.before[q][s][phone] |= index.refs[i].before;
          index.after[q][s][phone] |= index.refs[i].after;
        }
      }
      index.starts[q][s][lexicon::kPhoneCount] = static_cast<std::uint16_t>(at);
    }
  }
  return index;
}

}  // namespace romify::loanword::internal

#endif  // ROMIFY_LOANWORD_INTERNAL_CONVENTION_INDEX_H_
