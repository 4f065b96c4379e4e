#include "kana_cli/command_line.h"

#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_conversion.h"
#include "batch/line_reader.h"
#include "batch/output.h"
#include "kana_cli/line_formats.h"
#include "kana_cli/settings.h"
#include "render/messages.h"

namespace romify::kana_cli {

using batch::BatchEnd;
using batch::BatchLimits;
using batch::LineReader;
using batch::Output;
using render::write_out_of_memory;

namespace {

constexpr char kProgram[] = "romify-kana";

constexpr char kHelpText[] =
    "Usage: romify-kana [OPTION]... [TEXT]...\n"
    "Write each English TEXT in katakana, as Japanese writes it, one line for each\n"
    "TEXT; with no TEXT, one line for each line of standard input.\n"
    "\n"
    "Each word is read on its own: from the lexicons given, a table of loanwords,\n"
    "the CMU Pronouncing Dictionary (through its base form for plurals and -ed,\n"
    "-ing, -er, -est, -ly), or else by a model of pronunciation trained on it;\n"
    "acronyms by their letters, numbers as English number words. Japanese and\n"
    "other text is kept as it is.\n"
    "\n"
    "  -p, --phonemes        write the phonemes first, then a tab\n"
    "  -r, --romaji          write the romaji, then a tab, before the katakana\n"
    "      --romaji-long=STYLE  long vowels in the romaji: macron (\u0101, the\n"
    "                          default), caret (\u00E2) or doubled (aa)\n"
    "      --json            write each line as a JSON object with the text, the\n"
    "                          reading and every token\n"
    "  -e, --explain         after each line, show where each word's reading came from\n"
    "  -q, --quiet           do not report bytes that are not read\n"
    "      --separator=TEXT  write TEXT between words (default: a space)\n"
    "      --ascii-punctuation  keep , . ! ? : ; ( ) [ ] \" ' rather than "
    "\u3001\u3002\uFF01\uFF1F\uFF1A\uFF1B\n"
    "                          \uFF08\uFF09\uFF3B\uFF3D\u300C\u300D\u300E\u300F\n"
    "      --read-addresses  read URLs, e-mail addresses, file paths and dotted names\n"
    "                          out (\u30C9\u30C3\u30C8 \u30B9\u30E9\u30C3\u30B7\u30E5 ...), "
    "rather than keep them\n"
    "      --vu              write v with \u30F4 (\u30F4\u30A1 \u30F4\u30A3 ...), not the \u30D0 "
    "row\n"
    "      --lexicon=FILE    read words from FILE first: lines of WORD, a tab and its\n"
    "                          katakana; # starts a comment; may be repeated\n"
    "      --classic         the classic reading: the spelling rules' phonemes, their\n"
    "                          romaji and its katakana, for every text\n"
    "      --no-vu           with --classic, write v with the \u30D0 row (\u30D0 \u30D3 \u30D6\n"
    "                          \u30D9 \u30DC), not with \u30F4\n"
    "      --threads=N       convert standard input on N threads, when the output\n"
    "                          is no terminal (1: on one, line after line); by\n"
    "                          default one for each CPU that romify-kana may use,\n"
    "                          up to 16\n"
    "  -f, --file=FILE       read lines from FILE (- for standard input), after the\n"
    "                          TEXTs; may be repeated\n"
    "      --line-buffered   write each line as soon as it is converted, into a\n"
    "                          pipe too\n"
    "  -h, --help            display this help and exit\n"
    "  -V, --version         output version information and exit\n"
    "\n"
    "In the classic reading only the ASCII letters are read. A space ends a word;\n"
    ". , ? ! each give a space but end no word for the rules (\"make\" gives\n"
    "\u30E1\u30FC\u30C3\u30AF, \"make,\" \u30E1\u30FC\u30B1); hyphens and apostrophes are "
    "dropped;\n"
    "any other byte is skipped and reported on standard error with where it was.\n"
    "A line read with a CR LF line end is written with one.\n"
    "\n"
    "Exit status: 0 when all was written, 1 on a read or write error or when\n"
    "memory ran out, 2 on a usage error or a bad lexicon.\n";

constexpr char kVersionText[] = "romify-kana (romify) " ROMIFY_VERSION "\n";

constexpr option kLongOptions[] = {
    {"phonemes", no_argument, nullptr, 'p'},
    {"romaji", no_argument, nullptr, 'r'},
    {"json", no_argument, nullptr, 'j'},
    {"explain", no_argument, nullptr, 'e'},
    {"quiet", no_argument, nullptr, 'q'},
    {"no-vu", no_argument, nullptr, 'b'},
    {"vu", no_argument, nullptr, 'u'},
    {"classic", no_argument, nullptr, 'c'},
    {"separator", required_argument, nullptr, 's'},
    {"ascii-punctuation", no_argument, nullptr, 'a'},
    {"read-addresses", no_argument, nullptr, 'R'},
    {"lexicon", required_argument, nullptr, 'l'},
    {"romaji-long", required_argument, nullptr, 'L'},
    {"threads", required_argument, nullptr, 't'},
    {"file", required_argument, nullptr, 'f'},
    {"line-buffered", no_argument, nullptr, 'B'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
// The options with no letter: their results ('j', 'b', 'u', 'c', 's', 'a',
// 'R', 'l', 'L', 't') stand in the long table only.
constexpr char kShortOptions[] = "preqf:hV";

enum class Parse { kConvert, kHelp, kVersion, kBadOption, kBadLexicon, kOutOfMemory };

// The most threads that --threads takes.
constexpr unsigned kMostThreads = 1024;

// The number of --threads, 1 to kMostThreads in decimal digits; 0 for
// anything else.
unsigned parse_threads(std::string_view text) {
  unsigned threads = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, threads);
  if (text.empty() || text[0] == '+' || error != std::errc() || stop != end) return 0;
  return threads <= kMostThreads ? threads : 0;
}

// Adds the lexicon file `path`; a message where it is malformed, cannot be
// read or does not fit in memory.
Parse add_lexicon(const char* path, lexicon::UserLexicon& lexicon) {
  std::string error;
  try {
    if (lexicon.add_file(path, error)) return Parse::kConvert;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: %s: memory exhausted\n", kProgram, path);
    return Parse::kOutOfMemory;
  }
  std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
  return Parse::kBadLexicon;
}

// Acts on the options in the order they stand, up to the first help or
// version request or bad option, which ends the parse.
Parse parse_options(int argc, char** argv, Settings& settings, lexicon::UserLexicon& lexicon) {
  for (;;) {
    switch (getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) {
      case -1:
        return Parse::kConvert;
      case 'p':
        settings.phonemes = true;
        break;
      case 'r':
        settings.romaji = true;
        break;
      case 'j':
        settings.json = true;
        break;
      case 'e':
        settings.explain = true;
        break;
      case 'q':
        settings.quiet = true;
        break;
      case 'b':
        settings.katakana.vu_as_bu = true;
        break;
      case 'u':
        settings.loanword.vu = true;
        break;
      case 'c':
        settings.classic = true;
        break;
      case 's':
        settings.loanword.separator = optarg;
        break;
      case 'a':
        settings.loanword.ascii_punctuation = true;
        break;
      case 'R':
        settings.loanword.read_addresses = true;
        break;
      case 'l':
        if (const Parse parse = add_lexicon(optarg, lexicon); parse != Parse::kConvert) {
          return parse;
        }
        settings.loanword.lexicon = &lexicon;
        break;
      case 'L':
        if (!kana::parse_long_vowel_style(optarg, settings.romaji_long)) {
          std::fprintf(stderr, "%s: invalid argument '%s' for '--romaji-long'\n", kProgram, optarg);
          std::fprintf(stderr, "Valid arguments are: 'macron', 'caret', 'doubled'.\n");
          return Parse::kBadOption;
        }
        break;
      case 't':
        settings.threads = parse_threads(optarg);
        if (settings.threads == 0) {
          std::fprintf(stderr, "%s: invalid argument '%s' for '--threads'\n", kProgram, optarg);
          return Parse::kBadOption;
        }
        break;
      case 'f':
        settings.files.emplace_back(optarg);
        break;
      case 'B':
        settings.line_buffered = true;
        break;
      case 'h':
        return Parse::kHelp;
      case 'V':
        return Parse::kVersion;
      default:
        return Parse::kBadOption;
    }
  }
}

// Converts the texts of one run and writes their lines.
class Converter {
 public:
  explicit Converter(const Settings& settings)
      : settings_(settings),
        line_by_line_(settings.line_buffered || isatty(STDOUT_FILENO) == 1),
        out_(STDOUT_FILENO, line_by_line_),
        err_(STDERR_FILENO, false) {}

  // One text, its messages and its lines. The messages are written out at
  // once, so that on a terminal they come before the text's line. False,
  // after the message, if memory ran out.
  bool convert_text(std::string_view text, Place place, std::string_view line_end) {
    try {
      write_text(out_, err_, text, place, line_end, settings_);
    } catch (const std::bad_alloc&) {
      out_.flush();  // the lines before, then the message
      write_out_of_memory(err_, place);
      err_.flush();
      return false;
    }
    return true;
  }

  // Each line gives a line: a CR LF line end stays one, and any other line,
  // the last one without a line end too, ends with an LF. On a terminal
  // each line is converted and written, here, as soon as it is read;
  // otherwise on several threads, many lines at once. False, after the
  // message, if memory ran out.
  bool convert_lines(LineReader& reader, const char* place_kind = "line") {
    BatchLimits limits;
    limits.threads = line_by_line_ ? 1 : settings_.threads;
    limits.place_kind = place_kind;
    return convert_in_batches(reader, settings_, out_, err_, limits) == BatchEnd::kDone;
  }

  bool write_failed() const { return out_.failed(); }

  // Writes out what is pending; false, after the message, when standard
  // output could not be written, and false when a message could not be.
  bool finish() {
    const bool messages_written = err_.flush();
    if (!out_.flush()) {
      report_error("write error", out_.error());
      return false;
    }
    return messages_written;
  }

  void report_error(const char* what, int error) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, what, std::strerror(error));
  }

 private:
  const Settings& settings_;
  bool line_by_line_;  // a terminal, or --line-buffered: each line out at once
  Output out_;
  Output err_;
};

bool convert_operands(Converter& converter, char** operands, int count) {
  bool converted = true;
  for (int i = 0; i < count && converted && !converter.write_failed(); ++i) {
    converted =
        converter.convert_text(operands[i], {"argument", static_cast<std::size_t>(i) + 1}, "\n");
  }
  return converted;
}

// The lines of one input, `name` for the messages of a read error.
bool convert_input(Converter& converter, int fd, const char* name, const char* place_kind) {
  LineReader reader(fd);
  if (!converter.convert_lines(reader, place_kind)) return false;
  if (reader.error() == 0) return true;
  converter.finish();
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, name, std::strerror(reader.error()));
  return false;
}

// Checks before any output that each file of -f can be read: that it
// exists, is no directory and may be read ("-" is standard input). Each is
// opened only when its turn comes, so that any number of them needs one
// descriptor, and a FIFO is not opened before its turn.
bool check_files(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (name == "-") continue;
    struct stat status {};
    int error = 0;
    if (::stat(name.c_str(), &status) != 0 ||
        (!S_ISDIR(status.st_mode) && ::faccessat(AT_FDCWD, name.c_str(), R_OK, AT_EACCESS) != 0)) {
      error = errno;
    } else if (S_ISDIR(status.st_mode)) {
      error = EISDIR;
    }
    if (error != 0) {
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, name.c_str(), std::strerror(error));
      return false;
    }
  }
  return true;
}

// The lines of the file of -f named `name`, opened now: false, after the
// message, where it cannot be opened or read.
bool convert_file(Converter& converter, const std::string& name) {
  if (name == "-") return convert_input(converter, STDIN_FILENO, "read error", "line");
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    converter.finish();
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, name.c_str(), std::strerror(errno));
    return false;
  }
  const std::string place_kind = name + ": line";
  const bool converted = convert_input(converter, fd, name.c_str(), place_kind.c_str());
  ::close(fd);
  return converted;
}

// Help and version texts are the whole output of their run.
int answer(std::string_view text) {
  Output out(STDOUT_FILENO, false);
  out.write(text);
  if (out.flush()) return 0;
  std::fprintf(stderr, "%s: write error: %s\n", kProgram, std::strerror(out.error()));
  return 1;
}

// The run, after the options; memory that runs out before or between the
// texts ends it with a message.
int convert(const Settings& settings, int argc, char** argv) {
  try {
    if (!check_files(settings.files)) return 2;
    Converter converter(settings);
    bool converted = convert_operands(converter, argv + optind, argc - optind);
    if (settings.files.empty() && optind == argc) {
      converted = converted && convert_input(converter, STDIN_FILENO, "read error", "line");
    }
    for (const std::string& name : settings.files) {
      if (!converted || converter.write_failed()) break;
      converted = convert_file(converter, name);
    }
    return converter.finish() && converted ? 0 : 1;
  } catch (const std::bad_alloc&) {
    constexpr std::string_view kMessage = "romify-kana: memory exhausted\n";
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, kMessage.data(), kMessage.size());
    return 1;
  }
}

}  // namespace

int run(int argc, char** argv) {
  // The option parser names the program by argv[0] in its messages.
  char program[] = "romify-kana";
  if (argc > 0) argv[0] = program;
  Settings settings;
  lexicon::UserLexicon lexicon;
  switch (parse_options(argc, argv, settings, lexicon)) {
    case Parse::kHelp:
      return answer(kHelpText);
    case Parse::kVersion:
      return answer(kVersionText);
    case Parse::kBadOption:
      std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
      return 2;
    case Parse::kBadLexicon:
      return 2;
    case Parse::kOutOfMemory:
      return 1;
    case Parse::kConvert:
      break;
  }
  return convert(settings, argc, argv);
}

}  // namespace romify::kana_cli
