// The native reference for the WebAssembly build's checks: for each line of
// standard input, a line of its phonemes, syllables, romaji and katakana,
// tab-separated.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "romify.h"

int main() {
  const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
  std::string out;
  std::string_view rest = input;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    const romify::Conversion conversion = romify::convert(line);
    for (const std::string* stage :
         {&conversion.phonemes, &conversion.syllables, &conversion.romaji}) {
      out.append(*stage).append(1, '\t');
    }
    out.append(conversion.katakana).append(1, '\n');
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
