#ifndef ROMIFY_ROMAJI_STAGE_PIECES_H_
#define ROMIFY_ROMAJI_STAGE_PIECES_H_

// The syllable mapping, the romaji assembly and the katakana, each run over
// a piece of its input at a time, so that a long text's later stages need
// never be held whole (pipeline/line_conversion.h). Each stage reads its
// input from left to right and looks only a few bytes ahead, except the
// katakana over a run of one doubled consonant. So a piece's steps are
// taken as far as the piece decides them, and the bytes after the last step
// taken are given again, at the front of the next piece. What a stage looks
// back at, the last character of the romaji and the byte before a word of
// the katakana, the caller keeps from one piece to the next. A piece that is the
// end of the input (`at_end`) is taken to its end. The whole-string calls
// (phonemes_to_syllables(), syllables_to_romaji(), romaji_to_katakana())
// are these calls on a single piece; the pieces, concatenated, give what
// the whole-string call gives, except that the romaji keep the spaces at
// their end, which the whole-string call drops.
//
//   char* out = buffer;  // room for katakana_bound(romaji.size()) bytes
//   int before = -1;
//   std::size_t taken = katakana_piece(romaji, false, before, {}, out);
//   // buffer[0, out - buffer) is the katakana of romaji[0, taken)

#include <cstddef>
#include <string_view>

#include "romaji/katakana.h"

namespace romify {

// The room that the output of a piece of `size` bytes may take, copies of
// whole syllables or kana past its end included.
constexpr std::size_t syllable_bound(std::size_t size) { return 4 * size + 4; }
constexpr std::size_t romaji_bound(std::size_t size) { return 3 * size; }
constexpr std::size_t katakana_bound(std::size_t size) { return 3 * size + 6; }

// The syllables of the steps that begin in `phonemes`, up to the last two
// bytes unless `at_end`, written from `out` on, which is moved past them.
// Returns the phonemes they consume, all of them when `at_end`.
std::size_t syllable_piece(std::string_view phonemes, bool at_end, char*& out);

// What romaji_piece() takes as the last character before the first piece.
inline constexpr int kNoRomajiBefore = -1;

// The romaji of the steps that begin in `syllables`, up to the last three
// bytes unless `at_end`, written from `out` on, which is moved past them;
// the spaces at the end are kept. `last` is the last character written by
// the pieces before (kNoRomajiBefore before the first), and is set to this
// piece's last. Returns the bytes consumed.
std::size_t romaji_piece(std::string_view syllables, bool at_end, int& last, char*& out);

// The katakana of the syllables that begin in `romaji` and end, with the
// bytes they look at past their end, within it (all of them when `at_end`),
// written from `out` on, which is moved past them. `before` is the last byte
// consumed by the pieces before (-1 before the first), which tells whether
// the piece starts a word, and is set to this piece's last. Returns the
// bytes consumed. A run of one doubled consonant, or of n and m at the start
// of a word, that reaches the end of a piece is not consumed: the caller
// gives it again, with more after it.
std::size_t katakana_piece(std::string_view romaji, bool at_end, int& before,
                           KatakanaOptions options, char*& out);

}  // namespace romify

#endif  // ROMIFY_ROMAJI_STAGE_PIECES_H_
