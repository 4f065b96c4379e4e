#include "loanword/internal/word_cache.h"

#include <algorithm>
#include <cstring>

#include "lexicon/pronouncing_dictionary.h"
#include "lexicon/unidic_table.h"
#include "loanword/internal/scratch.h"

namespace romify::loanword::internal {
namespace {

// FNV-1a over the word's bytes, then the fingerprint mixed in.
std::uint32_t hash_of(std::string_view word, std::uint64_t fingerprint) {
  std::uint64_t hash = 0xcbf29ce484222325U ^ fingerprint;
  for (const char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3U;
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The options of a reading that change what it gives, in one number: the
// lexicon by its generation, vu and phonemes a bit each.
std::uint64_t fingerprint_of(const WordOptions& options) {
  const std::uint64_t lexicon = options.lexicon == nullptr ? 0 : options.lexicon->generation();
  return lexicon << 4 | std::uint64_t{options.unidic} << 3 |
         std::uint64_t{options.capitals_as_acronyms} << 2 | std::uint64_t{options.vu} << 1 |
         std::uint64_t{options.phonemes};
}

WordCache& thread_cache() {
  // The WebAssembly build runs on one thread, whose runtime has no call to
  // destroy a thread's objects (common/lent_buffers.h).
#ifdef ROMIFY_SINGLE_THREADED
  static WordCache cache;
#else
  thread_local WordCache cache;
#endif
  return cache;
}

}  // namespace

bool WordCache::find(std::string_view word, std::uint64_t fingerprint, WordReading& out) const {
  const std::uint32_t hash = hash_of(word, fingerprint);
  const Slot* found = slots_.find(hash);
  if (found == nullptr || found->hash != hash || found->fingerprint != fingerprint ||
      found->word_size != word.size() || word.empty() ||
      std::memcmp(found->bytes.data(), word.data(), word.size()) != 0) {
    return false;
  }
  const char* katakana = found->bytes.data() + found->word_size;
  out.katakana.assign(katakana, found->katakana_size);
  out.phonemes.assign(katakana + found->katakana_size, found->phonemes_size);
  out.source = found->source;
  return true;
}

void WordCache::keep(std::string_view word, std::uint64_t fingerprint, const WordReading& reading) {
  const std::size_t size = word.size() + reading.katakana.size() + reading.phonemes.size();
  if (word.empty() || size > sizeof(Slot::bytes)) return;
  const std::uint32_t hash = hash_of(word, fingerprint);
  Slot* const taken = slots_.keep(hash);
  if (taken == nullptr) return;
  Slot& kept = *taken;
  kept.fingerprint = fingerprint;
  kept.hash = hash;
  kept.word_size = static_cast<std::uint8_t>(word.size());
  kept.katakana_size = static_cast<std::uint8_t>(reading.katakana.size());
  kept.phonemes_size = static_cast<std::uint8_t>(reading.phonemes.size());
  kept.source = reading.source;
  char* at = std::copy(word.begin(), word.end(), kept.bytes.data());
  at = std::copy(reading.katakana.begin(), reading.katakana.end(), at);
  std::copy(reading.phonemes.begin(), reading.phonemes.end(), at);
}

void WordCache::follow_dictionary(std::uint64_t dictionary) {
  if (dictionary == dictionary_) return;
  slots_.clear();
  dictionary_ = dictionary;
}

void cached_read_word(std::string_view word, const WordOptions& options, Scratch& scratch,
                      WordReading& out) {
  if (options.conventions != nullptr) {
    read_word(word, options, scratch, out);
    return;
  }
  WordCache& cache = thread_cache();
  // Either number only grows, so their sum changes whenever one does.
  cache.follow_dictionary(lexicon::pronouncing_dictionary_generation() +
                          lexicon::unidic_generation());
  const std::uint64_t fingerprint = fingerprint_of(options);
  if (cache.find(word, fingerprint, out)) return;
  read_word(word, options, scratch, out);
  cache.keep(word, fingerprint, out);
}

}  // namespace romify::loanword::internal
