#include "render/rule_trace.h"

#include "render/json.h"
#include "render/messages.h"

namespace romify::render {
namespace {

// A rule text with its spaces shown as "␣", which takes one column.
void append_visible(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (c == ' ') {
      out += "\u2423";
    } else {
      out += c;
    }
  }
}

}  // namespace

std::size_t set_rule_cells(std::array<std::string, 4>& cells, std::string_view read,
                           const FiredRule* rule) {
  for (std::string& cell : cells) cell.clear();
  if (read.empty()) {
    cells[0] = "(end)";
  } else {
    cells[0] = '\'';
    for (const char c : read) append_escaped_byte(cells[0], static_cast<unsigned char>(c));
    cells[0] += '\'';
  }
  if (rule == nullptr) {
    cells[2] = "no rule, skipped";
    return 2;
  }
  append_visible(cells[1], rule->output);
  if (rule->list == 0) {
    cells[2] = "other";
  } else {
    cells[2] = static_cast<char>('@' + rule->list);
  }
  cells[2] += ' ';
  append_number(cells[2], rule->place + 1);
  append_visible(cells[3], rule->left);
  cells[3] += '[';
  append_visible(cells[3], rule->match);
  cells[3] += ']';
  append_visible(cells[3], rule->right);
  return 3;
}

}  // namespace romify::render
