#include "render/table.h"

#include <algorithm>

namespace romify::render {

std::size_t columns(std::string_view cell) {
  return static_cast<std::size_t>(std::count_if(cell.begin(), cell.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void widen(std::span<std::size_t> widths, std::span<const std::string_view> cells) {
  for (std::size_t k = 0; k < widths.size(); ++k) {
    widths[k] = std::max(widths[k], columns(cells[k]));
  }
}

void append_row(std::string& line, std::span<const std::string_view> cells,
                std::span<const std::size_t> widths) {
  const std::size_t start = line.size();
  line += "  ";
  for (std::size_t k = 0; k < widths.size(); ++k) {
    line += cells[k];
    line.append(widths[k] + 2 - std::min(widths[k], columns(cells[k])), ' ');
  }
  line += cells[widths.size()];
  while (line.size() > start && line.back() == ' ') line.pop_back();
  line += '\n';
}

}  // namespace romify::render
