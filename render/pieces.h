#ifndef ROMIFY_RENDER_PIECES_H_
#define ROMIFY_RENDER_PIECES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "render/json.h"

namespace romify::render {

// A line's output put together a piece at a time: what is put together goes
// out to `out` (an Output, or the stream of a chunk converted ahead of its
// turn) whenever it is long, and the rest at flush(), so that a long line's
// output is never held whole; a short one goes out in one write. `buffer`
// is storage that the lines before grew.
template <typename Out>
class Pieces {
 public:
  Pieces(Out& out, std::string& buffer) : out_(out), text_(buffer) { text_.clear(); }
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;

  std::string& text() { return text_; }
  // Writes out what is put together once it is long; false once `out` has
  // failed.
  bool pass_on() {
    if (text_.size() >= kFlushSize) flush();
    return !out_.failed();
  }
  void flush() {
    out_.write(text_);
    text_.clear();
  }

  // A member whose string is written in pieces: `,"name":"`, then the
  // escaped pieces, then the closing quote.
  void open_member(std::string_view name) {
    text_ += ",\"";
    text_ += name;
    text_ += "\":\"";
  }
  bool add_json_chars(std::string_view piece) {
    append_json_chars(text_, piece);
    return pass_on();
  }
  // A text of any bytes, escaped, cut where no UTF-8 sequence is.
  bool add_json_text(std::string_view text) {
    for (std::size_t begin = 0; begin < text.size();) {
      const std::size_t end = json_piece_end(text, begin, kTextPiece);
      if (!add_json_chars(text.substr(begin, end - begin))) return false;
      begin = end;
    }
    return true;
  }

 private:
  static constexpr std::size_t kFlushSize = std::size_t{64} * 1024;
  // A piece of text, which its escapes make at most six times as long.
  static constexpr std::size_t kTextPiece = std::size_t{4} * 1024;

  Out& out_;
  std::string& text_;
};

}  // namespace romify::render

#endif  // ROMIFY_RENDER_PIECES_H_
