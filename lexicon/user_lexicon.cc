#include "lexicon/user_lexicon.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "text/utf8.h"

namespace romify::lexicon {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_letter(char c) {
  const auto lower = static_cast<unsigned char>(static_cast<unsigned char>(c) | 0x20);
  return lower >= 'a' && lower <= 'z';
}

unsigned char fold_case(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte | 0x20) : byte;
}

std::string_view trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

// Takes the first line off `rest`, without its line end: an LF, or a CR and
// an LF.
std::string_view take_line(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The length of the well-formed UTF-8 sequence that `text` starts with, or 0
// when it starts with none: a stray continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF or a sequence cut short.
std::size_t sequence_length(std::string_view text) {
  return static_cast<unsigned char>(text[0]) < 0x80 ? 1 : text::utf8_multibyte_length(text, 0);
}

std::string at_byte(std::size_t index) { return " at byte " + std::to_string(index + 1); }

// "U+0009" for a code point below 0x10000, in four hexadecimal digits.
std::string code_point_name(unsigned code) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string name = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) name += kDigits[(code >> shift) & 0xF];
  return name;
}

// Checks that `line` is well-formed UTF-8 without control characters other
// than the tab (C0, DEL and C1); false with `problem` set at the first fault.
// Where `cut` is set, `line` is the start of a longer one, and a sequence
// in its last three bytes may be cut short.
bool check_characters(std::string_view line, std::string& problem, bool cut = false) {
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length = sequence_length(line.substr(i));
    if (length == 0 && cut && line.size() - i < 4) return true;
    if (length == 0) {
      problem = "invalid UTF-8" + at_byte(i);
      return false;
    }
    const auto byte = static_cast<unsigned char>(line[i]);
    unsigned code = 0x20;  // a code point, where it may be a control character
    if (length == 1) code = byte;
    if (length == 2 && byte == 0xC2) code = static_cast<unsigned char>(line[i + 1]);
    if ((code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F)) {
      problem = "control character " + code_point_name(code) + at_byte(i);
      return false;
    }
    i += length;
  }
  return true;
}

// Checks that `word` is a word: ASCII letters, with ' and - only between two
// of them. `word` is well-formed UTF-8.
bool check_word(std::string_view word, std::string& problem) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (is_letter(c)) continue;
    if (c == '\'' || c == '-') {
      if (i > 0 && i + 1 < word.size() && is_letter(word[i - 1]) && is_letter(word[i + 1])) {
        continue;
      }
      problem =
          "not a word: \"" + std::string(word) + "\" (' and - stand only between two letters)";
      return false;
    }
    const std::string_view character = word.substr(i, sequence_length(word.substr(i)));
    problem = "not a word: \"" + std::string(word) + "\" holds \"" + std::string(character) +
              "\" (a word is ASCII letters, ' and -)";
    return false;
  }
  return true;
}

struct Entry {
  std::string_view word;  // empty for a blank line or a comment
  std::string_view reading;
};

// Reads one line, its line end taken off: true with `entry` set, false with
// `problem` set for a malformed line.
bool parse_line(std::string_view line, Entry& entry, std::string& problem) {
  entry = {};
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') return true;
  if (!check_characters(line, problem)) return false;
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) {
    problem = "no tab between the word and its reading";
    return false;
  }
  const std::string_view word = trim(line.substr(0, tab), " ");
  const std::string_view reading = trim(line.substr(tab + 1), " \t");
  if (word.empty()) {
    problem = "empty word";
    return false;
  }
  if (!check_word(word, problem)) return false;
  if (reading.empty()) {
    problem = "empty reading";
    return false;
  }
  if (const std::size_t inner = reading.find('\t'); inner != std::string_view::npos) {
    problem = "tab inside the reading" +
              at_byte(static_cast<std::size_t>(reading.data() - line.data()) + inner);
    return false;
  }
  entry = {word, reading};
  return true;
}

// The lines of one lexicon text, checked and gathered apart from the
// lexicon, so that a malformed line leaves it as it was.
class Staging {
 public:
  explicit Staging(std::string_view name) : name_(name) {}

  // Reads the next line, its line end taken off: false, with `error` set,
  // when it is malformed.
  bool add_line(std::string_view line, std::string& error) {
    if (++number_ == 1 && line.starts_with(kByteOrderMark))
      line.remove_prefix(kByteOrderMark.size());
    if (line.size() > UserLexicon::kMostLineBytes) return overlong(line, error);
    Entry entry;
    std::string problem;
    if (!parse_line(line, entry, problem)) return fail(problem, error);
    if (entry.word.empty()) return true;
    std::string key(entry.word);
    for (char& c : key) c = static_cast<char>(fold_case(c));
    entries_.insert_or_assign(std::move(key), std::string(entry.reading));
    return true;
  }

  // Refuses the next line, longer than a line may be, of which `start`
  // holds the first bytes at least.
  bool add_overlong_line(std::string_view start, std::string& error) {
    ++number_;
    return overlong(start, error);
  }

  // Moves the lines read into `readings`, over what they held.
  template <typename Readings>
  void merge_into(Readings& readings) {
    if (readings.empty()) {
      readings.swap(entries_);
      return;
    }
    readings.reserve(readings.size() + entries_.size());
    for (auto& [word, reading] : entries_) readings.insert_or_assign(word, std::move(reading));
  }

 private:
  // A line that is too long is named by its first fault, where its first
  // bytes hold one, so that a stream of bytes that are no text is named as
  // such.
  bool overlong(std::string_view start, std::string& error) const {
    std::string problem;
    if (check_characters(start.substr(0, UserLexicon::kMostLineBytes), problem, true)) {
      problem = "longer than 1 MiB";
    }
    return fail(problem, error);
  }

  bool fail(const std::string& problem, std::string& error) const {
    error = std::string(name_) + ':' + std::to_string(number_) + ": " + problem;
    return false;
  }

  std::string_view name_;
  std::size_t number_ = 0;  // of the line read last, from 1
  UserLexicon::Readings entries_;
};

// Reads the file `file` a block at a time and hands `staging` each line as
// soon as it is whole, so that a malformed line stops the reading there and
// then, and what is held at once is a line and a block: 0, or the errno of
// a read error. A line that grows past the longest a line may be, and a
// file that grows past the largest, are refused as they do, so that an
// endless stream (/dev/zero, a FIFO) stops too.
int read_lines(std::FILE* file, std::string_view name, Staging& staging, std::string& error) {
  constexpr std::size_t kBlock = std::size_t{64} * 1024;
  std::string pending;    // the bytes after the last line end read
  std::size_t total = 0;  // the bytes read
  for (;;) {
    const std::size_t size = pending.size();
    pending.resize(size + kBlock);
    const std::size_t count = std::fread(pending.data() + size, 1, kBlock, file);
    pending.resize(size + count);
    total += count;
    if (total > UserLexicon::kMostTextBytes) {
      error = std::string(name) + ": larger than 1 GiB";
      return -1;
    }
    // Every whole line, then the rest moved to the front: the line ends are
    // sought in the new bytes only, and what moves is less than a block.
    std::string_view rest = pending;
    std::size_t from = size;
    for (std::size_t end; (end = rest.find('\n', from)) != std::string_view::npos; from = 0) {
      std::string_view line = rest.substr(0, end);
      if (line.ends_with('\r')) line.remove_suffix(1);
      if (!staging.add_line(line, error)) return -1;
      rest.remove_prefix(end + 1);
    }
    pending.erase(0, pending.size() - rest.size());
    if (pending.size() > UserLexicon::kMostLineBytes + 1) {  // its CR aside
      staging.add_overlong_line(pending, error);
      return -1;
    }
    if (count < kBlock) break;
  }
  if (std::ferror(file) != 0) return errno != 0 ? errno : EIO;
  if (!pending.empty() && !staging.add_line(pending, error)) return -1;
  return 0;
}

}  // namespace

bool UserLexicon::add_text(std::string_view text, std::string_view name, std::string& error) {
  if (text.size() > kMostTextBytes) {
    error = std::string(name) + ": larger than 1 GiB";
    return false;
  }
  Staging staging(name);
  for (std::string_view rest = text; !rest.empty();) {
    if (!staging.add_line(take_line(rest), error)) return false;
  }
  staging.merge_into(readings_);
  generation_.renew();
  return true;
}

bool UserLexicon::add_file(const std::string& path, std::string& error) {
  // Closed however the reading ends, memory that runs out included.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (file == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  Staging staging(path);
  errno = 0;
  const int reason = read_lines(file.get(), path, staging, error);
  if (reason > 0) error = path + ": " + std::strerror(reason);
  if (reason != 0) return false;
  staging.merge_into(readings_);
  generation_.renew();
  return true;
}

const std::string* UserLexicon::find(std::string_view word) const {
  const auto found = readings_.find(word);
  return found == readings_.end() ? nullptr : &found->second;
}

std::size_t UserLexicon::FoldedHash::operator()(std::string_view word) const noexcept {
  // FNV-1a over the lower-case bytes.
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : word) {
    hash ^= fold_case(c);
    hash *= 0x100000001B3;
  }
  return static_cast<std::size_t>(hash);
}

bool UserLexicon::FoldedEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold_case(a[i]) != fold_case(b[i])) return false;
  }
  return true;
}

}  // namespace romify::lexicon
