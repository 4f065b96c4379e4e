#include "reading/lexicon.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace romify::reading {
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
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the bounds of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

std::string at_byte(std::size_t index) { return " at byte " + std::to_string(index + 1); }

// Checks that `line` is well-formed UTF-8 without control characters other
// than the tab (C0, DEL and C1); false with `problem` set at the first fault.
bool check_characters(std::string_view line, std::string& problem) {
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length = sequence_length(line.substr(i));
    if (length == 0) {
      problem = "invalid UTF-8" + at_byte(i);
      return false;
    }
    const auto byte = static_cast<unsigned char>(line[i]);
    unsigned code = 0x20;  // a code point, where it may be a control character
    if (length == 1) code = byte;
    if (length == 2 && byte == 0xC2) code = static_cast<unsigned char>(line[i + 1]);
    if ((code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F)) {
      char name[8];
      std::snprintf(name, sizeof name, "U+%04X", code);
      problem = std::string("control character ") + name + at_byte(i);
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

// Reads the whole file at `path` into `text`: 0, or the errno of the fault.
int read_file(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return errno;
  constexpr std::size_t kChunk = std::size_t{64} * 1024;
  std::size_t count = 0;
  do {
    const std::size_t size = text.size();
    text.resize(size + kChunk);
    count = std::fread(text.data() + size, 1, kChunk, file);
    text.resize(size + count);
  } while (count == kChunk);
  const int error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(file);
  return error;
}

}  // namespace

bool Lexicon::add_text(std::string_view text, std::string_view name, std::string& error) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // Every line is read once to check it, so that a malformed one leaves the
  // lexicon as it was, and once more to add it.
  Entry entry;
  std::string problem;
  std::size_t entries = 0;
  std::size_t number = 0;
  for (std::string_view rest = text; !rest.empty();) {
    ++number;
    if (!parse_line(take_line(rest), entry, problem)) {
      error = std::string(name) + ':' + std::to_string(number) + ": " + problem;
      return false;
    }
    if (!entry.word.empty()) ++entries;
  }
  readings_.reserve(readings_.size() + entries);
  for (std::string_view rest = text; !rest.empty();) {
    parse_line(take_line(rest), entry, problem);
    if (entry.word.empty()) continue;
    std::string key(entry.word);
    for (char& c : key) c = static_cast<char>(fold_case(c));
    readings_.insert_or_assign(std::move(key), std::string(entry.reading));
  }
  return true;
}

bool Lexicon::add_file(const std::string& path, std::string& error) {
  std::string text;
  errno = 0;
  if (const int reason = read_file(path, text); reason != 0) {
    error = path + ": " + std::strerror(reason);
    return false;
  }
  return add_text(text, path, error);
}

const std::string* Lexicon::find(std::string_view word) const {
  const auto found = readings_.find(word);
  return found == readings_.end() ? nullptr : &found->second;
}

std::size_t Lexicon::FoldedHash::operator()(std::string_view word) const noexcept {
  // FNV-1a over the lower-case bytes.
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : word) {
    hash ^= fold_case(c);
    hash *= 0x100000001B3;
  }
  return static_cast<std::size_t>(hash);
}

bool Lexicon::FoldedEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold_case(a[i]) != fold_case(b[i])) return false;
  }
  return true;
}

}  // namespace romify::reading
