#include "loanword/internal/model_cache.h"

#include <algorithm>
#include <cstring>

namespace romify::loanword::internal {
namespace {

// FNV-1a over the word's bytes.
std::uint32_t hash_of(std::string_view word) {
  std::uint32_t hash = 2166136261U;
  for (const char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  return hash;
}

}  // namespace

bool ModelCache::find(std::string_view word, AlignedPronunciation& out) const {
  if (word.empty() || word.size() > kLongestWord) return false;
  const std::uint32_t hash = hash_of(word);
  const Slot* found = slots_.find(hash);
  if (found == nullptr) return false;
  const Slot& slot = *found;
  if (slot.hash != hash || slot.word_size != word.size() ||
      std::memcmp(slot.word.data(), word.data(), word.size()) != 0) {
    return false;
  }
  out.clear();
  for (std::size_t i = 0; i < slot.count; ++i) {
    const Packed& p = slot.phonemes[i];
    out.push_back({{static_cast<lexicon::Phone>(p.phone), static_cast<lexicon::Stress>(p.stress)},
                   p.begin,
                   p.end});
  }
  return true;
}

void ModelCache::keep(std::string_view word, const AlignedPronunciation& pronunciation) {
  if (word.empty() || word.size() > kLongestWord || pronunciation.size() > kMostPhonemes) return;
  const std::uint32_t hash = hash_of(word);
  Slot* const taken = slots_.keep(hash);
  if (taken == nullptr) return;  // memory ran out
  Slot& slot = *taken;
  slot.hash = hash;
  slot.word_size = static_cast<std::uint8_t>(word.size());
  slot.count = static_cast<std::uint8_t>(pronunciation.size());
  std::copy(word.begin(), word.end(), slot.word.data());
  for (std::size_t i = 0; i < pronunciation.size(); ++i) {
    const AlignedPhoneme& a = pronunciation[i];
    slot.phonemes[i] = {static_cast<std::uint8_t>(a.phoneme.phone),
                        static_cast<std::uint8_t>(a.phoneme.stress),
                        static_cast<std::uint8_t>(a.begin), static_cast<std::uint8_t>(a.end)};
  }
}

ModelCache& thread_model_cache() {
#ifdef ROMIFY_SINGLE_THREADED
  static ModelCache cache;
#else
  thread_local ModelCache cache;
#endif
  return cache;
}

}  // namespace romify::loanword::internal
