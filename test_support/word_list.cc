/*
 * Loads the system word list whole into memory, in file order.
 */
#include "test_support/word_list.h"

#include <fstream>

namespace romify::test_support {

std::vector<std::string> read_word_list() {
  std::vector<std::string> words;
  std::ifstream file(kWordListPath);
  // Blank lines and duplicates are kept, as is a last line without a newline.
  for (std::string line; std::getline(file, line);) words.push_back(line);
  return words;
}

}  // namespace romify::test_support
