#ifndef ROMIFY_PIPELINE_LINE_CONVERSION_H_
#define ROMIFY_PIPELINE_LINE_CONVERSION_H_

#include <cstddef>
#include <string_view>

#include "common/output_buffer.h"
#include "letter_to_sound/padded_text.h"
#include "letter_to_sound/rule_scan.h"
#include "romaji/katakana.h"

namespace romify {

// The stages of one text for a program that writes them out (romify-kana),
// in memory linear in the text with a small constant, whatever it holds.
// convert() returns every stage whole; here only the padded text (with its
// letter runs) and the phoneme string are held, at most four bytes for
// each byte of the text, and the later stages are made from the phonemes a
// piece at a time, each piece handed out as it is made
// (romaji/stage_pieces.h). The skipped bytes are handed out as the
// scan finds them, and the rule trace step by step, so neither is ever held
// as a list either.
//
//   const LineConversion line("cat, dog", nullptr, nullptr);
//   line.phonemes();  // "k&t  d0g "
//   using Stage = LineConversion::Stage;
//   line.write_stages(Stage::kKatakana, Stage::kKatakana, {}, write);
//   // write(Stage::kKatakana, "キャット ドグ"), in one piece or more
class LineConversion {
 public:
  // The stages made from the phonemes, in their order.
  enum class Stage { kSyllables, kRomaji, kKatakana };
  // Receives the next piece of a stage; false stops the stages there.
  using PieceSink = bool (*)(void* context, Stage stage, std::string_view piece);
  // The phonemes that each piece of the later stages is made from, at
  // most: enough that a piece costs little, few enough that its stages'
  // buffers stand on the stack, so that no line allocates for them.
  static constexpr std::size_t kSlice = 256;

  // Converts `text`, which must outlive this object, to phonemes, and hands
  // each byte that no rule converts to `skipped(context, byte)`, in text
  // order, unless `skipped` is null. Writes nothing.
  LineConversion(std::string_view text, void* context, SkippedSink skipped);
  LineConversion(const LineConversion&) = delete;
  LineConversion& operator=(const LineConversion&) = delete;

  std::string_view text() const { return text_; }
  // english_to_phonemes(text()).
  std::string_view phonemes() const { return phonemes_.view(); }
  // The number of bytes that no rule converts.
  std::size_t skipped_count() const { return skipped_count_; }

  // Hands the stages from `first` to `last` to `write(context, stage,
  // piece)`, piece after piece, none empty, each stage whole before the
  // next: the syllables (phonemes_to_syllables(phonemes())), the romaji
  // (syllables_to_romaji() of them) and the katakana (romaji_to_katakana()
  // of those, with `options`). Each piece ends at the end of a character,
  // so that no kana is cut. The pieces are made from `slice` phonemes at a
  // time (8 to kSlice); when the phonemes are longer, each stage is made
  // again from them. Returns false if `write` did.
  bool write_stages(Stage first, Stage last, KatakanaOptions options, void* context,
                    PieceSink write, std::size_t slice = kSlice) const;
  // The same, to a callable that takes a Stage and a std::string_view and
  // returns bool.
  template <typename Write>
  bool write_stages(Stage first, Stage last, KatakanaOptions options, Write& write,
                    std::size_t slice = kSlice) const {
    return write_stages(first, last, options, &write, &call<Write>, slice);
  }

  // Hands each step of trace_rules(text()) to `sink(context, step)`, in
  // order, scanning the text again.
  void trace(void* context, StepSink sink) const { trace_padded_text(padded_, context, sink); }

 private:
  template <typename Write>
  static bool call(void* context, Stage stage, std::string_view piece) {
    return (*static_cast<Write*>(context))(stage, piece);
  }
  // One pass over the phonemes, which makes the stages up to `last` and
  // hands on those from `first`.
  bool write_pass(Stage first, Stage last, KatakanaOptions options, void* context, PieceSink write,
                  std::size_t slice) const;

  std::string_view text_;
  PaddedText padded_;
  OutputBuffer phonemes_;
  std::size_t skipped_count_ = 0;
};

}  // namespace romify

#endif  // ROMIFY_PIPELINE_LINE_CONVERSION_H_
