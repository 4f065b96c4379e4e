#ifndef ROMIFY_TEST_SUPPORT_WORD_LIST_H_
#define ROMIFY_TEST_SUPPORT_WORD_LIST_H_

#include <string>
#include <vector>

namespace romify::test_support {

// The system's list of English words, which the build dependencies install
// (Debian's wamerican).
inline constexpr const char* kWordListPath = "/usr/share/dict/words";

// Its lines, one word each; empty when the list cannot be read.
std::vector<std::string> read_word_list();

}  // namespace romify::test_support

#endif  // ROMIFY_TEST_SUPPORT_WORD_LIST_H_
