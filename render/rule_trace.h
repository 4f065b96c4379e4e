#ifndef ROMIFY_RENDER_RULE_TRACE_H_
#define ROMIFY_RENDER_RULE_TRACE_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace romify::render {

// A rule of the letter-to-sound rules that fired, with its list (0 for the
// bytes that are no letter, 1 to 26 for A to Z) and its place in the list
// from 0.
struct FiredRule {
  std::size_t list;
  std::size_t place;
  std::string_view left;
  std::string_view match;
  std::string_view right;
  std::string_view output;
};

// The cells of a step's row of the classic reading's explanation (-e with
// --classic), into `cells`, whose memory is used again from one step to the
// next: the bytes the step read, quoted and escaped as the messages show a
// byte, or (end) for the word boundary after the text (`read` empty); then
// the phonemes its rule wrote, the rule's list (its letter, or "other") and
// place from 1, and the rule as left[match]right, a space shown as "␣":
//   'C'  k  C 12  [C]
// `rule` null for a skipped byte: its bytes and "no rule, skipped". Returns
// how many of the cells set their columns' widths: 3, or 2 for a skipped
// byte, whose row ends in its third cell.
std::size_t set_rule_cells(std::array<std::string, 4>& cells, std::string_view read,
                           const FiredRule* rule);

}  // namespace romify::render

#endif  // ROMIFY_RENDER_RULE_TRACE_H_
