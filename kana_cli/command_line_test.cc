// End-to-end tests: the built romify-kana binary, run with argument vectors
// and standard input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "test_support/run_romify.h"

namespace romify {
namespace {

using namespace std::string_literals;
using test_support::Outcome;
using test_support::Stderr;
using test_support::Stdout;

// These tests hold the classic reading to what it has always written; the
// loanword reading has its own, in loanword_command_line_test.cc.
Outcome run_kana(const std::vector<std::string>& args, const std::string& input = "",
                 Stdout out = Stdout::kCaptured, Stderr err = Stderr::kCaptured) {
  std::vector<std::string> classic = {"--classic"};
  classic.insert(classic.end(), args.begin(), args.end());
  return test_support::run_program(ROMIFY_KANA_BINARY, classic, input, out, err);
}

std::string describe(const std::vector<std::string>& args, const std::string& input) {
  return ::testing::PrintToString(args) + " with input " + ::testing::PrintToString(input);
}

struct Case {
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err = "";
  int status = 0;
};

void check_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Outcome run = run_kana(c.args, c.input);
    EXPECT_EQ(run.out, c.out) << describe(c.args, c.input);
    EXPECT_EQ(run.err, c.err) << describe(c.args, c.input);
    EXPECT_EQ(run.status, c.status) << describe(c.args, c.input);
  }
}

// The message for a skipped byte; `shown` may end in "' (U+XXXX)" for a
// character, whose closing quote it then holds.
std::string no_rule(const std::string& place, int byte, const std::string& shown) {
  const bool character = shown.ends_with(")");
  return "romify-kana: " + place + ", byte " + std::to_string(byte) + ": no rule for '" + shown +
         (character ? "\n" : "'\n");
}

// Each operand gives one line; standard input is not read.
TEST(KanaCommandLine, Operands) {
  check_cases({
      {{"computer"}, "", "コンピューター\n"},
      {{"cat, dog"}, "", "キャット ドグ\n"},
      {{"big apple", "music", "stop", "this"}, "", "ビガッパル\nミューチック\nストップ\nチス\n"},
      {{"thank you", "Ann", "Mississippi"}, "", "サンキュー\nアン\nミシシッピ\n"},
      {{"cat"}, "dog\n", "キャット\n"},
      {{""}, "", "\n"},
      {{"-"}, "", "\n"},
      {{"--", "-p"}, "", "プ\n"},
      // Bytes that no rule reads: one message each, with the operand's
      // number among the operands and the byte's place in it; a character
      // beyond ASCII once, as the character and its code point, but a byte
      // that is no UTF-8 in hex.
      {{"R2"}, "", "ル\n", no_rule("argument 1", 2, "2")},
      {{"cat", "-p", "a\\b", "caf\xC3\xA9"},
       "",
       "k&t \tキャット\n&b \tアッブ\nk&f \tキャッフ\n",
       no_rule("argument 2", 2, "\\\\") + no_rule("argument 3", 4, "é' (U+00E9)")},
      {{"\xE6\x9D\xB1 \xF0\x9F\x98\x80\xC3(\xED\xA0\x80"},
       "",
       "\n",
       no_rule("argument 1", 1, "東' (U+6771)") + no_rule("argument 1", 5, "😀' (U+1F600)") +
           no_rule("argument 1", 9, "\\xc3") + no_rule("argument 1", 10, "(") +
           no_rule("argument 1", 11, "\\xed") + no_rule("argument 1", 12, "\\xa0") +
           no_rule("argument 1", 13, "\\x80")},
      {{"-q", "R2", "7"}, "", "ル\n\n"},
  });
}

// Standard input, a line for each line, whatever the line ends: CR LF stays
// CR LF, a last line without a line end gets one, empty lines stay.
TEST(KanaCommandLine, StandardInput) {
  check_cases({
      {{}, "", ""},
      {{}, "cat\ndog\n", "キャット\nドグ\n"},
      {{}, "cat\r\ndog\r\n", "キャット\r\nドグ\r\n"},
      {{}, "cat\r\ndog\nstop", "キャット\r\nドグ\nストップ\n"},
      {{}, "\n\ncat\n\r\n\n", "\n\nキャット\n\r\n\n"},
      {{}, "\n", "\n"},
      // A CR that is not before an LF is text, and no rule reads it.
      {{}, "cat\rdog\n", "キャトドグ\n", no_rule("line 1", 4, "\\x0d")},
      {{}, "dog\r", "ドグ\n", no_rule("line 1", 4, "\\x0d")},
      // A NUL is text too: skipped, and the line goes on.
      {{},
       "cat\0dog\n\0\n"s,
       "キャトドグ\n\n",
       no_rule("line 1", 4, "\\x00") + no_rule("line 2", 1, "\\x00")},
      {{},
       "R2\n\nR2\xFF\n",
       "ル\n\nル\n",
       no_rule("line 1", 2, "2") + no_rule("line 3", 2, "2") + no_rule("line 3", 3, "\\xff")},
      {{"-q"}, "R2\n\x80\x81\n", "ル\n\n"},
      {{"-rp"}, "cat\r\n\ndog", "k&t \tkyatto\tキャット\r\n \t\t\nd0g \tdogu\tドグ\n"},
  });
}

// However the input is cut into lines, each line gives exactly one line,
// with the same line end.
TEST(KanaCommandLine, NoLineIsLost) {
  std::mt19937 random(7);
  const std::string pieces[] = {"cat", " ", "\n", "\r\n", "\r", "7", "\0"s, "\xE3\x82\xAD", "Ann"};
  for (int round = 0; round < 20; ++round) {
    std::string input;
    for (int i = 0; i < 200; ++i) input += pieces[random() % std::size(pieces)];
    const Outcome run = run_kana({"-q"}, input);
    ASSERT_EQ(run.status, 0);
    const auto count = [](const std::string& text, const std::string& what) {
      std::size_t n = 0;
      for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
      return n;
    };
    const bool unended = !input.empty() && input.back() != '\n';
    EXPECT_EQ(count(run.out, "\n"), count(input, "\n") + (unended ? 1 : 0)) << describe({}, input);
    EXPECT_EQ(count(run.out, "\r\n"), count(input, "\r\n")) << describe({}, input);
  }
}

// Lines longer than any buffer, and many lines. (Compared without a diff,
// which would take long on megabytes.)
TEST(KanaCommandLine, LongInput) {
  std::string line;
  std::string expected;
  for (int i = 0; i < 600'000; ++i) {
    line += "cat, ";
    expected += "キャット ";
  }
  expected.back() = '\n';
  const Outcome one = run_kana({}, line + "\n" + line);
  EXPECT_TRUE(one.out == expected + expected) << one.out.size() << " bytes";
  EXPECT_EQ(one.status, 0);

  std::string lines;
  std::string kana;
  for (int i = 0; i < 100'000; ++i) {
    lines += i % 2 == 0 ? "cat\n" : "dog\r\n";
    kana += i % 2 == 0 ? "キャット\n" : "ドグ\r\n";
  }
  const Outcome many = run_kana({}, lines);
  EXPECT_TRUE(many.out == kana) << many.out.size() << " bytes";
  EXPECT_EQ(many.err, "");

  // A long line that no rule reads: a short message for each byte, never the
  // whole line again.
  std::string messages;
  for (int byte = 1; byte <= 100'000; ++byte) messages += no_rule("line 1", byte, "7");
  const Outcome digits = run_kana({}, std::string(100'000, '7') + "\n");
  EXPECT_EQ(digits.out, "\n");
  EXPECT_TRUE(digits.err == messages) << digits.err.size() << " bytes";
}

// Many lines, converted many at a time when standard output is no
// terminal, give what each line gives alone as an operand: the same output,
// with the line end of its line, and the same messages, with its line
// number, in line order. The lines cross the bounds of the chunks of work
// in every way: short and long ones, with and without messages, CR LF, a
// line too long for a chunk, and a last line without a line end.
TEST(KanaCommandLine, ManyLinesAsEachAlone) {
  const std::string texts[] = {"cat",
                               "R2",
                               "",
                               "Mississippi",
                               "a\rb",
                               "\x80\xff",
                               "7 7",
                               "view, vote!",
                               std::string(5000, 'a') + "2",
                               std::string(70'000, 'b') + "3" + std::string(100, 'c')};
  std::mt19937 random(11);
  std::vector<std::pair<std::size_t, std::string>> lines;
  for (int i = 1; i <= 30'000; ++i) {
    const std::size_t text = i % 4999 == 0 ? 8 + i / 4999 % 2 : random() % 8;
    lines.emplace_back(text, random() % 4 == 0 ? "\r\n" : "\n");
  }
  lines.back().second = "";
  const std::vector<std::vector<std::string>> option_sets = {
      {}, {"-rp"}, {"--json"}, {"-e", "--no-vu"}, {"-q"}};
  for (const std::vector<std::string>& options : option_sets) {
    std::vector<Outcome> alone;
    for (const std::string& text : texts) {
      std::vector<std::string> args = options;
      args.push_back(text);
      alone.push_back(run_kana(args));
    }
    std::string input;
    std::string out;
    std::string err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto& [text, end] = lines[i];
      input += texts[text] + end;
      const std::string& line_out = alone[text].out;
      const std::size_t first_end = line_out.find('\n');
      const bool crlf = end == "\r\n" && options != std::vector<std::string>{"--json"};
      out +=
          line_out.substr(0, first_end) + (crlf ? "\r\n" : "\n") + line_out.substr(first_end + 1);
      const std::string operand = "romify-kana: argument 1, ";
      const std::string place = "romify-kana: line " + std::to_string(i + 1) + ", ";
      const std::string& messages = alone[text].err;
      for (std::size_t at = 0; at < messages.size(); at += operand.size()) {
        ASSERT_EQ(messages.compare(at, operand.size(), operand), 0) << messages;
        const std::size_t next = messages.find('\n', at) + 1;
        err += place + messages.substr(at + operand.size(), next - at - operand.size());
        at = next - operand.size();
      }
    }
    const Outcome run = run_kana(options, input);
    EXPECT_TRUE(run.out == out) << ::testing::PrintToString(options) << ": " << run.out.size()
                                << " bytes, not " << out.size();
    EXPECT_TRUE(run.err == err) << ::testing::PrintToString(options) << ": " << run.err.size()
                                << " bytes, not " << err.size();
    EXPECT_EQ(run.status, 0);
  }
}

TEST(KanaCommandLine, Json) {
  check_cases({
      {{"--json", "R2"},
       "",
       R"({"text":"R2","phonemes":"r ","syllables":"r ","romaji":"ru","katakana":"ル","skipped":[{"offset":1,"byte":50}]})"
       "\n",
       no_rule("argument 1", 2, "2")},
      // Bytes that are no UTF-8 still give valid JSON; control characters
      // and quotes are escaped. Each object ends in an LF.
      {{"--json", "-q"},
       "\"a\x80\"\r\n\tb\n",
       R"({"text":"\"a\ufffd\"","phonemes":"& ","syllables":"a ","romaji":"a","katakana":"ア","skipped":[{"offset":0,"byte":34},{"offset":2,"byte":128},{"offset":3,"byte":34}]})"
       "\n"
       R"({"text":"\tb","phonemes":"b ","syllables":"b ","romaji":"bu","katakana":"ブ","skipped":[{"offset":0,"byte":9}]})"
       "\n"},
      {{"--json", "-e", "R2"},
       "",
       R"({"text":"R2","phonemes":"r ","syllables":"r ","romaji":"ru","katakana":"ル","skipped":[{"offset":1,"byte":50}],)"
       // The rows of the syllable table count from 0: "r" is the 44th.
       R"("trace":{"rules":[{"begin":0,"end":1,"rule":{"list":18,"place":1,"left":"","match":"R","right":"","output":"r"}},)"
       R"({"begin":1,"end":2,"rule":null},)"
       R"({"begin":2,"end":2,"rule":{"list":0,"place":0,"left":"","match":" ","right":"","output":" "}}],)"
       R"("rows":[{"begin":0,"end":1,"phonemes":"r","syllable":"r","row":43},)"
       R"({"begin":1,"end":2,"phonemes":" ","syllable":" ","row":null}]}})"
       "\n",
       no_rule("argument 1", 2, "2")},
  });
}

TEST(KanaCommandLine, Explain) {
  check_cases({
      {{"-e", "Chess 2"},
       "",
       "チェス\n"
       "  'Ch'   tS  C 3      [CH]\n"
       "  'e'    e   E 53     [E]\n"
       "  's'        S 12     [S]S\n"
       "  's'    s   S 23     [S]\n"
       "  ' '    ␣   other 1  [␣]\n"
       "  '2'        no rule, skipped\n"
       "  (end)  ␣   other 1  [␣]\n",
       no_rule("argument 1", 7, "2")},
      {{"-e", "-r"}, "a\r\n", "a\tア\r\n  'a'    @  A 1      [A]␣\n  (end)  ␣  other 1  [␣]\n"},
  });
}

// ヴ by default; the バ row on request.
TEST(KanaCommandLine, VuOrBaRow) {
  check_cases({
      {{"view", "vote"}, "", "ヴュー\nヴォーット\n"},
      {{"--no-vu", "view", "vote"}, "", "ビュー\nボーット\n"},
  });
}

// The loanword reading keeps an address as it stands, and reads it out
// with --read-addresses, its marks by their names; --ascii-punctuation
// keeps the brackets and quotes too.
TEST(KanaCommandLine, LoanwordPunctuationAndAddresses) {
  struct Loanword {
    std::vector<std::string> args;
    std::string out;
  };
  const Loanword cases[] = {
      {{"see node.js", "bob@example.com"}, "シー node.js\nbob@example.com\n"},
      {{"--read-addresses", "see node.js", "bob@example.com"},
       "シー ノードドットジェーエス\nボブアットマークエグザンプルドットコム\n"},
      {{"[x] \"a 'b'\""}, "［エックス］「ア『ビー』」\n"},
      {{"--ascii-punctuation", "[x] \"a 'b'\""}, "[エックス] \"ア 'ビー'\"\n"},
  };
  for (const Loanword& c : cases) {
    const Outcome run = test_support::run_program(ROMIFY_KANA_BINARY, c.args, "", Stdout::kCaptured,
                                                  Stderr::kCaptured);
    EXPECT_EQ(run.out, c.out) << describe(c.args, "");
    EXPECT_EQ(run.status, 0) << describe(c.args, "");
  }
}

const char kUsageHint[] = "Try 'romify-kana --help' for more information.\n";

// Help and version end the run where they stand; a bad option ends it too,
// with the parser's message and the hint, status 2.
TEST(KanaCommandLine, HelpVersionAndBadOptions) {
  const Outcome help = run_kana({"--help"});
  EXPECT_EQ(help.out.rfind("Usage: romify-kana [OPTION]... [TEXT]...\n", 0), 0u) << help.out;
  for (const char* option : {"--phonemes", "--romaji", "--json", "--explain", "--quiet", "--no-vu",
                             "--threads", "--help", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, 0);

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-h"}, {"-h", "cat"}, {"cat", "-h"}, {"-ph"}, {"--he"}, {"-h", "-x"}}) {
    EXPECT_EQ(run_kana(args, "cat\n").out, help.out) << describe(args, "");
  }
  check_cases({
      {{"-V"}, "", "romify-kana (romify) " ROMIFY_VERSION "\n"},
      {{"--version", "cat"}, "", "romify-kana (romify) " ROMIFY_VERSION "\n"},
      {{"-Vx"}, "", "romify-kana (romify) " ROMIFY_VERSION "\n"},
      {{"-x", "cat"}, "", "", "romify-kana: invalid option -- 'x'\n"s + kUsageHint, 2},
      {{"cat", "-px"}, "", "", "romify-kana: invalid option -- 'x'\n"s + kUsageHint, 2},
      {{"--nosuch"}, "cat\n", "", "romify-kana: unrecognized option '--nosuch'\n"s + kUsageHint, 2},
      {{"--json=yes"},
       "",
       "",
       "romify-kana: option '--json' doesn't allow an argument\n"s + kUsageHint,
       2},
      {{"-x", "-h"}, "", "", "romify-kana: invalid option -- 'x'\n"s + kUsageHint, 2},
  });
}

// Output that cannot be written is reported once, the run stops, status 1.
TEST(KanaCommandLine, WriteErrors) {
  struct WriteCase {
    std::vector<std::string> args;
    std::string input;
  };
  const WriteCase cases[] = {
      {{"cat", "dog"}, ""}, {{}, "cat\ndog\n"}, {{"--json"}, "cat"},
      {{"-e"}, "cat"},      {{"--help"}, ""},   {{"--version"}, ""},
  };
  const std::pair<Stdout, std::string> outs[] = {{Stdout::kDevFull, "No space left on device"},
                                                 {Stdout::kClosedPipe, "Broken pipe"}};
  for (const auto& [out, reason] : outs) {
    for (const WriteCase& c : cases) {
      const Outcome run = run_kana(c.args, c.input, out);
      EXPECT_EQ(run.err, "romify-kana: write error: " + reason + "\n") << describe(c.args, c.input);
      EXPECT_EQ(run.status, 1) << describe(c.args, c.input);
    }
    // Nothing is converted after the failure, so no message for a later
    // line: the output fails at the first buffer written.
    std::string input(200'000, '\n');
    input += "7\n";
    const Outcome run = run_kana({}, input, out);
    EXPECT_EQ(run.err, "romify-kana: write error: " + reason + "\n");
    EXPECT_EQ(run.status, 1);
  }
  // The messages go as far as the line during which the output failed, not
  // one line further: here line 16385, whose "ル\n" is the first byte past
  // the first buffer (64 KiB).
  std::string messages;
  for (int line = 1; line <= 16'385; ++line) {
    messages += no_rule("line " + std::to_string(line), 2, "2");
  }
  std::string lines;
  for (int line = 1; line <= 20'000; ++line) lines += "R2\n";
  for (const auto& [out, reason] : outs) {
    const Outcome run = run_kana({}, lines, out);
    EXPECT_TRUE(run.err == messages + "romify-kana: write error: " + reason + "\n")
        << run.err.size() << " bytes, ending " << run.err.substr(run.err.size() - 200);
    EXPECT_EQ(run.status, 1);
  }
  // With nothing to write, nothing fails.
  const Outcome empty = run_kana({}, "", Stdout::kDevFull);
  EXPECT_EQ(empty.err, "");
  EXPECT_EQ(empty.status, 0);
}

// A message that cannot be written fails the run as a failed write to
// standard output does, but nothing stops: the output is written whole.
TEST(KanaCommandLine, MessagesThatCannotBeWritten) {
  std::string lines;
  std::string kana;
  for (int line = 0; line < 20'000; ++line) {
    lines += line % 3 == 0 ? "R2\n" : "cat\n";
    kana += line % 3 == 0 ? "ル\n" : "キャット\n";
  }
  const Case cases[] = {
      {{}, "R2\n", "ル\n", "", 1},
      {{"R2", "cat"}, "", "ル\nキャット\n", "", 1},
      {{}, lines, kana, "", 1},
      {{"--threads", "1"}, lines, kana, "", 1},
      // With no message to write, nothing fails.
      {{"-q"}, lines, kana, "", 0},
      {{}, "cat\n", "キャット\n", "", 0},
  };
  for (const Case& c : cases) {
    const Outcome run = run_kana(c.args, c.input, Stdout::kCaptured, Stderr::kDevFull);
    EXPECT_TRUE(run.out == c.out) << describe(c.args, c.input.substr(0, 20)) << ": "
                                  << run.out.size() << " bytes";
    EXPECT_EQ(run.status, c.status) << describe(c.args, c.input.substr(0, 20));
  }
}

// Input with long lines and short ones, CR LF, skipped bytes and no line
// end at the end.
std::string mixed_lines() {
  const std::string texts[] = {"cat",
                               "R2-D2",
                               "",
                               "view, vote!",
                               "\x80\xff 7",
                               std::string(70'000, 'b') + "3",
                               std::string(200'000, 'e') + " x",
                               "Mississippi"};
  std::mt19937 random(13);
  std::string input;
  for (int line = 0; line < 3000; ++line) {
    std::size_t text = random() % 5;
    if (line % 7 == 0) text = 7;
    if (line % 500 == 0) text = 5 + line / 500 % 2;  // a long line now and then
    input += texts[text];
    input += random() % 3 == 0 ? "\r\n" : "\n";
  }
  return input + "big apple";
}

// However many threads convert, and on one alone, the output and the
// messages are the same bytes, in either reading.
TEST(KanaCommandLine, SameOutputOnAnyThreads) {
  const std::string input = mixed_lines();
  const std::vector<std::vector<std::string>> option_sets = {
      {}, {"-rp"}, {"--json"}, {"-e", "--no-vu"}, {"-q"}};
  // The classic reading, for every set of options; the loanword reading
  // for a few.
  const auto run = [&](std::vector<std::string> args, bool classic) {
    if (classic) return run_kana(args, input);
    return test_support::run_program(ROMIFY_KANA_BINARY, args, input);
  };
  for (const std::vector<std::string>& options : option_sets) {
    for (const bool classic : {true, false}) {
      if (!classic && options.size() > 1) continue;
      std::vector<std::string> alone = options;
      alone.insert(alone.end(), {"--threads", "1"});
      const Outcome one = run(alone, classic);
      ASSERT_EQ(one.status, 0) << ::testing::PrintToString(options);
      for (const std::vector<std::string>& threads : std::vector<std::vector<std::string>>{
               {"--threads", "2"}, {"--threads=3"}, {"--threads", "64"}, {}}) {
        std::vector<std::string> args = options;
        args.insert(args.end(), threads.begin(), threads.end());
        const Outcome many = run(args, classic);
        EXPECT_TRUE(many.out == one.out) << ::testing::PrintToString(args) << ": "
                                         << many.out.size() << " bytes, not " << one.out.size();
        EXPECT_TRUE(many.err == one.err) << ::testing::PrintToString(args) << ": "
                                         << many.err.size() << " bytes, not " << one.err.size();
        EXPECT_EQ(many.status, 0) << ::testing::PrintToString(args);
      }
    }
  }
}

TEST(KanaCommandLine, ThreadsOption) {
  const std::string invalid = "romify-kana: invalid argument '";
  check_cases({
      {{"--threads", "1", "cat"}, "", "キャット\n"},
      {{"--thr=4"}, "cat\ndog", "キャット\nドグ\n"},
      {{"--threads", "1024"}, "cat\n", "キャット\n"},
      {{"--threads", "0"}, "cat\n", "", invalid + "0' for '--threads'\n" + kUsageHint, 2},
      {{"--threads=-2"}, "cat\n", "", invalid + "-2' for '--threads'\n" + kUsageHint, 2},
      {{"--threads", "+2"}, "cat\n", "", invalid + "+2' for '--threads'\n" + kUsageHint, 2},
      {{"--threads", "1025"}, "cat\n", "", invalid + "1025' for '--threads'\n" + kUsageHint, 2},
      {{"--threads", "two"}, "cat\n", "", invalid + "two' for '--threads'\n" + kUsageHint, 2},
      {{"--threads", ""}, "cat\n", "", invalid + "' for '--threads'\n" + kUsageHint, 2},
      {{"--threads"},
       "cat\n",
       "",
       "romify-kana: option '--threads' requires an argument\n"s + kUsageHint,
       2},
  });
}

// On one CPU, one thread: romify-kana counts the CPUs that it may run on,
// not those of the machine.
TEST(KanaCommandLine, ThreadsForTheCpusItMayUse) {
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  int first = 0;
  while (!CPU_ISSET(first, &mine)) ++first;
  int input[2];
  int errors[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(errors), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(126);
    dup2(input[0], STDIN_FILENO);
    dup2(errors[1], STDERR_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    close(input[1]);
    close(errors[0]);
    execl(ROMIFY_KANA_BINARY, "romify-kana", "--classic", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(errors[1]);
  // Lines enough to start every worker there is room for, the last one with
  // a message that tells when all are converted.
  std::string lines;
  for (int line = 1; line < 100'000; ++line) lines += "the quick brown fox\n";
  lines += "7\n";
  ASSERT_EQ(write(input[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  const std::string last = no_rule("line 100000", 1, "7");
  std::string seen;
  pollfd ready = {errors[0], POLLIN, 0};
  while (seen.find(last) == std::string::npos && poll(&ready, 1, 30'000) == 1) {
    char buffer[4096];
    const ssize_t n = read(errors[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(seen, last);
  const auto tasks =
      std::distance(std::filesystem::directory_iterator("/proc/" + std::to_string(child) + "/task"),
                    std::filesystem::directory_iterator());
  EXPECT_EQ(tasks, 1);
  close(input[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(errors[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// On a terminal each line is written as soon as it is read, while standard
// input is still open.
TEST(KanaCommandLine, TerminalGetsEachLineAtOnce) {
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    close(input[1]);
    execl(ROMIFY_KANA_BINARY, "romify-kana", "--classic", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  ASSERT_EQ(write(input[1], "cat\n", 4), 4);
  std::string seen;
  pollfd ready = {terminal, POLLIN, 0};
  while (seen.find("キャット") == std::string::npos && poll(&ready, 1, 10'000) == 1) {
    char buffer[256];
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_NE(seen.find("キャット"), std::string::npos) << seen;
  close(input[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// On a terminal too, a last line without a line end is converted and ended
// with an LF, and a CR LF line end stays one. The terminal is raw, so that
// the bytes read are the bytes written.
TEST(KanaCommandLine, TerminalGetsALastLineWithoutLineEnd) {
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  termios raw{};
  cfmakeraw(&raw);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, &raw, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    close(input[1]);
    execl(ROMIFY_KANA_BINARY, "romify-kana", "--classic", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  const std::string lines = "cat\r\ndog\nbig apple";
  ASSERT_EQ(write(input[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  close(input[1]);
  // Everything until the program closes the terminal, when a read fails.
  std::string seen;
  pollfd ready = {terminal, POLLIN, 0};
  while (poll(&ready, 1, 10'000) == 1) {
    char buffer[256];
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(terminal);
  EXPECT_EQ(seen, "キャット\r\nドグ\nビガッパル\n");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// While more input is still to come, the lines read so far are converted
// and their messages written: none waits for the input that follows.
TEST(KanaCommandLine, MessagesDoNotWaitForInput) {
  int input[2];
  int errors[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(errors), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    dup2(errors[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(input[1]);
    close(errors[0]);
    execl(ROMIFY_KANA_BINARY, "romify-kana", "--classic", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(errors[1]);
  std::string lines;
  for (int line = 1; line <= 10'000; ++line) lines += line % 2 == 0 ? "R2\n" : "cat\n";
  ASSERT_EQ(write(input[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  const std::string last = no_rule("line 10000", 2, "2");
  std::string seen;
  pollfd ready = {errors[0], POLLIN, 0};
  while (seen.find(last) == std::string::npos && poll(&ready, 1, 10'000) == 1) {
    char buffer[4096];
    const ssize_t n = read(errors[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_NE(seen.find(last), std::string::npos) << seen.size() << " bytes";
  close(input[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(errors[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(KanaCommandLine, ReadError) {
  const std::string err = ::testing::TempDir() + "romify_kana_read_error";
  const std::string command = "'" ROMIFY_KANA_BINARY "' < . 2> '" + err + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream file(err);
  const std::string message((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(message, "romify-kana: read error: Is a directory\n");
}

}  // namespace
}  // namespace romify

namespace romify {
namespace {

// -f reads the lines of each file in turn, after the operands, each file's
// lines numbered from 1 in its messages; - is standard input; a file that
// does not exist, a folder and a file that may not be read all stop the
// run before any output.
TEST(KanaCommandLine, FilesOfLines) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("romify-kana-files-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string first = (folder / "first.txt").string();
  const std::string second = (folder / "second.txt").string();
  std::ofstream(first) << "cat\ndog";
  std::ofstream(second) << "R2\r\n";
  const std::string missing = (folder / "missing.txt").string();
  check_cases({
      {{"-f", first, "--file=" + second, "stop"},
       "",
       "ストップ\nキャット\nドグ\nル\r\n",
       no_rule(second + ": line 1", 2, "2")},
      {{"-f", first, "-f", "-"}, "big\n", "キャット\nドグ\nビグ\n"},
      {{"-f", first, "-f", missing, "cat"},
       "",
       "",
       "romify-kana: " + missing + ": No such file or directory\n",
       2},
      {{"-f", first, "-f", folder.string(), "cat"},
       "",
       "",
       "romify-kana: " + folder.string() + ": Is a directory\n",
       2},
  });
  // Each file is opened in its turn: more files than descriptors may be
  // open at once convert all the same.
  std::string command = "ulimit -n 32 && exec '" ROMIFY_KANA_BINARY "' --classic";
  for (int i = 0; i < 100; ++i) command += " -f '" + first + "'";
  std::FILE* run = popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(run), 0);
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "キャット\nドグ\n";
  EXPECT_EQ(out, expected);
  std::filesystem::remove_all(folder);
}

// Whatever bytes a line holds, the explanation and the JSON are UTF-8: a
// byte that is not is shown as U+FFFD, in both readings.
TEST(KanaCommandLine, ExplanationIsUtf8WhateverTheInput) {
  // Whether `text` is well-formed UTF-8, checked byte by byte.
  const auto well_formed = [](const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      std::size_t length = 1;
      char32_t code = lead;
      if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07U;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0FU;
      } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1FU;
      } else if (lead >= 0x80) {
        return false;
      }
      if (i + length > text.size()) return false;
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        code = code << 6 | (next & 0x3FU);
      }
      const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
      }
      i += length;
    }
    return true;
  };
  std::string hostile = "a \xFF b\xE3\x81 c\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 caf\xC3\n";
  std::mt19937 random(24);
  for (int i = 0; i < 400; ++i) {
    const auto byte = static_cast<char>(random() % 256);
    hostile += byte == '\n' ? ' ' : byte;
  }
  hostile += '\n';
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-e"}, {"-e", "-p", "-r"}, {"--json"}, {"--classic", "-e"}}) {
    std::vector<std::string> quiet = args;
    quiet.push_back("-q");
    const Outcome run = test_support::run_program(ROMIFY_KANA_BINARY, quiet, hostile);
    EXPECT_EQ(run.status, 0) << ::testing::PrintToString(args);
    EXPECT_TRUE(well_formed(run.out)) << ::testing::PrintToString(args) << run.out;
  }
  const Outcome explained = test_support::run_program(ROMIFY_KANA_BINARY, {"-e", "-q"}, "\xFF\n");
  EXPECT_EQ(explained.out, "\uFFFD\n  '\uFFFD'  other  text  -  \uFFFD\n");
}

// With --line-buffered each line goes out as soon as it is converted, into
// a pipe too: romify-kana serves as a coprocess, answering a line before
// the next is written.
TEST(KanaCommandLine, LineBufferedAnswersEachLine) {
  int input[2];
  int output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(input[1]);
    close(output[0]);
    execl(ROMIFY_KANA_BINARY, "romify-kana", "--line-buffered", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  for (const auto& [line, answer] : {std::pair<std::string, std::string>{"cat\n", "キャット\n"},
                                     {"computer\n", "コンピューター\n"}}) {
    ASSERT_EQ(write(input[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    std::string seen;
    pollfd ready = {output[0], POLLIN, 0};
    while (seen.size() < answer.size() && poll(&ready, 1, 10'000) == 1) {
      char buffer[256];
      const ssize_t n = read(output[0], buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(seen, answer) << "while the input stays open";
  }
  close(input[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(output[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace romify
