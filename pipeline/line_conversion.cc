#include "pipeline/line_conversion.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "romaji/internal/romaji_pair_table.h"
#include "romaji/internal/stage_pieces.h"

namespace romify {
namespace {

// The bytes of one stage's input or output: those that the last piece left,
// at the front, then room for the next piece. It grows by doubling, and a
// stage that leaves a long run is given it again only once the window has
// doubled (see write_stage()), so that no byte is moved or read more than a
// bounded number of times.
class Window {
 public:
  explicit Window(std::size_t capacity) { grow(capacity); }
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
  static constexpr std::size_t kInlineSize = 512;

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

// Hands a stage's pieces to the caller. The romaji pieces keep the spaces
// at the end of the romaji, which the whole-string assembly drops, and so
// do the katakana made from them, where a space is a space and decides
// nothing before it. So for those two, the spaces at the end of what was
// handed to it are held back, as a count, until something else follows,
// and dropped at the end.
class StageOutput {
 public:
  StageOutput(bool trim, void* context, LineConversion::PieceSink write)
      : trim_(trim), context_(context), write_(write) {}

  bool put(std::string_view piece) {
    if (piece.empty()) return true;
    if (!trim_) return write_(context_, piece);
    const std::size_t last = piece.find_last_not_of(' ');
    if (last == std::string_view::npos) {
      held_spaces_ += piece.size();
      return true;
    }
    for (; held_spaces_ > 0; held_spaces_ -= std::min(held_spaces_, kSpaces.size())) {
      if (!write_(context_, kSpaces.substr(0, std::min(held_spaces_, kSpaces.size())))) {
        return false;
      }
    }
    held_spaces_ = piece.size() - last - 1;
    return write_(context_, piece.substr(0, last + 1));
  }

 private:
  static constexpr std::string_view kSpaces = "                                ";

  bool trim_;
  void* context_;
  LineConversion::PieceSink write_;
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
// again only once the window holds twice as much.
bool LineConversion::write_stage(Stage stage, KatakanaOptions options, void* context,
                                 PieceSink write, std::size_t slice) const {
  const std::string_view phonemes = this->phonemes();
  slice = std::min(std::max(slice, std::size_t{8}), std::max(phonemes.size(), std::size_t{1}));
  StageOutput output(stage != Stage::kSyllables, context, write);
  // Room for a slice and what the stage before left; more only for a long
  // run of one consonant.
  const std::size_t syllable_room = syllable_bound(slice) + 4;
  const std::size_t romaji_room = romaji_bound(syllable_room) + 8;
  Window syllables(syllable_room);
  Window romaji(stage == Stage::kSyllables ? 0 : romaji_room);
  Window katakana(stage == Stage::kKatakana ? katakana_bound(romaji_room) : 0);
  int last = RomajiPairTable::kNoCharacter;
  std::size_t katakana_due = 0;  // the romaji that the katakana wait for
  for (std::size_t position = 0;;) {
    const std::string_view phoneme_slice = phonemes.substr(position, slice);
    const bool at_end = position + phoneme_slice.size() == phonemes.size();
    char* end = syllables.room(syllable_bound(phoneme_slice.size()));
    position += syllable_piece(phoneme_slice, at_end, end);
    syllables.set_end(end);
    if (stage == Stage::kSyllables) {
      if (!output.put(syllables.view())) return false;
      syllables.drop(syllables.size());
    } else {
      end = romaji.room(romaji_bound(syllables.size()));
      syllables.drop(romaji_piece(syllables.view(), at_end, last, end));
      romaji.set_end(end);
      if (stage == Stage::kRomaji) {
        if (!output.put(romaji.view())) return false;
        romaji.drop(romaji.size());
      } else if (at_end || romaji.size() >= katakana_due) {
        end = katakana.room(katakana_bound(romaji.size()));
        const char* begin = end;
        romaji.drop(katakana_piece(romaji.view(), at_end, options, end));
        if (!output.put({begin, static_cast<std::size_t>(end - begin)})) return false;
        katakana_due = 2 * romaji.size();
      }
    }
    if (at_end) return true;
  }
}

}  // namespace romify
