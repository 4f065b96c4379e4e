#include "lexicon/phrase_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>

#include "lexicon/name_phrases.h"

namespace romify::lexicon {
namespace {

// Phrases that Japanese writes as one word, with the katakana its
// dictionaries and press write for them: greetings, foods and things, and
// the names that only their capitals set apart from the same words (names
// of places, people and brands are in name_phrases.cc). Written by the
// romify developers, each checked by hand; sorted by their words.
// clang-format off
constexpr Phrase kPhrases[] = {
    {"credit card",      "クレジットカード"},
    {"fast food",        "ファストフード"},
    {"good morning",     "グッドモーニング"},
    {"good night",       "グッドナイト"},
    {"happy birthday",   "ハッピーバースデー"},
    {"hip hop",          "ヒップホップ"},
    {"hot dog",          "ホットドッグ"},
    {"ice cream",        "アイスクリーム"},
    {"merry christmas",  "メリークリスマス"},
    {"mineral water",    "ミネラルウォーター"},
    {"new jersey",       "ニュージャージー", true},
    {"orange juice",     "オレンジジュース"},
    {"rock and roll",    "ロックンロール"},
    {"santa claus",      "サンタクロース"},
    {"silicon valley",   "シリコンバレー"},
    {"thank you",        "サンキュー"},
    {"white house",      "ホワイトハウス", true},
};
// clang-format on

constexpr bool sorted() {
  return std::is_sorted(std::begin(kPhrases), std::end(kPhrases),
                        [](const Phrase& a, const Phrase& b) { return a.words < b.words; });
}
static_assert(sorted(), "kPhrases in order of their words, for the binary search");

constexpr bool small_letters_and_spaces() {
  for (const Phrase& p : kPhrases) {
    std::size_t words = 1;
    for (const char c : p.words) {
      if (c == ' ') ++words;
      if (c != ' ' && !(c >= 'a' && c <= 'z')) return false;
    }
    if (words < 2 || words > kLongestPhrase) return false;
  }
  return true;
}
static_assert(small_letters_and_spaces(), "2 to kLongestPhrase words in small letters");

constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Whether every word starts with a capital.
bool capitalised(std::span<const std::string_view> words) {
  return std::all_of(words.begin(), words.end(), [](std::string_view word) {
    return !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
  });
}

bool before(const Phrase& p, std::string_view key) { return p.words < key; }

// The phrase table's entry for `key`, or null.
const Phrase* find_in_phrases(std::string_view key) {
  const auto found = std::lower_bound(std::begin(kPhrases), std::end(kPhrases), key, before);
  return found != std::end(kPhrases) && found->words == key ? &*found : nullptr;
}

// Whether a phrase of the phrase table starts with `key` and a space.
bool starts_a_phrase(std::string_view key) {
  // Past a phrase that is `key` itself, a space sorts before any other byte
  // after it: the next phrase is the first that `key` and a space start.
  auto found = std::lower_bound(std::begin(kPhrases), std::end(kPhrases), key, before);
  if (found != std::end(kPhrases) && found->words == key) ++found;
  return found != std::end(kPhrases) && found->words.size() > key.size() &&
         found->words.starts_with(key) && found->words[key.size()] == ' ';
}

std::optional<Phrase> from_phrases(std::string_view key) {
  const Phrase* found = find_in_phrases(key);
  return found == nullptr ? std::nullopt : std::optional<Phrase>(*found);
}

// The names of two words or more (name_phrases.h), found in any case.
std::optional<Phrase> from_names(std::string_view key) {
  const Loanword* found = find_name_phrase(key);
  if (found == nullptr) return std::nullopt;
  return Phrase{found->spelling, found->katakana};
}

// A table of phrases, by its name: its entry for the words in small letters
// one space apart, and whether some entry starts with them and a space.
struct PhraseTable {
  std::string_view name;
  std::optional<Phrase> (*find)(std::string_view key);
  bool (*starts)(std::string_view key);
};

// The tables that find_phrase() looks in, in turn; on a tie in length the
// first holds.
constexpr PhraseTable kTables[] = {
    {"phrase", &from_phrases, &starts_a_phrase},
    {"names", &from_names, &starts_name_phrase},
};

// The longest phrase of `table` that the words start with.
PhraseMatch longest_in(const PhraseTable& table, std::span<const std::string_view> words) {
  PhraseMatch match;
  // The words so far, in small letters, one space apart; no phrase is
  // longer than the buffer.
  std::array<char, 48> buffer{};
  std::size_t size = 0;
  const std::size_t most = std::min(words.size(), kLongestPhrase);
  for (std::size_t n = 0; n < most; ++n) {
    if (n != 0) {
      if (!table.starts(std::string_view(buffer.data(), size))) break;
      buffer[size++] = ' ';
    }
    if (words[n].size() > buffer.size() - size) break;
    for (const char c : words[n]) buffer[size++] = to_lower(c);
    if (n == 0) continue;
    const std::optional<Phrase> found = table.find(std::string_view(buffer.data(), size));
    if (found && (!found->capitalised || capitalised(words.first(n + 1)))) {
      match = {n + 1, found->katakana, table.name};
    }
  }
  return match;
}

// The shapes of the phrases' first words, of both tables: bit n of
// shapes[c] is set where some phrase's first word starts with the byte c
// and is n bytes long (n below 64). Made once, on the first call.
class FirstWords {
 public:
  FirstWords() {
    for (const Phrase& p : kPhrases) add(p.words);
    for (const Loanword& name : name_phrases()) add(name.spelling);
  }

  // Whether no phrase of either table can start with `word`: a table
  // starts a phrase with it only where the word in small letters is that
  // phrase's first word, whose shape it then has. Said only of a word of 1
  // to 63 bytes without a space, of which the shape is plainly its own.
  bool starts_none(std::string_view word) const {
    if (word.empty() || word.size() >= 64 || word.find(' ') != std::string_view::npos) {
      return false;
    }
    const auto first = static_cast<unsigned char>(to_lower(word[0]));
    return (shapes_[first] >> word.size() & 1) == 0;
  }

 private:
  void add(std::string_view phrase) {
    const std::size_t size = phrase.find(' ');
    if (size == 0 || size >= 64) return;  // kept by no word starts_none() is asked of
    shapes_[static_cast<unsigned char>(phrase[0])] |= std::uint64_t{1} << size;
  }

  std::array<std::uint64_t, 256> shapes_{};
};

}  // namespace

PhraseMatch find_phrase(std::span<const std::string_view> words) {
  PhraseMatch match;
  // Most words start no phrase, which the shape of the first tells at
  // once: longest_in() would stop at it in every table, finding nothing.
  static const FirstWords first_words;
  if (words.empty() || first_words.starts_none(words[0])) return match;
  for (const PhraseTable& table : kTables) {
    const PhraseMatch found = longest_in(table, words);
    if (found.words > match.words) match = found;
  }
  return match;
}

std::span<const Phrase> phrases() { return kPhrases; }

}  // namespace romify::lexicon
