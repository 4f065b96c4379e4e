#include "kana_cli/loanword_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "batch/chunk_output.h"
#include "batch/output.h"
#include "common/lent_buffers.h"
#include "render/json.h"
#include "render/messages.h"
#include "render/pieces.h"
#include "render/reading.h"
#include "render/table.h"

namespace romify::kana_cli {

using batch::ChunkStream;
using batch::Output;
using render::append_json_chars;
using render::utf8_character;
using render::write_invalid_byte;

namespace {

// The messages for the bytes of a long `text` that are not UTF-8, found by
// a scan of their own (as the tokens find them: each byte that starts no
// well-formed sequence) so that they come before the text's lines.
template <typename Out>
void write_invalid(Out& err, Place place, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t code_point = 0;
    if (const std::size_t length = utf8_character(text, i, code_point); length != 0) {
      i += length;
      continue;
    }
    write_invalid_byte(err, place, {i, static_cast<unsigned char>(text[i])});
    ++i;
  }
}

// What is put together of a line's output, in storage that the lines
// before on this thread grew.
struct LentText {
  common::Lent<std::string> buffer;
};

template <typename Out>
class Pieces : private LentText, public render::Pieces<Out> {
 public:
  explicit Pieces(Out& out) : render::Pieces<Out>(out, *buffer) {}
  ~Pieces() { this->flush(); }
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;
};

// The katakana, as it is read.
template <typename Out>
class KatakanaSink : public loanword::LoanwordSink {
 public:
  explicit KatakanaSink(Pieces<Out>& pieces) : pieces_(pieces) {}
  void write(std::string_view katakana) override {
    pieces_.text() += katakana;
    pieces_.pass_on();
  }

 private:
  Pieces<Out>& pieces_;
};

// The katakana escaped for a JSON string, as it is read.
template <typename Out>
class JsonKatakanaSink : public loanword::LoanwordSink {
 public:
  explicit JsonKatakanaSink(Pieces<Out>& pieces) : pieces_(pieces) {}
  void write(std::string_view katakana) override {
    append_json_chars(pieces_.text(), katakana);
    pieces_.pass_on();
  }

 private:
  Pieces<Out>& pieces_;
};

// The Hepburn romaji of the katakana. A kana's romaji hangs on the kana
// next to it (ッ, ン, ー): so the katakana is gathered and, whenever it is
// long, turned into romaji up to the last place where it may be cut. Each
// byte is scanned for those places once, and turned into romaji once.
template <typename Out>
class RomajiSink : public loanword::LoanwordSink {
 public:
  RomajiSink(Pieces<Out>& pieces, kana::LongVowelStyle style, bool json)
      : pieces_(pieces), style_(style), json_(json) {}
  ~RomajiSink() override { convert(kana_.size()); }
  void write(std::string_view katakana) override {
    kana_ += katakana;
    if (const std::size_t cut = kana::last_romaji_break(kana_, scanned_); cut != 0) cut_ = cut;
    if (kana_.size() >= kGather && cut_ != 0) convert(cut_);
  }

 private:
  static constexpr std::size_t kGather = std::size_t{16} * 1024;
  void convert(std::size_t size) {
    const std::string romaji =
        kana::katakana_to_hepburn(std::string_view(kana_).substr(0, size), style_);
    if (json_) {
      append_json_chars(pieces_.text(), romaji);
    } else {
      pieces_.text() += romaji;
    }
    pieces_.pass_on();
    kana_.erase(0, size);
    scanned_ -= size;
    cut_ = 0;
  }

  Pieces<Out>& pieces_;
  kana::LongVowelStyle style_;
  bool json_;
  std::string kana_;
  std::size_t scanned_ = 0;  // the bytes of kana_ scanned for a cut
  std::size_t cut_ = 0;      // the last cut found in kana_, or 0
};

// Only the tokens, each handed to a function of the caller's, and the
// bytes that are not UTF-8, where a list for them is given.
template <typename Each>
class TokenSink : public loanword::LoanwordSink {
 public:
  TokenSink(Each each, std::vector<text::InvalidByte>* invalid, bool conventions)
      : each_(std::move(each)), invalid_(invalid), conventions_(conventions) {}
  void write(std::string_view) override {}
  void token(const loanword::ReadToken& token) override { each_(token); }
  void invalid(text::InvalidByte byte) override {
    if (invalid_ != nullptr) invalid_->push_back(byte);
  }
  bool tokens() const override { return true; }
  bool conventions() const override { return conventions_; }

 private:
  Each each_;
  std::vector<text::InvalidByte>* invalid_;
  bool conventions_;
};

// A line's reading as the formats take it, in one of two forms with the
// same calls. A long line is read again for each use, a piece at a time,
// so that no long line's reading is held whole; a short one is read once
// into a record, which each use reads (ReadOnce below). The tokens come
// with the conventions that their readings followed where `conventions`
// says so: for -e and --json, which name them.
class ReadAgain {
 public:
  ReadAgain(std::string_view text, const loanword::LoanwordOptions& options, bool conventions)
      : text_(text), options_(options), conventions_(conventions) {}

  // Hands each token to `each`, and the bytes that are not UTF-8 to
  // `invalid` where it is given.
  template <typename Each>
  void each_token(Each each, std::vector<text::InvalidByte>* invalid = nullptr) const {
    TokenSink<Each> sink(std::move(each), invalid, conventions_);
    loanword::read_loanwords(text_, options_, sink);
  }

  // Hands the katakana to `sink`.
  void katakana(loanword::LoanwordSink& sink) const {
    loanword::read_loanwords(text_, options_, sink);
  }

 private:
  std::string_view text_;
  const loanword::LoanwordOptions& options_;
  bool conventions_;
};

// A short line's reading, gathered whole, in storage that the lines before
// on this thread grew: the token records beyond `token_count` are kept for
// their strings' capacity.
struct LineRecord {
  std::string katakana;
  std::vector<loanword::ReadToken> tokens;
  std::size_t token_count = 0;
  std::vector<text::InvalidByte> invalid;

  void clear() {
    katakana.clear();
    token_count = 0;
    invalid.clear();
  }
};

class RecordSink : public loanword::LoanwordSink {
 public:
  RecordSink(LineRecord& record, bool conventions) : record_(record), conventions_(conventions) {}
  void write(std::string_view katakana) override { record_.katakana += katakana; }
  void token(const loanword::ReadToken& token) override {
    if (record_.token_count < record_.tokens.size()) {
      record_.tokens[record_.token_count] = token;
    } else {
      record_.tokens.push_back(token);
    }
    ++record_.token_count;
  }
  void invalid(text::InvalidByte byte) override { record_.invalid.push_back(byte); }
  bool tokens() const override { return true; }
  bool conventions() const override { return conventions_; }

 private:
  LineRecord& record_;
  bool conventions_;
};

class ReadOnce {
 public:
  ReadOnce(std::string_view text, const loanword::LoanwordOptions& options, bool conventions) {
    RecordSink sink(*record_, conventions);
    loanword::read_loanwords(text, options, sink);
  }

  template <typename Each>
  void each_token(Each each, std::vector<text::InvalidByte>* invalid = nullptr) {
    for (std::size_t i = 0; i < record_->token_count; ++i) each(record_->tokens[i]);
    if (invalid != nullptr) *invalid = record_->invalid;
  }

  void katakana(loanword::LoanwordSink& sink) { sink.write(record_->katakana); }

  const std::vector<text::InvalidByte>& invalid() { return record_->invalid; }

 private:
  common::Lent<LineRecord> record_;
};

bool read_word_or_number(const loanword::ReadToken& t) {
  return t.kind == text::TokenKind::kWord || t.kind == text::TokenKind::kNumber;
}

// The phonemes of the words, " | " apart.
template <typename Out, typename Reading>
void write_phonemes(Pieces<Out>& pieces, Reading& reading) {
  bool first = true;
  reading.each_token([&](const loanword::ReadToken& t) {
    if (!read_word_or_number(t)) return;
    if (!first) pieces.text() += " | ";
    first = false;
    pieces.text() += t.phonemes.empty() ? std::string_view("-") : std::string_view(t.phonemes);
    pieces.pass_on();
  });
}

// The JSON object of the line, written a piece at a time: the text, the
// katakana, the romaji if asked for, then the tokens and the bytes that are
// not UTF-8.
template <typename Out, typename Reading>
void write_json(Pieces<Out>& pieces, std::string_view text, Reading& reading,
                const Settings& settings) {
  pieces.text() += "{\"text\":\"";
  pieces.add_json_text(text);
  pieces.text() += "\",\"katakana\":\"";
  {
    JsonKatakanaSink<Out> sink(pieces);
    reading.katakana(sink);
  }
  pieces.text() += '"';
  if (settings.romaji) {
    pieces.text() += ",\"romaji\":\"";
    {
      RomajiSink<Out> sink(pieces, settings.romaji_long, true);
      reading.katakana(sink);
    }
    pieces.text() += '"';
  }
  pieces.text() += ",\"tokens\":[";
  std::vector<text::InvalidByte> invalid;
  bool first = true;
  reading.each_token(
      [&](const loanword::ReadToken& t) {
        if (!first) pieces.text() += ',';
        first = false;
        render::append_token_json(pieces.text(), t, true);
        pieces.pass_on();
      },
      &invalid);
  pieces.text() += "],\"invalid\":[";
  for (const text::InvalidByte& byte : invalid) {
    if (&byte != invalid.data()) pieces.text() += ',';
    render::append_byte_json(pieces.text(), byte.offset, byte.value);
    pieces.pass_on();
  }
  pieces.text() += "]}";
}

// The explanation, a row for each token: a pass over the tokens for the
// widths of the columns, then one for the rows.
template <typename Out, typename Reading>
void write_explanation(Out& out, std::string_view text, Reading& reading) {
  std::array<std::size_t, render::ExplanationRow::kPadded> widths{};
  render::ExplanationRow row;
  reading.each_token([&](const loanword::ReadToken& t) {
    row.set(text, t);
    render::widen(widths, row.cells());
  });
  std::string line;
  reading.each_token([&](const loanword::ReadToken& t) {
    row.set(text, t);
    line.clear();
    row.append(line, widths);
    out.write(line);
  });
}

}  // namespace

// The line's output from its reading, in either form.
template <typename Out, typename Reading>
void write_reading(Out& out, std::string_view text, Reading& reading, std::string_view line_end,
                   const Settings& settings) {
  {
    Pieces<Out> pieces(out);
    if (settings.json) {
      write_json(pieces, text, reading, settings);
    } else {
      if (settings.phonemes) {
        write_phonemes(pieces, reading);
        pieces.text() += '\t';
      }
      if (settings.romaji) {
        {
          RomajiSink<Out> sink(pieces, settings.romaji_long, false);
          reading.katakana(sink);
        }
        pieces.text() += '\t';
      }
      KatakanaSink<Out> sink(pieces);
      reading.katakana(sink);
    }
  }
  out.end_line(settings.json ? "\n" : line_end);
  if (settings.explain && !settings.json) {
    write_explanation(out, text, reading);
    out.end_line("");
  }
}

template <typename Out>
void write_loanword_text(Out& out, Out& err, std::string_view text, Place place,
                         std::string_view line_end, const Settings& settings) {
  // A line whose output would read it more than once is read once, where
  // it is short. The katakana alone is written as it is read: the tokens'
  // records would cost more than the scan for bytes that are not UTF-8.
  const bool more_than_katakana =
      settings.json || settings.phonemes || settings.romaji || settings.explain;
  // Only -e and --json name the conventions that the words followed.
  const bool conventions = settings.json || settings.explain;
  if (more_than_katakana && text.size() <= settings.read_once_bytes) {
    ReadOnce reading(text, settings.loanword, conventions);
    if (!settings.quiet) {
      for (const text::InvalidByte byte : reading.invalid()) write_invalid_byte(err, place, byte);
      err.flush();
    }
    write_reading(out, text, reading, line_end, settings);
    return;
  }
  if (!settings.quiet) {
    write_invalid(err, place, text);
    err.flush();
  }
  ReadAgain reading(text, settings.loanword, conventions);
  write_reading(out, text, reading, line_end, settings);
}

template void write_loanword_text(Output&, Output&, std::string_view, Place, std::string_view,
                                  const Settings&);
template void write_loanword_text(ChunkStream&, ChunkStream&, std::string_view, Place,
                                  std::string_view, const Settings&);

}  // namespace romify::kana_cli
