#include "lexicon/unidic_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "lexicon/internal/unidic_data.h"
#include "lexicon/internal/unidic_file.h"

namespace romify::lexicon {
namespace {

// The table's records and where each begins (lexicon/internal/unidic_data.h).
struct Table {
  std::string_view records;
  std::span<const std::uint32_t> offsets;  // one more than the entries, or none
};

#if defined(ROMIFY_LOADED_UNIDIC)
// The WebAssembly build's table, read from a file at run time: none until
// then.
internal::LoadedUnidic loaded;
Table loaded_table;
std::uint64_t generation = 0;
Table table() { return loaded_table; }
#elif defined(ROMIFY_NO_UNIDIC)
// A build without the table finds nothing.
Table table() { return {}; }
#else
Table table() { return {internal::kUnidicRecords, internal::kUnidicOffsets}; }
#endif

std::size_t entry_count() { return table().offsets.empty() ? 0 : table().offsets.size() - 1; }

constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

constexpr char to_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The spelling of record `index`: its bytes up to the first tab.
std::string_view spelling_of(const Table& of, std::size_t index) {
  const std::string_view record =
      of.records.substr(of.offsets[index], of.offsets[index + 1] - of.offsets[index]);
  return record.substr(0, record.find('\t'));
}

std::string_view spelling_of(std::size_t index) { return spelling_of(table(), index); }

// <0, 0 or >0 as `key` sorts before, as or after `word`, the letters of
// both taken in lower case.
int compare_folded(std::string_view key, std::string_view word) {
  const std::size_t n = key.size() < word.size() ? key.size() : word.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto k = static_cast<unsigned char>(to_lower(key[i]));
    const auto w = static_cast<unsigned char>(to_lower(word[i]));
    if (k != w) return k < w ? -1 : 1;
  }
  if (key.size() == word.size()) return 0;
  return key.size() < word.size() ? -1 : 1;
}

#ifdef ROMIFY_UNIDIC_HOLD_OUT
// Whether an entry is one of the tenth that the hold-out build leaves out:
// the CRC-32 (zlib's, as Python's zlib.crc32 gives it) of its spelling in
// lower case is a multiple of 10, as benchmarks/reading-accuracy/
// unidic-hold-out lists them. The tuning of the conventions read only the
// other nine tenths by the same rule.
bool held_out(std::string_view spelling) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char c : spelling) {
    crc ^= static_cast<unsigned char>(to_lower(c));
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return (crc ^ 0xFFFFFFFFU) % 10 == 0;
}
#endif

// compare_folded(spelling_of(index), word), read in the record itself: its
// spelling ends at the tab, or at the record's end, which is looked for
// before the word's byte at the same place is, so that the order is that
// of the spelling cut at its tab, whatever bytes the word holds.
int compare_record(std::size_t index, std::string_view word) {
  const Table of = table();
  const char* key = of.records.data() + of.offsets[index];
  const char* end = of.records.data() + of.offsets[index + 1];
  for (std::size_t i = 0;; ++i) {
    if (key + i == end || key[i] == '\t') return i == word.size() ? 0 : -1;
    if (i == word.size()) return 1;
    const auto k = static_cast<unsigned char>(to_lower(key[i]));
    const auto w = static_cast<unsigned char>(to_lower(word[i]));
    if (k != w) return k < w ? -1 : 1;
  }
}

// FNV-1a of a spelling's bytes in lower case.
constexpr std::uint32_t folded_hash(std::string_view s) {
  std::uint32_t h = 2166136261U;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(to_lower(c))) * 16777619U;
  return h;
}

// What the look-ups read before the records, made once, on the first, by
// one pass over the records:
// - where the records of each first byte, in lower case, begin: a record's
//   place in the folded order puts all those of one first byte together,
//   so the first record not before a word is among those of its first byte
//   or, where all of them are before it, the first of the next byte's;
// - the first record of each spelling in lower case, by its hash: from slot
//   folded_hash() & (kSlotCount - 1) on, the slots up to the next empty one
//   hold the records (their index + 1) that begin a run of one spelling
//   (the folded order puts the records of one spelling in any case
//   together) and hash there. The record a word finds is one whose
//   spelling is the word in lower case, the first of them, as the search by
//   halves finds it; a word that no record spells finds none.
constexpr std::size_t kSlotCount = 1U << 15;

struct Index {
  std::array<std::uint32_t, 257> begin{};
  std::array<std::uint16_t, kSlotCount> slots{};
  // Whether the slots hold the records, at most three quarters full (else
  // a look-up searches by halves).
  bool hashed = entry_count() <= kSlotCount / 4 * 3;

  Index() {
    std::size_t at = 0;
    for (std::size_t byte = 0; byte < 256; ++byte) {
      begin[byte] = static_cast<std::uint32_t>(at);
      while (at < entry_count() &&
             static_cast<unsigned char>(to_lower(table().records[table().offsets[at]])) == byte) {
        ++at;
      }
    }
    begin[256] = static_cast<std::uint32_t>(at);
    if (!hashed) return;
    for (std::size_t i = 0; i < entry_count(); ++i) {
      const std::string_view s = spelling_of(i);
      if (i > 0 && compare_record(i - 1, s) == 0) continue;
      std::size_t slot = folded_hash(s) & (kSlotCount - 1);
      while (slots[slot] != 0) slot = (slot + 1) & (kSlotCount - 1);
      slots[slot] = static_cast<std::uint16_t>(i + 1);
    }
  }

  // The first record whose spelling is `word` in lower case, or
  // entry_count().
  std::size_t first_of(std::string_view word) const {
    for (std::size_t slot = folded_hash(word) & (kSlotCount - 1); slots[slot] != 0;
         slot = (slot + 1) & (kSlotCount - 1)) {
      const std::size_t i = slots[slot] - 1U;
      if (compare_record(i, word) == 0) return i;
    }
    return entry_count();
  }
};

// The index of the compiled table. The WebAssembly build, whose table comes
// from a file and may change, makes none: it searches by halves.
const Index* index() {
#if defined(ROMIFY_LOADED_UNIDIC)
  return nullptr;
#else
  static const Index made;
  return &made;
#endif
}

// The first record whose spelling does not sort before `word`, which is
// not empty: a binary search among those of the word's first byte.
std::size_t lower_bound(std::string_view word) {
  const auto byte = static_cast<unsigned char>(to_lower(word[0]));
  const Index* by = index();
  std::size_t low = by == nullptr ? 0 : by->begin[byte];
  std::size_t high = by == nullptr ? entry_count() : by->begin[byte + 1];
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (compare_record(mid, word) < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

}  // namespace

std::size_t unidic_entry_count() { return entry_count(); }

UnidicEntry unidic_entry(std::size_t index) {
  const Table of = table();
  std::string_view record =
      of.records.substr(of.offsets[index], of.offsets[index + 1] - of.offsets[index]);
  record.remove_suffix(1);  // the line feed
  UnidicEntry entry;
  const std::size_t tab = record.find('\t');
  const std::size_t second = record.find('\t', tab + 1);
  entry.spelling = record.substr(0, tab);
  entry.katakana = record.substr(tab + 1, second - tab - 1);
  const std::string_view accent = record.substr(second + 1);
  if (!accent.empty()) {
    entry.accent = 0;
    for (const char digit : accent) entry.accent = entry.accent * 10 + (digit - '0');
  }
  return entry;
}

bool find_unidic(std::string_view spelling, UnidicEntry& out) {
  if (spelling.empty()) return false;
  // A word's entry comes before that of a name spelt as it ("jack", then
  // "Jack"). A name is found only for a spelling that begins with a capital
  // ("Smith" is no "smith"), and for one it goes before the word.
  const bool capital = is_upper(spelling[0]);
  bool found = false;
  // The records of the spelling, from the first, found by its hash.
  const Index* by = index();
  const std::size_t first =
      by != nullptr && by->hashed ? by->first_of(spelling) : lower_bound(spelling);
  for (std::size_t at = first; at < entry_count() && compare_record(at, spelling) == 0; ++at) {
    const UnidicEntry entry = unidic_entry(at);
#ifdef ROMIFY_UNIDIC_HOLD_OUT
    if (held_out(entry.spelling)) continue;
#endif
    const bool name = is_upper(entry.spelling[0]);
    if (name && !capital) continue;
    out = entry;
    found = true;
    if (name || !capital) break;
  }
  return found;
}

bool unidic_phrase_starts_with(std::string_view word) {
  if (word.empty()) return false;
  // The spellings that start with the word and a space come straight after
  // the word's own, if it has one: a space sorts before every other byte of
  // a spelling.
  std::size_t at = lower_bound(word);
  while (at < entry_count() && compare_record(at, word) == 0) ++at;
  if (at == entry_count()) return false;
  const std::string_view key = spelling_of(at);
  return key.size() > word.size() && key[word.size()] == ' ' &&
         compare_folded(key.substr(0, word.size()), word) == 0;
}

std::string unidic_table_file() {
  const Table of = table();
  return of.offsets.empty() ? std::string() : internal::unidic_file(of.records, of.offsets);
}

#ifdef ROMIFY_LOADED_UNIDIC
bool load_unidic(std::string_view file) {
  unload_unidic();
  internal::LoadedUnidic read;
  if (!internal::read_unidic_file(file, read)) return false;
  // The lookups search the spellings by halves: they must be in order.
  const Table candidate{read.records, read.offsets};
  const std::size_t count = read.offsets.size() - 1;
  for (std::size_t i = 1; i < count; ++i) {
    if (compare_folded(spelling_of(candidate, i - 1), spelling_of(candidate, i)) > 0) return false;
  }
  loaded = std::move(read);
  loaded_table = {loaded.records, loaded.offsets};
  ++generation;
  return true;
}

void unload_unidic() {
  ++generation;
  loaded_table = {};
  loaded = {};
}

std::size_t unidic_file_size(std::string_view bytes) { return internal::unidic_file_size(bytes); }

std::uint64_t unidic_generation() { return generation; }
#endif

}  // namespace romify::lexicon
