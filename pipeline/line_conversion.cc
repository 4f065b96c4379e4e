#include "pipeline/line_conversion.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "romaji/stage_pieces.h"

namespace romify {
namespace {

// The bytes of one stage's input or output: those that the last piece left,
// at the front, then room for the next piece. It grows by doubling, and a
// stage that leaves a long run is given it again only once the window has
// doubled (see write_pass()), so that no byte is moved or read more than a
// bounded number of times.
template <std::size_t kInlineSize>
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::string_view view() const { return {data_, size_}; }
  std::size_t size() const { return size_; }
  // Room for `more` bytes after those held: where they go.
  char* room(std::size_t more) {
    if (more > capacity_ - size_) grow(std::max(size_ + more, 2 * capacity_));
    return data_ + size_;
  }
  void set_end(const char* end) { size_ = static_cast<std::size_t>(end - data_); }
  // Drops the first `count` bytes; the rest move to the front.
  void drop(std::size_t count) {
    std::memmove(data_, data_ + count, size_ - count);
    size_ -= count;
  }

 private:
  void grow(std::size_t capacity) {
    if (capacity <= capacity_) return;
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(larger.get(), data_, size_);
    heap_ = std::move(larger);
    data_ = heap_.get();
    capacity_ = capacity;
  }

  char inline_[kInlineSize];
  std::unique_ptr<char[]> heap_;
  char* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = kInlineSize;
};

// The room that the windows of a slice's stages take: a slice, and what the
// stage before left, at most three bytes.
constexpr std::size_t kSyllableRoom = syllable_bound(LineConversion::kSlice) + 4;
constexpr std::size_t kRomajiRoom = romaji_bound(kSyllableRoom) + 4;

// Hands a stage's pieces to the caller. The romaji pieces keep the spaces
// at the end of the romaji, which the whole-string assembly drops, and so
// do the katakana made from them, where a space is a space and decides
// nothing before it. So for those two, the spaces at the end of what was
// handed to it are held back, as a count, until something else follows,
// and dropped at the end.
class StageOutput {
 public:
  StageOutput(bool trim, void* context, LineConversion::PieceSink write,
              LineConversion::Stage stage)
      : trim_(trim), context_(context), write_(write), stage_(stage) {}

  bool put(std::string_view piece) {
    if (piece.empty()) return true;
    if (!trim_) return write_(context_, stage_, piece);
    const std::size_t last = piece.find_last_not_of(' ');
    if (last == std::string_view::npos) {
      held_spaces_ += piece.size();
      return true;
    }
    for (; held_spaces_ > 0; held_spaces_ -= std::min(held_spaces_, kSpaces.size())) {
      if (!write_(context_, stage_, kSpaces.substr(0, std::min(held_spaces_, kSpaces.size())))) {
        return false;
      }
    }
    held_spaces_ = piece.size() - last - 1;
    return write_(context_, stage_, piece.substr(0, last + 1));
  }

 private:
  static constexpr std::string_view kSpaces = "                                ";

  bool trim_;
  void* context_;
  LineConversion::PieceSink write_;
  LineConversion::Stage stage_;
  std::size_t held_spaces_ = 0;
};

// Counts the skipped bytes on their way to the caller's sink.
struct SkippedCounter {
  std::size_t* count;
  void* context;
  SkippedSink sink;
};

void count_skipped(void* context, SkippedByte byte) {
  const auto& counter = *static_cast<SkippedCounter*>(context);
  ++*counter.count;
  if (counter.sink != nullptr) counter.sink(counter.context, byte);
}

}  // namespace

LineConversion::LineConversion(std::string_view text, void* context, SkippedSink skipped)
    : text_(text), padded_(text), phonemes_(phoneme_bound(padded_)) {
  SkippedCounter counter = {&skipped_count_, context, skipped};
  convert_padded_text(padded_, phonemes_, &counter, count_skipped);
}

// Each slice of the phonemes goes through the stages as far as they take
// it: its syllables are added to what the romaji assembly left of the last
// ones, their romaji to what the katakana left, and each stage's output of
// the piece goes on at once. The katakana leave a run of one doubled
// consonant that reaches the end of their window, and are then given it
// again only once the window holds twice as much. Phonemes of one slice
// give each stage whole in turn, so all of them are made in one pass;
// longer ones take a pass a stage.
bool LineConversion::write_stages(Stage first, Stage last, KatakanaOptions options, void* context,
                                  PieceSink write, std::size_t slice) const {
  slice = std::clamp<std::size_t>(slice, 8, kSlice);
  if (first == last || phonemes().size() <= slice) {
    return write_pass(first, last, options, context, write, slice);
  }
  for (int stage = static_cast<int>(first); stage <= static_cast<int>(last); ++stage) {
    const auto one = static_cast<Stage>(stage);
    if (!write_pass(one, one, options, context, write, slice)) return false;
  }
  return true;
}

bool LineConversion::write_pass(Stage first, Stage last, KatakanaOptions options, void* context,
                                PieceSink write, std::size_t slice) const {
  const std::string_view phonemes = this->phonemes();
  const auto wanted = [&](Stage stage) { return first <= stage && stage <= last; };
  StageOutput syllable_output(false, context, write, Stage::kSyllables);
  StageOutput romaji_output(true, context, write, Stage::kRomaji);
  StageOutput katakana_output(true, context, write, Stage::kKatakana);
  // Room for a slice and what the stage before left, on the stack; more,
  // on the heap, only for a long run of one consonant.
  Window<kSyllableRoom> syllables;
  Window<kRomajiRoom> romaji;
  Window<katakana_bound(kRomajiRoom)> katakana;
  int last_romaji = kNoRomajiBefore;
  int before_katakana = -1;
  std::size_t katakana_due = 0;  // the romaji that the katakana wait for
  for (std::size_t position = 0;;) {
    const std::string_view phoneme_slice = phonemes.substr(position, slice);
    const bool at_end = position + phoneme_slice.size() == phonemes.size();
    char* end = syllables.room(syllable_bound(phoneme_slice.size()));
    position += syllable_piece(phoneme_slice, at_end, end);
    syllables.set_end(end);
    if (wanted(Stage::kSyllables) && !syllable_output.put(syllables.view())) return false;
    if (last == Stage::kSyllables) {
      syllables.drop(syllables.size());
    } else {
      end = romaji.room(romaji_bound(syllables.size()));
      syllables.drop(romaji_piece(syllables.view(), at_end, last_romaji, end));
      romaji.set_end(end);
      if (wanted(Stage::kRomaji) && !romaji_output.put(romaji.view())) return false;
      if (last == Stage::kRomaji) {
        romaji.drop(romaji.size());
      } else if (at_end || romaji.size() >= katakana_due) {
        end = katakana.room(katakana_bound(romaji.size()));
        const char* begin = end;
        romaji.drop(katakana_piece(romaji.view(), at_end, before_katakana, options, end));
        if (!katakana_output.put({begin, static_cast<std::size_t>(end - begin)})) return false;
        katakana_due = 2 * romaji.size();
      }
    }
    if (at_end) return true;
  }
}

}  // namespace romify
