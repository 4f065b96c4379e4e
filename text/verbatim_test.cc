#include "text/verbatim.h"

#include <gtest/gtest.h>

#include <string_view>

namespace romify::text {
namespace {

TEST(Verbatim, WhatIsKeptAsItStands) {
  const struct {
    std::string_view text;
    std::size_t at;
    std::string_view kept;  // empty: read as words
  } cases[] = {
      {"see https://example.com/a?b=1.", 4, "https://example.com/a?b=1"},
      {"www.example.com, and", 0, "www.example.com"},
      {"mail ann.lee+x@example.co.jp!", 5, "ann.lee+x@example.co.jp"},
      {"run /usr/bin/env now", 4, "/usr/bin/env"},
      {"./configure --prefix", 0, "./configure"},
      {"~/notes.txt;", 0, "~/notes.txt"},
      {"(node.js)", 1, "node.js"},
      {"fetch.writeCommitGraph", 0, "fetch.writeCommitGraph"},
      {"\"README.md\"", 1, "README.md"},
      // Read as words: a sentence's end, a number, a lone slash or @, a
      // place inside a word.
      {"the end. Next", 4, ""},
      {"3.14 and v2.27", 0, ""},
      {"3.14 and v2.27", 9, ""},
      {"and/or", 3, ""},
      {"a / b", 2, ""},
      {"@home", 0, ""},
      {"ann@localhost", 0, ""},
      {"node.js", 2, ""},
  };
  for (const auto& c : cases) {
    const std::size_t end = verbatim_end(c.text, c.at);
    const std::string_view kept = end == 0 ? "" : c.text.substr(c.at, end - c.at);
    EXPECT_EQ(kept, c.kept) << c.text << " at " << c.at;
  }
}

}  // namespace
}  // namespace romify::text
