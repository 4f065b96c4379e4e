#include "cli/command_line.h"

#include <getopt.h>

#include <array>
#include <string>

#include "cli/output.h"
#include "letter_to_sound/rule_matcher.h"
#include "romaji/romaji_assembly.h"
#include "romaji/syllable_mapping.h"

namespace romify::cli {

bool show_phonemes = false;

namespace {

constexpr char kHelpText[] = "romify v" ROMIFY_VERSION
                             " - English read aloud in romaji, by the romify developers\n"
                             "Usage: romify <english>\n"
                             "Transforms the english text to romaji.\n"
                             " --help, -h     This help\n"
                             " --version, -V  Displays version information\n"
                             " --phonemes, -p Shows the phonemestring\n"
                             "\n";

constexpr char kVersionText[] = ROMIFY_VERSION "\n";

enum class Action { kHelp, kVersion, kPhonemes };

struct OptionEntry {
  const char* name;
  char letter;
  Action action;
};

// The options; an entry's position is the long index that the parser reports.
constexpr OptionEntry kOptions[] = {
    {"help", 'h', Action::kHelp},
    {"version", 'V', Action::kVersion},
    {"phonemes", 'p', Action::kPhonemes},
};

// The letters of kOptions for the parser, "hVp"; none takes an argument.
constexpr std::array<char, std::size(kOptions) + 1> short_options() {
  std::array<char, std::size(kOptions) + 1> letters{};
  for (std::size_t i = 0; i < std::size(kOptions); ++i) letters[i] = kOptions[i].letter;
  return letters;
}
constexpr auto kShortOptions = short_options();

// kOptions for the parser, closed by an entry without a name. Each entry comes
// back as the result 0 with its long index.
constexpr std::array<option, std::size(kOptions) + 1> long_options() {
  std::array<option, std::size(kOptions) + 1> table{};
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    table[i] = {kOptions[i].name, no_argument, nullptr, 0};
  }
  table[std::size(kOptions)] = {nullptr, 0, nullptr, 0};
  return table;
}
constexpr auto kLongOptions = long_options();

// The entry that a parser result stands for; nullptr for its error result.
const OptionEntry* find_option(int result, int long_index) {
  if (result == 0) {
    const bool known =
        long_index >= 0 && static_cast<std::size_t>(long_index) < std::size(kOptions);
    return known ? &kOptions[long_index] : nullptr;
  }
  for (const OptionEntry& entry : kOptions) {
    if (entry.letter == result) return &entry;
  }
  return nullptr;
}

// Writes a text that ends the run, and returns the exit status.
int answer(std::string_view text) { return write_text(text) && finish_output() ? 0 : 1; }

}  // namespace

bool process_argument(std::string_view text) {
  const std::string phonemes = english_to_phonemes(text);
  if (show_phonemes && !write_line(phonemes)) return false;
  const std::string syllables = phonemes_to_syllables(phonemes);
  return write_line(syllables_to_romaji(syllables));
}

// Options act in the order in which they stand: the first help or version
// request ends the run before any later word is looked at. Options that the
// parser refuses it has reported itself; they are ignored.
int run(int argc, char** argv) {
  for (;;) {
    int long_index = 0;
    const int result =
        getopt_long(argc, argv, kShortOptions.data(), kLongOptions.data(), &long_index);
    if (result == -1) break;
    const OptionEntry* entry = find_option(result, long_index);
    if (entry == nullptr) continue;
    switch (entry->action) {
      case Action::kHelp:
        return answer(kHelpText);
      case Action::kVersion:
        return answer(kVersionText);
      case Action::kPhonemes:
        show_phonemes = true;
        break;
    }
  }
  for (int i = optind; i < argc; ++i) {
    if (!process_argument(argv[i])) return 1;
  }
  return finish_output() ? 0 : 1;
}

}  // namespace romify::cli
