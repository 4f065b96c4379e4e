#include "kana_cli/loanword_formats.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "batch/output.h"

namespace romify::kana_cli {

using batch::Output;

namespace {

// What write_loanword_text() writes for `text`: the lines, then after them
// the messages.
std::string written(std::string_view text, const Settings& settings) {
  const int out_fd = memfd_create("out", 0);
  const int err_fd = memfd_create("err", 0);
  {
    Output out(out_fd, false);
    Output err(err_fd, false);
    write_loanword_text(out, err, text, {"line", 1}, "\n", settings);
    out.flush();
    err.flush();
  }
  std::string all;
  for (const int fd : {out_fd, err_fd}) {
    std::string part(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
    EXPECT_EQ(pread(fd, part.data(), part.size(), 0), static_cast<ssize_t>(part.size()));
    all += part;
    close(fd);
  }
  return all;
}

// A short line is read once into a record that every part of its output
// reads; a long one again for each part. Forced to the other, each gives
// the same bytes, in every mode.
TEST(LoanwordFormats, ReadOnceAsReadAgain) {
  const std::vector<std::string> texts = {
      "",
      "cat, dog",
      "The quick brown fox, 42 jumps over 3.14 lazy dogs!",
      "café \xFF Mississippi \xE3\x81 ー、ンー。 FBI's iPhone 1st",
      "  \tleading and trailing white space \t ",
      "東京 tokyo ビッグ apple; R2-D2: \"quoted\" \xF0\x9F\x98\x80 emoji",
  };
  struct Mode {
    bool phonemes, romaji, json, explain;
  };
  const Mode modes[] = {{true, false, false, false}, {false, true, false, false},
                        {false, false, true, false}, {false, false, false, true},
                        {true, true, true, true},    {true, true, false, true}};
  for (const std::string& text : texts) {
    for (const Mode& mode : modes) {
      Settings settings;
      settings.phonemes = mode.phonemes;
      settings.romaji = mode.romaji;
      settings.json = mode.json;
      settings.explain = mode.explain;
      const std::string once = written(text, settings);
      settings.read_once_bytes = 0;
      EXPECT_EQ(once, written(text, settings))
          << text << " " << mode.phonemes << mode.romaji << mode.json << mode.explain;
    }
  }
}

// -e and --json name the conventions that a word read from phonemes
// followed, in the order of their table (doc/loanwords.md: the k of cad is
// kya's, and its final d doubles after a short vowel); a word of the
// loanword table and white space name none, and the other modes none at all.
TEST(LoanwordFormats, Conventions) {
  Settings settings;
  settings.explain = true;
  EXPECT_EQ(written("cad coffee", settings),
            "キャッド コーヒー\n"
            "  'cad'     word   dictionary  K AE1 D  キャッド\n"
            "            conventions: kya, final-stop\n"
            "  '␣'       space  text        -\n"
            "  'coffee'  word   loanword    -        コーヒー\n");
  settings.explain = false;
  settings.json = true;
  EXPECT_EQ(written("cad coffee", settings),
            "{\"text\":\"cad coffee\",\"katakana\":\"キャッド コーヒー\",\"tokens\":["
            "{\"begin\":0,\"end\":3,\"kind\":\"word\",\"source\":\"dictionary\","
            "\"phonemes\":\"K AE1 "
            "D\",\"katakana\":\"キャッド\",\"conventions\":[\"kya\",\"final-stop\"]},"
            "{\"begin\":3,\"end\":4,\"kind\":\"space\",\"source\":\"text\",\"phonemes\":\"\","
            "\"katakana\":\"\"},"
            "{\"begin\":4,\"end\":10,\"kind\":\"word\",\"source\":\"loanword\",\"phonemes\":\"\","
            "\"katakana\":\"コーヒー\"}],\"invalid\":[]}\n");
  settings.json = false;
  settings.phonemes = true;
  settings.romaji = true;
  EXPECT_EQ(written("cad coffee", settings), "K AE1 D | -\tkyaddo kōhī\tキャッド コーヒー\n");
}

}  // namespace
}  // namespace romify::kana_cli
