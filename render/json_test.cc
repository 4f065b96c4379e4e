#include "render/json.h"

#include <gtest/gtest.h>

#include <string>

namespace romify::render {
namespace {

std::string json(std::string_view text) {
  std::string out = "x";
  append_json_string(out, text);
  return out.substr(1);
}

TEST(JsonString, Escapes) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"cat, dog", R"("cat, dog")"},
      {"say \"hi\" \\ / ~", R"("say \"hi\" \\ / ~")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"\0\x01\x1f\x7f"s, R"("\u0000\u0001\u001f\u007f")"},
      // Well-formed UTF-8 of every length passes through.
      {"caf\xC3\xA9 \xE3\x82\xAD\xE3\x83\xA3 \xF0\x9F\x98\x80",
       "\"caf\xC3\xA9 \xE3\x82\xAD\xE3\x83\xA3 \xF0\x9F\x98\x80\""},
      {"\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF",
       "\"\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF\""},
      // Every byte of what is not: a stray continuation byte, bytes that
      // never occur, overlong forms, a surrogate, a code point past U+10FFFF,
      // sequences cut short by another byte or by the end.
      {"a\x80z", R"("a\ufffdz")"},
      {"\xFE\xFF\xC0\xC1\xF5", R"("\ufffd\ufffd\ufffd\ufffd\ufffd")"},
      {"\xC0\xAF", R"("\ufffd\ufffd")"},
      {"\xE0\x9F\xBF", R"("\ufffd\ufffd\ufffd")"},
      {"\xF0\x8F\xBF\xBF", R"("\ufffd\ufffd\ufffd\ufffd")"},
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
      {"\xE3\x82z", R"("\ufffd\ufffdz")"},
      {"\xE3\x82", R"("\ufffd\ufffd")"},
      {"\xC3", R"("\ufffd")"},
      {"\xC3\xC3\xA9", "\"\\ufffd\xC3\xA9\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(json(c.text), c.json) << ::testing::PrintToString(c.text);
    // In pieces of every size, cut where json_piece_end() says, the same.
    for (std::size_t size = 1; size <= c.text.size(); ++size) {
      std::string pieces = "\"";
      for (std::size_t begin = 0; begin < c.text.size();) {
        const std::size_t end = json_piece_end(c.text, begin, size);
        ASSERT_GT(end, begin);
        append_json_chars(pieces, std::string_view(c.text).substr(begin, end - begin));
        begin = end;
      }
      EXPECT_EQ(pieces + "\"", c.json)
          << ::testing::PrintToString(c.text) << " in pieces of " << size;
    }
  }
}

TEST(JsonString, Appends) {
  std::string out = "{\"text\":";
  append_json_string(out, "a\"b");
  EXPECT_EQ(out, R"({"text":"a\"b")");
}

}  // namespace
}  // namespace romify::render
