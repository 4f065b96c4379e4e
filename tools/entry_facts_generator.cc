// Writes loanword/internal/entry_facts_data.cc: for each entry of the
// pronouncing dictionary compiled into this program, whether its vowels
// align in order and where it splits as a compound, as the functions that
// the reading calls work them out (loanword/internal/entry_facts.h). It
// calls only those functions, never the facts compiled into itself, so it
// writes the same whatever they are.
//
//   romify_entry_facts --sources SHA256 > loanword/internal/entry_facts_data.cc
//   romify_entry_facts --check loanword/internal/entry_facts_data.cc
//
// The file records SHA256, the hash of the sources the facts are worked
// out from (tools/entry_facts_sources.cmake), which the build checks.
// --check compares what it would write, with the hash the file records,
// with the file, and exits 1 when they differ. scripts/generate-entry-facts
// builds it and writes the file; after the dictionary's data is generated
// anew, this runs after it, in a build with the new data.
#include <bit>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/pronouncing_dictionary.h"
#include "loanword/compound_words.h"
#include "loanword/spelling_alignment.h"

namespace romify::loanword::internal {

using lexicon::DictionaryEntry;
using lexicon::Pronunciation;

namespace {

struct Facts {
  std::vector<std::uint64_t> in_order;
  std::vector<std::uint64_t> compound;
  std::vector<std::uint32_t> compounds_before;
  std::vector<std::uint8_t> split_at;
};

bool same_alignment(const AlignedPronunciation& a, const AlignedPronunciation& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].phoneme != b[i].phoneme || a[i].begin != b[i].begin || a[i].end != b[i].end) {
      return false;
    }
  }
  return true;
}

Facts work_out_facts() {
  Facts facts;
  const std::size_t words = (lexicon::pronouncing_dictionary_size() + 63) / 64;
  facts.in_order.assign(words, 0);
  facts.compound.assign(words, 0);
  Pronunciation pronunciation;
  Pronunciation left;
  Pronunciation right;
  AlignedPronunciation searched;
  AlignedPronunciation in_order;
  std::size_t entry = 0;
  lexicon::for_each_dictionary_entry([&](std::string_view word, const DictionaryEntry& found) {
    lexicon::read_entry_pronunciation(found, pronunciation);
    align_spelling(word, pronunciation, searched);
    align_spelling_in_order(word, pronunciation, in_order);
    if (same_alignment(searched, in_order))
      facts.in_order[entry / 64] |= std::uint64_t{1} << (entry % 64);
    if (const std::size_t at = compound_split(word, &pronunciation, left, right); at != 0) {
      facts.compound[entry / 64] |= std::uint64_t{1} << (entry % 64);
      facts.split_at.push_back(static_cast<std::uint8_t>(at));
    }
    ++entry;
  });
  std::uint32_t before = 0;
  for (const std::uint64_t bits : facts.compound) {
    facts.compounds_before.push_back(before);
    before += static_cast<std::uint32_t>(std::popcount(bits));
  }
  return facts;
}

// An array of the data, `per_line` numbers a line, the bit sets in hex.
template <typename Number>
void write_array(std::ostream& out, std::string_view type, std::string_view name,
                 const std::vector<Number>& numbers, std::size_t per_line, bool hex) {
  out << "constexpr " << type << ' ' << name << '[' << numbers.size() << "] = {\n";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i % per_line == 0) out << "   ";
    out << ' ';
    if (hex) {
      out << "0x" << std::hex << std::setw(2 * sizeof(Number)) << std::setfill('0')
          << std::uint64_t{numbers[i]} << std::dec;
    } else {
      out << std::uint64_t{numbers[i]};
    }
    out << ',';
    if (i % per_line == per_line - 1 || i + 1 == numbers.size()) out << '\n';
  }
  out << "};\n\n";
}

std::string facts_source(const Facts& facts, std::string_view sources_hash) {
  std::size_t aligned = 0;
  for (const std::uint64_t bits : facts.in_order)
    aligned += static_cast<std::size_t>(std::popcount(bits));
  std::ostringstream out;
  out << "// clang-format off\n"
         "// What the reading works out for each entry of the pronouncing dictionary,\n"
         "// worked out ahead (loanword/internal/entry_facts.h): written by\n"
         "// romify_entry_facts (tools/entry_facts_generator.cc); do not edit.\n"
         "//\n"
      << "// " << lexicon::pronouncing_dictionary_size() << " entries: " << aligned
      << " align in order, " << facts.split_at.size() << " split as compounds.\n"
      << "// The SHA-256 of the sources they were worked out from\n"
         "// (tools/entry_facts_sources.cmake), which the build checks:\n"
      << "// Sources: " << sources_hash << "\n"
      << "#include \"loanword/internal/entry_facts.h\"\n\n"
         "namespace romify::loanword::internal {\n"
         "namespace {\n\n";
  write_array(out, "std::uint64_t", "kInOrder", facts.in_order, 4, true);
  write_array(out, "std::uint64_t", "kCompound", facts.compound, 4, true);
  write_array(out, "std::uint32_t", "kCompoundsBefore", facts.compounds_before, 8, false);
  write_array(out, "std::uint8_t", "kSplitAt", facts.split_at, 16, false);
  out << "}  // namespace\n\n"
         "const EntryFactsData kEntryFacts = {\n"
      << "    " << lexicon::pronouncing_dictionary_size() << ",\n"
      << "    kInOrder,\n"
         "    kCompound,\n"
         "    kCompoundsBefore,\n"
         "    kSplitAt,\n"
         "};\n\n"
         "}  // namespace romify::loanword::internal\n";
  return out.str();
}

// The hash that the facts in `text` record, or empty.
std::string recorded_hash(const std::string& text) {
  constexpr std::string_view kMark = "\n// Sources: ";
  const std::size_t at = text.find(kMark);
  if (at == std::string::npos) return {};
  const std::size_t begin = at + kMark.size();
  return text.substr(begin, text.find('\n', begin) - begin);
}

}  // namespace
}  // namespace romify::loanword::internal

int main(int argc, char** argv) {
  using romify::loanword::internal::facts_source;
  using romify::loanword::internal::recorded_hash;
  using romify::loanword::internal::work_out_facts;
  const std::string_view option = argc == 3 ? argv[1] : "";
  if (option == "--sources") {
    std::cout << facts_source(work_out_facts(), argv[2]);
    return std::cout.flush() ? 0 : 1;
  }
  if (option == "--check") {
    // The facts, whatever sources they record: the build checks those.
    std::ifstream file(argv[2], std::ios::binary);
    std::ostringstream held;
    held << file.rdbuf();
    if (!file || held.str() != facts_source(work_out_facts(), recorded_hash(held.str()))) {
      std::cerr << "romify_entry_facts: " << argv[2]
                << " is not what the reading works out; run scripts/generate-entry-facts\n";
      return 1;
    }
    std::cout << argv[2] << " is what the reading works out\n";
    return 0;
  }
  std::cerr << "usage: romify_entry_facts --sources SHA256 | --check FILE\n";
  return 2;
}
