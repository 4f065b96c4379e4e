#include "render/table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace romify::render {
namespace {

// A cell takes a column for each character, whatever its bytes.
TEST(Table, Columns) {
  const struct {
    std::string_view cell;
    std::size_t columns;
  } cases[] = {{"", 0}, {"cat", 3}, {"'␣'", 3}, {"キャット", 4}, {"\xF0\x9F\x98\x80", 1}};
  for (const auto& c : cases) EXPECT_EQ(columns(c.cell), c.columns) << c.cell;
}

// Each cell but the last padded to its column and two spaces more, a wider
// one followed by two spaces; no space at the end of the line.
TEST(Table, Rows) {
  using Cells = std::array<std::string_view, 3>;
  const struct {
    Cells cells;
    const char* line;
  } cases[] = {
      {{"a", "bb", "c"}, "  a    bb   c\n"},
      {{"キャ", "b", ""}, "  キャ   b\n"},
      {{"a", "", ""}, "  a\n"},
      {{"toolong", "b", "c"}, "  toolong  b    c\n"},
  };
  const std::array<std::size_t, 2> widths = {3, 3};
  for (const auto& c : cases) {
    std::string line = "before\n";
    append_row(line, c.cells, widths);
    EXPECT_EQ(line, std::string("before\n") + c.line);
  }
  std::array<std::size_t, 2> widened = {2, 0};
  widen(widened, Cells{"キャット", "b", "ignored, the last"});
  EXPECT_EQ(widened, (std::array<std::size_t, 2>{4, 1}));
}

}  // namespace
}  // namespace romify::render
