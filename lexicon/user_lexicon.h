#ifndef ROMIFY_LEXICON_USER_LEXICON_H_
#define ROMIFY_LEXICON_USER_LEXICON_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace romify::lexicon {

// The user's own readings of words, which take the place of the reading
// romify would give them. A lexicon file is UTF-8 text, one entry a line:
//
//   # Names, and words romify reads otherwise.
//   McDonald's<TAB>マクドナルド
//   well-known<TAB>ウェルノウン
//   tofu<TAB>豆腐
//
// - A line is a word, a tab and its reading: the word ends at the line's
//   first tab. Spaces around the word, and spaces and tabs around the
//   reading, are dropped; spaces inside the reading are kept.
// - A word is made of ASCII letters, with an apostrophe (') or a hyphen (-)
//   only between two letters: "don't", "well-known", "McDonald's", as the
//   text's words are. Upper and lower case are the same word.
// - A reading is any UTF-8 text without control characters: katakana,
//   hiragana, kanji, letters.
// - A line whose first character other than a space or tab is '#' is a
//   comment; a line of spaces and tabs only is blank. Both are skipped,
//   whatever they hold.
// - A line ends at an LF; a CR just before it belongs to the line end. A
//   byte order mark at the start of the text is skipped.
// - A line holds at most 1 MiB (kMostLineBytes) and a text at most 1 GiB
//   (kMostTextBytes), more than any lexicon needs; so that what a reading
//   may give stays bounded, and a stream that never ends (/dev/zero) is
//   refused at its first malformed line, or else once it passes 1 GiB.
// - Of two lines for the same word, the later one counts, within a file and
//   across files.
//
// A malformed line is an error, named by the text's name and its line,
// counted from 1, and where it helps by the byte of that line, counted from
// 1 too:
//   names.txt:3: no tab between the word and its reading
//   names.txt:4: empty word
//   names.txt:5: not a word: "café" holds "é" (a word is ASCII letters, ' and -)
//   names.txt:6: not a word: "-ing" (' and - stand only between two letters)
//   names.txt:7: empty reading
//   names.txt:8: invalid UTF-8 at byte 9
//   names.txt:9: control character U+0007 at byte 6
//   names.txt:10: tab inside the reading at byte 12
//   names.txt:11: longer than 1 MiB
//   names.txt: larger than 1 GiB
//
// A lexicon is built once and then only read, which any number of threads
// may do at the same time: find() changes nothing. Building takes time
// linear in the text's length, and a lookup allocates nothing. A file is
// read a block at a time, each line checked as soon as it is whole, so
// that besides the lexicon itself a file takes a block and a line of
// memory. Memory that runs out while a lexicon is built throws
// std::bad_alloc and leaves the lexicon as it was.
class UserLexicon {
  struct FoldedHash;
  struct FoldedEqual;

 public:
  static constexpr std::size_t kMostLineBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMostTextBytes = std::size_t{1} << 30;

  // Keyed by the lower-case word.
  using Readings = std::unordered_map<std::string, std::string, FoldedHash, FoldedEqual>;

  // Adds the lines of one file's text, later lines over earlier ones and over
  // what was there. On a malformed line returns false and sets `error` to
  // "NAME:LINE: message", leaving the lexicon as it was before the call.
  //   lexicon.add_text("TV\tテレビ\n", "mine.txt", error) adds TV.
  bool add_text(std::string_view text, std::string_view name, std::string& error);

  // Reads a file and adds it, as add_text() with the path as the name:
  // "PATH: <strerror>" on a read error, such as
  //   "names.txt: No such file or directory".
  // Any file that can be read will do: a pipe, a FIFO or a device too.
  bool add_file(const std::string& path, std::string& error);

  // The reading of `word` (any case), or nullptr: after the line above,
  // find("tv") and find("TV") give "テレビ".
  const std::string* find(std::string_view word) const;

  // How many words have a reading.
  std::size_t size() const { return readings_.size(); }

  // A number that changes whenever the readings change, and that no other
  // lexicon of this process has unless it holds the same readings (a copy):
  // so that what was read with a lexicon may be kept under its number and
  // stays true while the number stands.
  std::uint64_t generation() const { return generation_.value(); }

 private:
  // A lexicon's number: a new one when it is made, when its readings
  // change and when they are moved away; a copy's is the original's.
  class Generation {
   public:
    Generation() = default;
    Generation(const Generation&) = default;
    Generation& operator=(const Generation&) = default;
    Generation(Generation&& other) noexcept : value_(other.value_) { other.renew(); }
    Generation& operator=(Generation&& other) noexcept {
      value_ = other.value_;
      other.renew();
      return *this;
    }
    ~Generation() = default;

    std::uint64_t value() const { return value_; }
    void renew() { value_ = next(); }

   private:
    static std::uint64_t next() {
      static std::atomic<std::uint64_t> count{0};
      return count.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    std::uint64_t value_ = next();
  };

  // Hash and equality that fold ASCII case, so that find() looks up any
  // spelling of a word as it stands, without copying it.
  struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const noexcept;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };

  Readings readings_;
  Generation generation_;
};

}  // namespace romify::lexicon

#endif  // ROMIFY_LEXICON_USER_LEXICON_H_
