#include "reading/internal/dictionary_data.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace romify::reading::internal {
namespace {

// The magic, the version, the entry count, the checksum and the stream
// count; then a tag and a size for each stream.
constexpr std::size_t kHeaderBytes = 8 + 4 * 4;
constexpr std::size_t kStreamRecord = 8;
constexpr std::size_t kIndexRecord = 8;

std::uint32_t number(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// FNV-1a, 32 bits.
std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261U;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  return hash;
}

// The streams of a file by their tags, each once; false for a tag that is
// none of them, a stream named twice or one cut short.
struct Streams {
  std::string_view code, blocks, words, phones;
};

bool find_streams(std::string_view file, std::size_t count, Streams& streams) {
  std::size_t at = kHeaderBytes + kStreamRecord * count;
  std::array<bool, 4> seen{};
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view tag = file.substr(kHeaderBytes + kStreamRecord * i, 4);
    const std::size_t size = number(file, kHeaderBytes + kStreamRecord * i + 4);
    if (size > file.size() - at) return false;
    const std::string_view stream = file.substr(at, size);
    at += size;
    const std::size_t which = tag == "code"   ? 0
                              : tag == "blck" ? 1
                              : tag == "word" ? 2
                              : tag == "phon" ? 3
                                              : seen.size();
    if (which == seen.size() || seen[which]) return false;
    seen[which] = true;
    (which == 0   ? streams.code
     : which == 1 ? streams.blocks
     : which == 2 ? streams.words
                  : streams.phones) = stream;
  }
  return at == file.size() && seen == std::array<bool, 4>{true, true, true, true};
}

// Whether a phone code's tables give every value of the next bits a
// symbol, the end of a pronunciation among them: the code is complete, as
// a Huffman code is, so that no bits of the stream read as no symbol.
bool complete(const PhoneCode& code) {
  bool end = false;
  for (const std::uint16_t entry : code.decoding) {
    if (entry >> 8 == 0) return false;
    end = end || (entry & 0xFF) == kEndOfPronunciation;
  }
  return end;
}

// Whether the block index starts its blocks within the streams, in order:
// the words at 0 and then later each time, the pronunciations never
// earlier, every one before the two zero bytes at the end.
bool blocks_in_order(const DictionaryData& data) {
  const std::size_t count = data.blocks.size() / kIndexRecord;
  if (data.blocks.size() % kIndexRecord != 0 || (count == 0) != (data.entry_count == 0) ||
      count > data.entry_count) {
    return false;
  }
  std::uint64_t words = 0;
  std::uint64_t phones = 0;
  for (std::size_t block = 0; block < count; ++block) {
    const std::uint64_t word = number(data.blocks, block * kIndexRecord);
    const std::uint64_t phone = number(data.blocks, block * kIndexRecord + 4);
    if ((block == 0 ? word != 0 : word <= words) || word >= data.words.size() || phone < phones ||
        phone > 8 * (std::uint64_t{data.phones.size()} - 2)) {
      return false;
    }
    words = word;
    phones = phone;
  }
  return true;
}

}  // namespace

bool read_dictionary_file(std::string_view file, DictionaryData& data, PhoneCode& code) {
  if (file.size() < kHeaderBytes || !file.starts_with(kDictionaryFileMagic) ||
      number(file, 8) != kDictionaryFileVersion) {
    return false;
  }
  const std::size_t count = number(file, 20);
  if (count > kMaxDictionaryStreams || file.size() < kHeaderBytes + kStreamRecord * count ||
      checksum(file.substr(kHeaderBytes + kStreamRecord * count)) != number(file, 16)) {
    return false;
  }
  Streams streams;
  if (!find_streams(file, count, streams)) return false;

  const DictionaryData read{.entry_count = number(file, 12),
                            .blocks = streams.blocks,
                            .words = streams.words,
                            .phones = streams.phones};
  const std::string_view zeros("\0\0", 2);
  if (read.phones.size() < 2 || !read.phones.ends_with(zeros) ||
      (read.entry_count > 0 && (read.words.empty() || (read.words.back() & 0x80) == 0)) ||
      !blocks_in_order(read)) {
    return false;
  }

  std::array<CodeLength, 256> lengths{};
  if (streams.code.size() % 2 != 0 || streams.code.size() / 2 > lengths.size()) return false;
  for (std::size_t i = 0; i < streams.code.size() / 2; ++i) {
    lengths[i] = {static_cast<std::uint8_t>(streams.code[2 * i]),
                  static_cast<std::uint8_t>(streams.code[2 * i + 1])};
  }
  const auto made = std::make_unique<PhoneCode>(
      make_phone_code(std::span(lengths.data(), streams.code.size() / 2)));
  if (!complete(*made)) return false;
  data = read;
  code = *made;
  return true;
}

#ifdef ROMIFY_LOADED_DICTIONARY

DictionaryData loaded_dictionary;
PhoneCode loaded_phone_code;

bool load_dictionary(std::string_view file) {
  return read_dictionary_file(file, loaded_dictionary, loaded_phone_code);
}

#endif

}  // namespace romify::reading::internal
