// The pronunciation model measured on the dictionary's held-out words, with
// the model trained without them (benchmarks/pronunciation-model builds it
// with that model's data): word accuracy and phoneme error rate, with and
// without stress, beside the letter-to-sound rules on the same words; the
// katakana of each against the katakana of the word's own entry; time per
// word, at each beam width given.
//   pronunciation_model HELD_OUT_WORDS [BEAM...]
// HELD_OUT_WORDS: lines of a word, a tab and its pronunciation
// (scripts/train-pronunciation-model --list-holdout).

#include "loanword/internal/pronunciation_model.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/arpabet.h"
#include "loanword/loanword_kana.h"
#include "loanword/pronunciation_model.h"
#include "loanword/rule_pronunciation.h"
#include "loanword/spelling_alignment.h"

namespace romify::loanword::internal {
extern const PronunciationModelData kHoldoutPronunciationModel;
}

namespace {

using romify::lexicon::Phoneme;
using romify::lexicon::Pronunciation;
using romify::loanword::AlignedPhoneme;
using romify::loanword::AlignedPronunciation;

template <typename T, typename Same>
std::size_t edit_distance(const std::vector<T>& a, const std::vector<T>& b, Same same) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] =
          std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool same_phoneme(const Phoneme& a, const Phoneme& b) { return a == b; }
bool same_phone(const Phoneme& a, const Phoneme& b) { return a.phone == b.phone; }

std::vector<char32_t> code_points(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    char32_t value = 0;
    for (std::size_t k = 0; k < length && i + k < s.size(); ++k) {
      value = (value << 8) | static_cast<unsigned char>(s[i + k]);
    }
    out.push_back(value);
    i += length;
  }
  return out;
}

// 1 - the edit distance over the longer length, in characters.
double similarity(std::string_view a, std::string_view b) {
  const std::vector<char32_t> x = code_points(a);
  const std::vector<char32_t> y = code_points(b);
  if (x.empty() && y.empty()) return 1;
  const std::size_t d = edit_distance(x, y, [](char32_t p, char32_t q) { return p == q; });
  return 1 - static_cast<double>(d) / static_cast<double>(std::max(x.size(), y.size()));
}

Pronunciation phonemes_of(const AlignedPronunciation& aligned) {
  Pronunciation p;
  for (const AlignedPhoneme& a : aligned) p.push_back(a.phoneme);
  return p;
}

struct Tally {
  std::size_t words = 0, right = 0, right_phones = 0, errors = 0, phone_errors = 0, phonemes = 0;
  double kana = 0;
  std::size_t kana_right = 0;

  void add(const Pronunciation& guess, const Pronunciation& truth) {
    ++words;
    right += guess == truth ? 1 : 0;
    right_phones += edit_distance(guess, truth, same_phone) == 0 && guess.size() == truth.size();
    errors += edit_distance(guess, truth, same_phoneme);
    phone_errors += edit_distance(guess, truth, same_phone);
    phonemes += truth.size();
  }
  void add_kana(std::string_view guess, std::string_view truth) {
    kana += similarity(guess, truth);
    kana_right += guess == truth ? 1 : 0;
  }
  double share(std::size_t n) const {
    return 100.0 * static_cast<double>(n) / static_cast<double>(words);
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace romify;
  if (argc < 2) {
    std::fprintf(stderr, "usage: pronunciation_model HELD_OUT_WORDS [BEAM...]\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<std::string> words;
  std::vector<Pronunciation> truths;
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    Pronunciation p;
    if (tab == std::string::npos || !lexicon::parse_arpabet(line.substr(tab + 1), p)) continue;
    words.push_back(line.substr(0, tab));
    truths.push_back(p);
  }
  std::vector<int> beams;
  for (int i = 2; i < argc; ++i) beams.push_back(std::atoi(argv[i]));
  if (beams.empty()) beams.push_back(loanword::kPronunciationModelBeam);
  std::vector<std::string> true_kana(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    loanword::append_katakana(words[i], loanword::align_spelling(words[i], truths[i]), {},
                              true_kana[i]);
  }
  std::printf("%zu held-out words\n", words.size());
  {
    Tally rules;
    const auto start = std::chrono::steady_clock::now();
    std::vector<AlignedPronunciation> read(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) read[i] = loanword::rule_pronunciation(words[i]);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    for (std::size_t i = 0; i < words.size(); ++i) {
      rules.add(phonemes_of(read[i]), truths[i]);
      std::string kana;
      loanword::append_katakana(words[i], read[i], {}, kana);
      rules.add_kana(kana, true_kana[i]);
    }
    std::printf(
        "rules: words right %.1f%% (without stress), phoneme errors %.1f%% (without stress); "
        "katakana right %.1f%%, similarity %.3f; %.2f us a word\n",
        rules.share(rules.right_phones),
        100.0 * static_cast<double>(rules.phone_errors) / static_cast<double>(rules.phonemes),
        rules.share(rules.kana_right), rules.kana / static_cast<double>(rules.words),
        took.count() / static_cast<double>(words.size()));
  }
  for (const int beam : beams) {
    Tally model;
    Tally realigned;
    std::vector<AlignedPronunciation> read(words.size());
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < words.size(); ++i) {
      loanword::model_pronunciation(words[i], loanword::internal::kHoldoutPronunciationModel, beam,
                                    read[i]);
    }
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const Pronunciation p = phonemes_of(read[i]);
      model.add(p, truths[i]);
      std::string kana;
      loanword::append_katakana(words[i], read[i], {}, kana);
      model.add_kana(kana, true_kana[i]);
      std::string again;
      loanword::append_katakana(words[i], loanword::align_spelling(words[i], p), {}, again);
      realigned.add_kana(again, true_kana[i]);
    }
    const auto words_count = static_cast<double>(model.words);
    std::printf(
        "model, beam %d: words right %.1f%%, %.1f%% without stress; phoneme errors %.1f%%, "
        "%.1f%% without stress; katakana by the model's alignment right %.1f%%, similarity "
        "%.3f; by align_spelling() right %.1f%%, similarity %.3f; %.2f us a word\n",
        beam, model.share(model.right), model.share(model.right_phones),
        100.0 * static_cast<double>(model.errors) / static_cast<double>(model.phonemes),
        100.0 * static_cast<double>(model.phone_errors) / static_cast<double>(model.phonemes),
        model.share(model.kana_right), model.kana / words_count,
        100.0 * static_cast<double>(realigned.kana_right) / words_count,
        realigned.kana / words_count, took.count() / words_count);
  }
  return 0;
}
