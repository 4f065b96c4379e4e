#include "batch/chunk_output.h"

#include <algorithm>

namespace romify::batch {

void ChunkOutput::begin(const ChunkTargets& targets, std::size_t chunk, bool writer, bool turn,
                        std::size_t limit) {
  targets_ = targets;
  chunk_ = chunk;
  writer_ = writer;
  limit_ = limit;
  direct_ = turn;
  dropped_ = false;
  held_out_.clear();
  held_err_.clear();
  said_.clear();
  passed_ = 0;
}

void ChunkOutput::write(bool messages, std::string_view text) {
  if (dropped_) return;
  if (direct_) {
    target(messages).write(text);
    passed_ += text.size();
    return;
  }
  if (messages) {
    if (said_.empty() || said_.back().first != held_out_.size()) {
      said_.emplace_back(held_out_.size(), held_err_.size());
    }
    held_err_ += text;
    said_.back().second = held_err_.size();
  } else {
    held_out_ += text;
  }
  if (held() > limit_) go_direct();
}

void ChunkOutput::end_line(bool messages, std::string_view end) {
  if (direct_ && !dropped_) {
    target(messages).end_line(end);
    passed_ += end.size();
    return;
  }
  write(messages, end);
}

bool ChunkOutput::flush(bool messages) {
  if (direct_ && !dropped_) return target(messages).flush();
  return !failed();
}

bool ChunkOutput::write_held() {
  Output& out = *targets_.out;
  Output& err = *targets_.err;
  const std::string_view output = held_out_;
  const std::string_view messages = held_err_;
  std::size_t output_written = 0;
  std::size_t messages_written = 0;
  for (const auto& [line_begin, messages_end] : said_) {
    out.write(output.substr(output_written, line_begin - output_written));
    output_written = line_begin;
    if (out.failed()) break;
    err.write(messages.substr(messages_written, messages_end - messages_written));
    err.flush();
    messages_written = messages_end;
  }
  if (!out.failed()) out.write(output.substr(output_written));
  passed_ += held();
  held_out_.clear();
  held_err_.clear();
  said_.clear();
  direct_ = true;
  return !out.failed();
}

bool ChunkOutput::go_direct() {
  if (direct_ || dropped_) return !failed();
  if (!targets_.await_turn(targets_.context, chunk_, writer_)) {
    dropped_ = true;
    return false;
  }
  return write_held();
}

void ChunkOutput::release() {
  // What a chunk of short lines holds stays, for the next chunk in its
  // place; a long line's output goes.
  constexpr std::size_t kKept = std::size_t{64} * 1024;
  if (held_out_.capacity() > kKept) std::string().swap(held_out_);
  if (held_err_.capacity() > kKept) std::string().swap(held_err_);
  if (said_.capacity() > kKept / sizeof(said_[0])) decltype(said_)().swap(said_);
}

void ChunkOutput::take_back(const Mark& mark) {
  held_out_.resize(mark.out);
  held_err_.resize(mark.err);
  said_.resize(mark.said);
  if (!said_.empty()) said_.back().second = std::min(said_.back().second, mark.err);
}

}  // namespace romify::batch
