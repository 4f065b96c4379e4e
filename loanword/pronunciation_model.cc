#include "loanword/pronunciation_model.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lexicon/arpabet.h"
#include "loanword/internal/pronunciation_model.h"

namespace romify::loanword {

using internal::Graphone;
using internal::kPronunciationModelMaxOrder;
using internal::PronunciationModelData;
using internal::PronunciationModelOrder;
using lexicon::Phone;
using lexicon::Phoneme;
using lexicon::Stress;

namespace {

constexpr std::size_t kLongestWord = 64;
constexpr std::uint16_t kBoundary = 0;
constexpr int kNoLetter = -1;

// A letter's code in the graphones' letter keys: a-z 0-25, the apostrophe 26.
constexpr int letter_code(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return c == '\'' ? 26 : kNoLetter;
}

// A hypothesis: the graphones so far, by the last one and the hypothesis
// before it, and the history the model holds of them: context[k] is the
// node of the last k + 1 graphones in order k + 1, for k < depth.
struct Hypothesis {
  float score = 0;  // log10 of the probability of the graphones so far
  std::int32_t parent = -1;
  std::uint16_t graphone = kBoundary;
  std::uint8_t depth = 0;
  std::array<std::uint32_t, kPronunciationModelMaxOrder - 1> context{};

  // The history's longest node names it whole.
  std::uint64_t state() const {
    return (static_cast<std::uint64_t>(depth) << 32) | context[depth - 1];
  }
};

// The child of `node` in order `n` (from 1) whose graphone is `id`, or -1.
std::int64_t find_child(const PronunciationModelData& model, int n, std::uint32_t node,
                        std::uint16_t id) {
  const PronunciationModelOrder& parent = model.orders[n - 1];
  const std::uint16_t* ids = model.orders[n].ids;
  const std::uint16_t* first = ids + parent.children[node];
  const std::uint16_t* last = ids + parent.children[node + 1];
  const std::uint16_t* found = std::lower_bound(first, last, id);
  return found != last && *found == id ? found - ids : -1;
}

bool has_children(const PronunciationModelOrder& order, std::uint32_t node) {
  return order.children[node + 1] > order.children[node];
}

// `from` followed by graphone `id`: its score and history in `next`. The
// longest n-gram of the history and `id` that the model holds gives the
// probability; each longer context that the model holds without it adds its
// backoff. The model holds every suffix of an n-gram it holds, so the
// n-grams found stop at the first order that lacks one.
void extend(const PronunciationModelData& model, const Hypothesis& from, std::uint16_t id,
            Hypothesis& next) {
  const int top = model.order;
  next.depth = 1;
  next.context[0] = id;
  std::uint32_t node = id;
  int found = 1;  // the order of the longest n-gram found
  for (int k = 0; k < from.depth && found < top; ++k) {
    const std::int64_t child = find_child(model, k + 1, from.context[k], id);
    if (child < 0) break;
    node = static_cast<std::uint32_t>(child);
    found = k + 2;
    if (found < top) {
      next.context[next.depth] = node;
      ++next.depth;
    }
  }
  const PronunciationModelOrder& order = model.orders[found - 1];
  float score = order.probability_values[order.probabilities[node]];
  for (int k = found - 1; k < from.depth; ++k) {
    const PronunciationModelOrder& context = model.orders[k];
    if (has_children(context, from.context[k])) {
      score += context.backoff_values[context.backoffs[from.context[k]]];
    }
  }
  next.score = from.score + score;
}

bool better(const Hypothesis& a, const Hypothesis& b) {
  if (a.score != b.score) return a.score > b.score;
  return a.state() < b.state();
}

// Keeps the best of each history among `candidates`, then the best `beam`.
// The order is total, ties of score and history broken by the hypothesis
// before and the last graphone, so that every sort keeps the same one, the
// C++ library of any build.
void prune(std::vector<Hypothesis>& candidates, int beam) {
  std::sort(candidates.begin(), candidates.end(), [](const Hypothesis& a, const Hypothesis& b) {
    if (a.state() != b.state()) return a.state() < b.state();
    if (a.score != b.score) return a.score > b.score;
    if (a.parent != b.parent) return a.parent < b.parent;
    return a.graphone < b.graphone;
  });
  candidates.erase(
      std::unique(candidates.begin(), candidates.end(),
                  [](const Hypothesis& a, const Hypothesis& b) { return a.state() == b.state(); }),
      candidates.end());
  const std::size_t keep = std::min(candidates.size(), static_cast<std::size_t>(beam));
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(keep),
                    candidates.end(), better);
  candidates.resize(keep);
}

}  // namespace

bool model_pronunciation(std::string_view word, const PronunciationModelData& model, int beam,
                         AlignedPronunciation& out) {
  out.clear();
  const std::size_t n = word.size();
  if (n == 0 || n > kLongestWord || beam < 1) return false;
  std::array<int, kLongestWord> codes{};
  for (std::size_t i = 0; i < n; ++i) {
    codes[i] = letter_code(word[i]);
    if (codes[i] == kNoLetter) return false;
  }
  // The hypotheses kept, and those that end at each of the next two letters.
  std::vector<Hypothesis> kept;
  kept.reserve(n * static_cast<std::size_t>(beam) + 1);
  std::array<std::vector<Hypothesis>, 3> ending;
  Hypothesis start;
  start.depth = 1;
  start.context[0] = kBoundary;
  ending[0].push_back(start);
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<Hypothesis>& here = ending[i % 3];
    prune(here, beam);
    for (const Hypothesis& h : here) {
      kept.push_back(h);
      const auto parent = static_cast<std::int32_t>(kept.size() - 1);
      for (std::size_t length = 1; length <= 2 && i + length <= n; ++length) {
        const int key = codes[i] * 28 + (length == 1 ? 0 : codes[i + 1] + 1);
        std::vector<Hypothesis>& there = ending[(i + length) % 3];
        for (std::uint32_t g = model.graphones_by_letters[key];
             g < model.graphones_by_letters[key + 1]; ++g) {
          Hypothesis next;
          extend(model, h, static_cast<std::uint16_t>(g), next);
          next.parent = parent;
          next.graphone = static_cast<std::uint16_t>(g);
          there.push_back(next);
        }
      }
    }
    here.clear();
  }
  // The end of the word.
  Hypothesis best;
  std::int32_t best_parent = -1;
  for (const Hypothesis& h : ending[n % 3]) {
    Hypothesis ended;
    extend(model, h, kBoundary, ended);
    if (best_parent < 0 || better(ended, best)) {
      kept.push_back(h);
      best = ended;
      best_parent = static_cast<std::int32_t>(kept.size() - 1);
    }
  }
  if (best_parent < 0) return false;
  // The graphones from the last back, then their phonemes in order.
  std::size_t end = n;
  for (std::int32_t k = best_parent; kept[static_cast<std::size_t>(k)].parent >= 0;
       k = kept[static_cast<std::size_t>(k)].parent) {
    const Graphone& g = model.graphones[kept[static_cast<std::size_t>(k)].graphone];
    const std::size_t letters = g.letters[1] == 0 ? 1 : 2;
    const std::size_t begin = end - letters;
    for (int p = g.count - 1; p >= 0; --p) {
      out.push_back(
          {{static_cast<Phone>(g.phonemes[p] >> 2), static_cast<Stress>(g.phonemes[p] & 3)},
           begin,
           end});
    }
    end = begin;
  }
  std::reverse(out.begin(), out.end());
  return !out.empty();
}

bool model_pronunciation(std::string_view word, AlignedPronunciation& out) {
  return model_pronunciation(word, internal::kPronunciationModel, kPronunciationModelBeam, out);
}

}  // namespace romify::loanword
