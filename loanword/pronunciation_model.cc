#include "loanword/pronunciation_model.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "lexicon/arpabet.h"
#include "loanword/internal/model_cache.h"
#include "loanword/internal/pronunciation_model.h"
#include "loanword/internal/pronunciation_model_file.h"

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

// The first of the children of `order` in [first, last) whose graphone is
// `id` or more: a binary search of the children, sorted by id.
std::uint32_t lower_child(const PronunciationModelOrder& order, std::uint32_t first,
                          std::uint32_t last, std::uint16_t id) {
  while (first < last) {
    const std::uint32_t middle = first + (last - first) / 2;
    if (order.id(middle) < id) {
      first = middle + 1;
    } else {
      last = middle;
    }
  }
  return first;
}

// The child of `node` in order `n` (from 1) whose graphone is `id`, or -1.
std::int64_t find_child(const PronunciationModelData& model, int n, std::uint32_t node,
                        std::uint16_t id) {
  const PronunciationModelOrder& parent = model.orders[n - 1];
  const PronunciationModelOrder& children = model.orders[n];
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  parent.children(node, first, last);
  // The boundary, the least id, is first of the children that hold it.
  constexpr std::int64_t kNone = -1;
  if (id == kBoundary) {
    return first != last && children.id(first) == kBoundary ? std::int64_t{first} : kNone;
  }
  const std::uint32_t found = lower_child(children, first, last, id);
  return found != last && children.id(found) == id ? std::int64_t{found} : kNone;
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
    if (context.has_children(from.context[k])) {
      score += context.backoff(from.context[k]);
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
// Beam below falls back on this where two of one history tie.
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

// The hypotheses kept at one letter, as prune() keeps them of all that end
// there, without gathering them: each is offered as it is made. One that
// does not beat the last of a full beam is dropped at once; one whose
// history is there replaces it if better; any other takes the last place
// and moves up. The beam is the one prune() keeps: a history's best is the
// best offered for it, and one that `beam` others of other histories beat
// is kept by neither, since the best of their histories beat it too. The
// one thing prune() decides otherwise is which of two of one history with
// the same score it keeps, which is where its sort leaves them; so a kept
// history whose best score came twice is marked tied(), and the search
// then prunes that letter's hypotheses by prune() itself, made again.
class Beam {
 public:
  void reset(int width) {
    width_ = static_cast<std::size_t>(width);
    clear();
  }
  void clear() {
    kept_.clear();
    states_.clear();
    tied_.clear();
    refresh_floor();
  }
  int width() const { return static_cast<int>(width_); }
  const std::vector<Hypothesis>& kept() const { return kept_; }
  // The score that a hypothesis must reach to be kept, once the beam is
  // full (admits() takes none below it); below every score until then.
  // Held, not worked out, as the search asks it of every graphone.
  float floor() const { return floor_; }
  bool tied() const { return std::find(tied_.begin(), tied_.end(), 1) != tied_.end(); }
  void assign(const std::vector<Hypothesis>& kept) {
    kept_ = kept;
    states_.clear();
    for (const Hypothesis& h : kept_) states_.push_back(h.state());
    tied_.assign(kept.size(), 0);
    refresh_floor();
  }

  // Whether a hypothesis of `score` and `state` could be kept, as yet.
  bool admits(float score, std::uint64_t state) {
    if (kept_.size() < width_) return true;
    const float last = kept_.back().score;
    if (score != last) return score > last;
    const std::uint64_t last_state = states_.back();
    if (state == last_state) tied_.back() = 1;
    return state < last_state;
  }

  void offer(const Hypothesis& h) {
    const std::uint64_t state = h.state();
    if (admits(h.score, state)) place(h, state);
  }

  // offer() of `h`, whose history is `state`, once admits() has taken it:
  // asking admits() again would answer the same and mark the same tie,
  // nothing having changed in between.
  void place(const Hypothesis& h, std::uint64_t state) {
    std::size_t at = 0;
    while (at < states_.size() && states_[at] != state) ++at;
    if (at < kept_.size()) {
      if (h.score == kept_[at].score) tied_[at] = 1;
      if (h.score <= kept_[at].score) return;
    } else if (kept_.size() < width_) {
      kept_.emplace_back();
      states_.push_back(0);
      tied_.push_back(0);
    } else {
      at = kept_.size() - 1;
    }
    // `h` goes to place `at` and moves up while better() puts it before
    // the one above, as a swap at a time would move it: those it passes
    // move down one place, each once.
    std::size_t to = at;
    for (; to > 0; --to) {
      const float before = kept_[to - 1].score;
      if (h.score != before ? !(h.score > before) : state >= states_[to - 1]) break;
    }
    for (std::size_t q = at; q > to; --q) {
      kept_[q] = kept_[q - 1];
      states_[q] = states_[q - 1];
      tied_[q] = tied_[q - 1];
    }
    kept_[to] = h;
    states_[to] = state;
    tied_[to] = 0;
    refresh_floor();
  }

 private:
  void refresh_floor() {
    floor_ = kept_.size() < width_ ? -std::numeric_limits<float>::infinity() : kept_.back().score;
  }

  std::size_t width_ = 0;
  float floor_ = -std::numeric_limits<float>::infinity();
  std::vector<Hypothesis> kept_;
  std::vector<std::uint64_t> states_;  // kept_[i].state()
  std::vector<std::uint8_t> tied_;     // 1 for a kept history whose best came twice
};

// What a search keeps, kept by each thread from one word to the next so as
// to allocate nothing once it has grown: the hypotheses of the word so far,
// where each letter's start there, the beams of the next letters, and room
// for extend_all() and redo().
struct Search {
  std::vector<Hypothesis> kept;
  std::array<Beam, 3> ending;
  std::vector<std::uint8_t> matched;
  std::vector<std::uint32_t> nodes;
  std::vector<std::uint16_t> hits;                         // those of matched[] past 0, in order
  std::array<std::size_t, kLongestWord + 1> first_kept{};  // of each letter's, in `kept`
  std::vector<Hypothesis> candidates;                      // for prune()
};

// This thread's Search. The WebAssembly build, on one thread, keeps it in a
// static: its runtime has no call to destroy a thread's objects when the
// thread ends. Not inlined, so that a search finds it once: in a shared
// library, such as the Python module, the compiler would otherwise look the
// thread's copy up again (a call each time) at each of its many uses.
[[gnu::noinline]] Search& thread_search() {
#ifdef ROMIFY_SINGLE_THREADED
  static Search search;
#else
  thread_local Search search;
#endif
  return search;
}

// The best probability of order 1 among the graphones of letter key `key`.
float best_unigram(const PronunciationModelData& model, int key) {
  const PronunciationModelOrder& unigrams = model.orders[0];
  float best = -std::numeric_limits<float>::infinity();
  for (std::uint32_t g = model.graphones_by_letters[key]; g < model.graphones_by_letters[key + 1];
       ++g) {
    best = std::max(best, unigrams.probability_values[unigrams.probabilities[g]]);
  }
  return best;
}

// The most that extend() by any graphone, the boundary among them, adds
// to a score: the best probability of any order, then the best backoff of each order that
// backs off, where it is above 0, summed in the order extend() sums them,
// so that no score that extend() makes exceeds the score before plus this
// one (float addition is monotonic, and a backoff left out adds 0). Worked
// out once a thread for each model, a model being data of the program's
// life, and only at its kSearchesBeforeBound-th search: a bound that reads
// the whole model pays for itself over many words, not over a few, and
// until then the bound is infinity, which leaves nothing out.
constexpr int kSearchesBeforeBound = 16;

float most_gain(const PronunciationModelData& model) {
  struct Known {
    const PronunciationModelData* model = nullptr;
    int searches = 0;
    float bound = 0;
  };
  thread_local Known known;
  if (known.model == &model) return known.bound;
  if (++known.searches < kSearchesBeforeBound) return std::numeric_limits<float>::infinity();
  float probability = -std::numeric_limits<float>::infinity();
  for (int k = 0; k < model.order; ++k) {
    const PronunciationModelOrder& order = model.orders[k];
    for (std::uint32_t node = 0; node < order.size; ++node) {
      probability = std::max(probability, order.probability_values[order.probabilities[node]]);
    }
  }
  float bound = probability;
  for (int k = 0; k < model.order; ++k) {
    const PronunciationModelOrder& order = model.orders[k];
    if (order.backoffs == nullptr) continue;
    // The backoffs are those of the nodes with children, by rank.
    float backoff = 0;
    for (std::uint32_t rank = 0; rank < order.parent_count; ++rank) {
      backoff = std::max(backoff, order.backoff_values[order.backoffs[rank]]);
    }
    bound += backoff;
  }
  known = {&model, 0, bound};
  return bound;
}

// extend() of `from` by each graphone of [first, last), given to `take` in
// order of id with its score and the history it would have, that `take`
// may drop a hypothesis without making it. Rather than a binary search for
// each graphone in each context's children, the children of each context
// that fall in [first, last), sorted by id as the graphones are, are walked
// once: matched[j] counts the contexts, shortest first, that hold graphone
// first + j without a gap, which is how far extend() gets before it stops,
// and nodes[] the n-grams it finds on the way. The backoffs of `from`'s
// contexts are looked up once, and a score is summed in the order extend()
// sums it, so that it is the same float.
//
// Most graphones follow `from` as n-grams of order 1, whose score is their
// own probability and the same backoffs; summed the same way from the
// best probability among [first, last) (`best_unigram`), that gives a score
// that none of them exceeds, float addition being monotonic. Where it is
// below `floor`, which the beam that takes them admits none below, and
// which only rises while they are taken, they are left out, and only the
// graphones that the contexts hold (`hits`) are offered. `slack` is what
// the taker adds to a score at most before it compares it with `floor`: 0,
// or for the hypotheses that end the word, most_gain().
template <typename Take>
void extend_all(const PronunciationModelData& model, const Hypothesis& from, std::uint32_t first,
                std::uint32_t last, float best_unigram, float floor, float slack, Search& search,
                Take take) {
  constexpr int kStride = kPronunciationModelMaxOrder;
  const int top = model.order;
  const int depth = from.depth;
  const std::size_t count = last - first;
  search.matched.assign(count, 0);
  search.hits.clear();
  if (search.nodes.size() < count * kStride) search.nodes.resize(count * kStride);
  std::uint8_t* matched = search.matched.data();
  std::uint32_t* nodes = search.nodes.data();
  std::size_t active = count;
  for (int k = 0; k < depth && k + 1 < top && active > 0; ++k) {
    const PronunciationModelOrder& context = model.orders[k];
    const PronunciationModelOrder& children = model.orders[k + 1];
    const std::uint32_t node = from.context[k];
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    context.children(node, begin, end);
    std::uint32_t child = lower_child(children, begin, end, static_cast<std::uint16_t>(first));
    active = 0;
    for (; child != end; ++child) {
      const std::uint16_t id = children.id(child);
      if (id >= last) break;
      const std::size_t j = id - first;
      if (matched[j] == k) {
        if (k == 0) search.hits.push_back(static_cast<std::uint16_t>(j));
        matched[j] = static_cast<std::uint8_t>(k + 1);
        nodes[j * kStride + static_cast<std::size_t>(k)] = child;
        ++active;
      }
    }
  }
  std::array<float, kPronunciationModelMaxOrder> backoff{};
  std::array<bool, kPronunciationModelMaxOrder> backs_off{};
  for (int k = 0; k < depth; ++k) {
    const PronunciationModelOrder& context = model.orders[k];
    backs_off[k] = context.has_children(from.context[k]);
    if (backs_off[k]) backoff[k] = context.backoff(from.context[k]);
  }
  float unigram_bound = best_unigram;
  for (int k = 0; k < depth; ++k) {
    if (backs_off[k]) unigram_bound += backoff[k];
  }
  const auto offer = [&](std::size_t j) {
    const auto id = static_cast<std::uint16_t>(first + j);
    const std::uint32_t* found_nodes = nodes + j * kStride;
    const int found = matched[j] + 1;
    const std::uint32_t node = found == 1 ? id : found_nodes[found - 2];
    const PronunciationModelOrder& order = model.orders[found - 1];
    float score = order.probability_values[order.probabilities[node]];
    for (int k = found - 1; k < depth; ++k) {
      if (backs_off[k]) score += backoff[k];
    }
    score = from.score + score;
    const int next_depth = std::min(found, top - 1 > 0 ? top - 1 : 1);
    take(id, score, next_depth, found_nodes);
  };
  if ((from.score + unigram_bound) + slack < floor) {
    for (const std::uint16_t j : search.hits) offer(j);
  } else {
    for (std::size_t j = 0; j < count; ++j) offer(j);
  }
}

// The hypotheses that end at letter `i`, made again as the search made them,
// those of the letter before last by its next two letters and then those of
// the letter before by its next, in the order they were offered to `here`,
// pruned by prune() into `here`.
void redo(const PronunciationModelData& model, const std::array<int, kLongestWord>& codes,
          std::size_t i, Search& search, Beam& here) {
  std::vector<Hypothesis>& candidates = search.candidates;
  candidates.clear();
  for (std::size_t length = 2; length >= 1; --length) {
    if (i < length) continue;
    const std::size_t from = i - length;
    const int key = codes[from] * 28 + (length == 1 ? 0 : codes[from + 1] + 1);
    const std::size_t end = length == 2 ? search.first_kept[from + 1] : search.kept.size();
    for (std::size_t k = search.first_kept[from]; k < end; ++k) {
      for (std::uint32_t g = model.graphones_by_letters[key];
           g < model.graphones_by_letters[key + 1]; ++g) {
        Hypothesis next;
        extend(model, search.kept[k], static_cast<std::uint16_t>(g), next);
        next.parent = static_cast<std::int32_t>(k);
        next.graphone = static_cast<std::uint16_t>(g);
        candidates.push_back(next);
      }
    }
  }
  prune(candidates, here.width());
  here.assign(candidates);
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
  // The hypotheses kept, and the beams of those that end at each of the
  // next two letters. Those that end the word are all extended by its
  // boundary as they come, the best kept, as none is pruned there.
  Search& search = thread_search();
  std::vector<Hypothesis>& kept = search.kept;
  kept.clear();
  for (Beam& b : search.ending) b.reset(beam);
  Hypothesis start;
  start.depth = 1;
  start.context[0] = kBoundary;
  search.ending[0].offer(start);
  // best_unigram() of the graphones of letter i alone, and of i and i + 1.
  std::array<float, 2 * kLongestWord> best_unigrams{};
  for (std::size_t i = 0; i < n; ++i) {
    best_unigrams[i * 2] = best_unigram(model, codes[i] * 28);
    if (i + 1 < n) {
      best_unigrams[(i * 2) + 1] = best_unigram(model, codes[i] * 28 + codes[i + 1] + 1);
    }
  }
  const float gain = most_gain(model);
  Hypothesis best;
  Hypothesis best_last;
  bool found = false;
  for (std::size_t i = 0; i < n; ++i) {
    Beam& here = search.ending[i % 3];
    if (here.tied()) redo(model, codes, i, search, here);
    search.first_kept[i] = kept.size();
    for (const Hypothesis& h : here.kept()) {
      kept.push_back(h);
      const auto parent = static_cast<std::int32_t>(kept.size() - 1);
      for (std::size_t length = 1; length <= 2 && i + length <= n; ++length) {
        const int key = codes[i] * 28 + (length == 1 ? 0 : codes[i + 1] + 1);
        Beam& there = search.ending[(i + length) % 3];
        const bool ends = i + length == n;
        const auto take = [&](std::uint16_t id, float score, int depth,
                              const std::uint32_t* nodes) {
          // Below a full beam's last, as most are, it is dropped before its
          // history is named (admits() would drop it, and mark nothing).
          if (!ends && score < there.floor()) return;
          const std::uint32_t longest = depth == 1 ? id : nodes[depth - 2];
          const std::uint64_t state = (static_cast<std::uint64_t>(depth) << 32) | longest;
          if (!ends && !there.admits(score, state)) return;
          // One that cannot beat the best ending found is not ended.
          if (ends && found && score + gain < best.score) return;
          Hypothesis next;
          next.score = score;
          next.parent = parent;
          next.graphone = id;
          next.depth = static_cast<std::uint8_t>(depth);
          next.context[0] = id;
          for (int k = 1; k < depth; ++k) next.context[k] = nodes[k - 1];
          if (!ends) {
            there.place(next, state);
            return;
          }
          Hypothesis ended;
          extend(model, next, kBoundary, ended);
          if (!found || better(ended, best)) {
            best = ended;
            best_last = next;
            found = true;
          }
        };
        float floor = there.floor();
        float slack = 0;
        if (ends) {
          floor = found ? best.score : -std::numeric_limits<float>::infinity();
          slack = gain;
        }
        // No graphone takes `h` above its score and the most gain (and an
        // ending, the most gain again): below the floor, none is kept.
        if ((h.score + gain) + slack < floor) continue;
        extend_all(model, h, model.graphones_by_letters[key], model.graphones_by_letters[key + 1],
                   best_unigrams[(i * 2) + length - 1], floor, slack, search, take);
      }
    }
    here.clear();
  }
  if (!found) return false;
  // The graphones from the last back, then their phonemes in order.
  std::size_t end = n;
  for (const Hypothesis* h = &best_last; h->parent >= 0;
       h = &kept[static_cast<std::size_t>(h->parent)]) {
    const Graphone& g = model.graphones[h->graphone];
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

#if defined(ROMIFY_LOADED_PRONUNCIATION_MODEL)
namespace {
internal::LoadedPronunciationModel loaded_model;
bool model_loaded = false;
}  // namespace

bool load_pronunciation_model(std::string_view file) {
  internal::LoadedPronunciationModel model;
  if (!internal::read_model_file(file, model)) return false;
  loaded_model = std::move(model);
  model_loaded = true;
  return true;
}

void unload_pronunciation_model() {
  loaded_model = internal::LoadedPronunciationModel{};
  model_loaded = false;
}

std::size_t pronunciation_model_file_size(std::string_view bytes) {
  return internal::model_file_size(bytes);
}

bool model_pronunciation(std::string_view word, AlignedPronunciation& out) {
  if (!model_loaded) {
    out.clear();
    return false;
  }
  return model_pronunciation(word, loaded_model.data, kPronunciationModelBeam, out);
}
#elif defined(ROMIFY_NO_PRONUNCIATION_MODEL)
bool model_pronunciation(std::string_view, AlignedPronunciation& out) {
  out.clear();
  return false;
}
#else
bool model_pronunciation(std::string_view word, AlignedPronunciation& out) {
  internal::ModelCache& cache = internal::thread_model_cache();
  if (cache.find(word, out)) return true;
  if (!model_pronunciation(word, internal::kPronunciationModel, kPronunciationModelBeam, out)) {
    return false;
  }
  cache.keep(word, out);
  return true;
}
#endif

}  // namespace romify::loanword
