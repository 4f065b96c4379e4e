#include "text/verbatim.h"

#include <array>
#include <cstdint>

namespace romify::text {
namespace {

constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// What each byte is to marked_run(): a byte of the run, a mark that one
// of the forms below holds, or one that ends the run.
enum class RunByte : std::uint8_t { kIn, kMark, kEnd };

constexpr std::array<RunByte, 256> kRunBytes = [] {
  std::array<RunByte, 256> bytes{};
  for (const char c : {'.', '/', '@', '~'}) bytes[static_cast<unsigned char>(c)] = RunByte::kMark;
  for (const char c : {' ', '\t', '\n', '\v', '\f', '\r', '"', '\'', ')', ']', '>'}) {
    bytes[static_cast<unsigned char>(c)] = RunByte::kEnd;
  }
  return bytes;
}();

// Whether the bytes from `at` to the next white space (or a quote or
// bracket that closes before it) hold a . / @ or ~, one of which every form
// below holds within that run: a URL's scheme or "www.", a path's first /
// or ~, an address's @, a dotted name's full stop.
bool marked_run(std::string_view text, std::size_t at) {
  for (std::size_t i = at; i < text.size(); ++i) {
    const RunByte kind = kRunBytes[static_cast<unsigned char>(text[i])];
    if (kind != RunByte::kIn) return kind == RunByte::kMark;
  }
  return false;
}

// The end of the run of bytes from `at` to the next white space (or a
// quote or bracket that closes before it), less the marks that end a
// sentence or clause after it.
std::size_t run_end(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && !is_white(text[end]) && text[end] != '"' && text[end] != '\'' &&
         text[end] != ')' && text[end] != ']' && text[end] != '>') {
    ++end;
  }
  while (end > at && std::string_view(".,;:!?").find(text[end - 1]) != std::string_view::npos) {
    --end;
  }
  return end;
}

bool starts_url(std::string_view rest) {
  for (const std::string_view scheme : {"https://", "http://", "ftp://", "file://", "www."}) {
    if (rest.size() > scheme.size() && rest.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}

// Letters, digits, and . _ + - of an e-mail address's local part, then @
// and a domain with a full stop in it.
bool starts_email(std::string_view run) {
  const std::size_t at_sign = run.find('@');
  if (at_sign == 0 || at_sign == std::string_view::npos) return false;
  for (std::size_t i = 0; i < at_sign; ++i) {
    const char c = run[i];
    if (!is_letter(c) && !is_digit(c) &&
        std::string_view("._+-").find(c) == std::string_view::npos) {
      return false;
    }
  }
  const std::string_view domain = run.substr(at_sign + 1);
  const std::size_t dot = domain.find('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size() &&
         is_letter(domain[0]);
}

bool starts_path(std::string_view rest) {
  if (rest.size() < 2) return false;
  if (rest[0] == '/' && is_letter(rest[1])) return true;
  if (rest.substr(0, 2) == "./" || rest.substr(0, 2) == "~/") return rest.size() > 2;
  return rest.substr(0, 3) == "../" && rest.size() > 3;
}

// Letters (a word), then a full stop and a letter straight after, and no
// white space before the run ends: "node.js", "os.path.join".
bool starts_dotted(std::string_view run) {
  std::size_t i = 0;
  while (i < run.size() && (is_letter(run[i]) || is_digit(run[i]) || run[i] == '_')) ++i;
  return i > 0 && is_letter(run[0]) && i + 1 < run.size() && run[i] == '.' && is_letter(run[i + 1]);
}

}  // namespace

std::size_t verbatim_end(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (at > 0 && (is_letter(text[at - 1]) || is_digit(text[at - 1]))) return 0;
  if (!marked_run(text, at)) return 0;
  const std::string_view rest = text.substr(at);
  const std::size_t end = run_end(text, at);
  const std::string_view run = text.substr(at, end - at);
  if (starts_url(rest) || starts_path(rest) || starts_email(run) || starts_dotted(run)) return end;
  return 0;
}

}  // namespace romify::text
