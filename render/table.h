#ifndef ROMIFY_RENDER_TABLE_H_
#define ROMIFY_RENDER_TABLE_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace romify::render {

// The tables of -e: a row a line, indented by two spaces, each cell but the
// last padded to its column's width and two spaces more.

// The columns that a cell takes: its bytes that start a character.
std::size_t columns(std::string_view cell);

// Widens `widths` to hold the first widths.size() of `cells`.
void widen(std::span<std::size_t> widths, std::span<const std::string_view> cells);

// Appends a row: `cells`, one more than `widths`, the last unpadded, and no
// space at the end of the line, then '\n'. A cell wider than its column is
// followed by two spaces.
void append_row(std::string& line, std::span<const std::string_view> cells,
                std::span<const std::size_t> widths);

}  // namespace romify::render

#endif  // ROMIFY_RENDER_TABLE_H_
