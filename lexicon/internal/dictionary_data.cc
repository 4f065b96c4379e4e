#include "lexicon/internal/dictionary_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace romify::lexicon::internal {
namespace {

// The magic, the version, the entry count, the checksum and the stream
// count; then a tag and a size for each stream.
constexpr std::size_t kHeaderBytes = 8 + 4 * 4;
constexpr std::size_t kStreamRecord = 8;
constexpr std::size_t kIndexRecord = 8;
constexpr std::size_t kMarkBytes = 2;

std::uint32_t number(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint16_t number16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// FNV-1a, 32 bits.
std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261U;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  return hash;
}

// The streams of a file, in the order of their tags.
constexpr std::array<std::string_view, 9> kTags = {"form", "code", "blck", "word", "phon",
                                                   "mark", "pref", "thre", "filt"};
enum Stream : std::size_t {
  kForm,
  kCode,
  kBlocks,
  kWords,
  kPhones,
  kMarks,
  kPrefixes,
  kTriples,
  kFilter
};
using Streams = std::array<std::string_view, kTags.size()>;

// The streams of a file by their tags, each once; false for a tag that is
// none of them, a stream named twice or one cut short.
bool find_streams(std::string_view file, std::size_t count, Streams& streams) {
  std::size_t at = kHeaderBytes + kStreamRecord * count;
  std::array<bool, kTags.size()> seen{};
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view tag = file.substr(kHeaderBytes + kStreamRecord * i, 4);
    const std::size_t size = number(file, kHeaderBytes + kStreamRecord * i + 4);
    if (size > file.size() - at) return false;
    const auto which =
        static_cast<std::size_t>(std::find(kTags.begin(), kTags.end(), tag) - kTags.begin());
    if (which == kTags.size() || seen[which]) return false;
    seen[which] = true;
    streams[which] = file.substr(at, size);
    at += size;
  }
  return at == file.size() && std::ranges::all_of(seen, [](bool s) { return s; });
}

// Whether the file's format numbers are those the lookup was built with.
bool same_format(std::string_view form) {
  const std::array<std::uint32_t, 8> built = {kBlockEntries, kPhoneMarkStride, kLongestWord,
                                              kMaxCodeBits,  kWordFilterBits,  kWordFilterProbes,
                                              kWordsPadding, kPhonesPadding};
  if (form.size() != 4 * built.size()) return false;
  for (std::size_t i = 0; i < built.size(); ++i) {
    if (number(form, 4 * i) != built[i]) return false;
  }
  return true;
}

// Whether `stream` ends in `padding` zero bytes.
bool padded(std::string_view stream, std::size_t padding) {
  return stream.size() >= padding &&
         stream.find_first_not_of('\0', stream.size() - padding) == std::string_view::npos;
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

// Whether the block index starts its blocks within the streams, in order,
// as many as the entries fill: the words at 0 and then later each time,
// the pronunciations never earlier, every one before the padding; and
// whether the phone marks of each block stay before it too.
bool blocks_in_order(const DictionaryData& data) {
  const std::size_t count = data.blocks.size() / kIndexRecord;
  if (data.blocks.size() % kIndexRecord != 0 ||
      count != (data.entry_count + kBlockEntries - 1) / kBlockEntries ||
      data.phone_marks.size() != count * kPhoneMarksPerBlock * kMarkBytes) {
    return false;
  }
  const std::size_t words_end = data.words.size() - kWordsPadding;
  const std::uint64_t phones_end = 8 * std::uint64_t{data.phones.size() - kPhonesPadding};
  std::uint64_t words = 0;
  std::uint64_t phones = 0;
  for (std::size_t block = 0; block < count; ++block) {
    const std::uint64_t word = number(data.blocks, block * kIndexRecord);
    const std::uint64_t phone = number(data.blocks, block * kIndexRecord + 4);
    if ((block == 0 ? word != 0 : word <= words) || word >= words_end || phone < phones ||
        phone > phones_end) {
      return false;
    }
    for (std::size_t mark = 0; mark < kPhoneMarksPerBlock; ++mark) {
      if (phone + number16(data.phone_marks, (block * kPhoneMarksPerBlock + mark) * kMarkBytes) >
          phones_end) {
        return false;
      }
    }
    words = word;
    phones = phone;
  }
  return true;
}

// Reads an index of 16-bit numbers into `index`: false unless the stream
// holds as many as it has room for, none below the one before, the last
// not past the last of `blocks` blocks.
template <std::size_t N>
bool read_index(std::string_view stream, std::size_t blocks, std::array<std::uint16_t, N>& index) {
  if (stream.size() != N * 2) return false;
  std::uint16_t before = 0;
  for (std::size_t i = 0; i < N; ++i) {
    index[i] = number16(stream, 2 * i);
    if (index[i] < before) return false;
    before = index[i];
  }
  return before <= blocks;
}

// The phone code of the file's "code" stream, into `code`: false where the
// stream is no list of lengths or gives no complete code.
bool read_phone_code(std::string_view stream, PhoneCode& code) {
  std::array<CodeLength, 256> lengths{};
  if (stream.size() % 2 != 0 || stream.size() / 2 > lengths.size()) return false;
  for (std::size_t i = 0; i < stream.size() / 2; ++i) {
    lengths[i] = {static_cast<std::uint8_t>(stream[2 * i]),
                  static_cast<std::uint8_t>(stream[2 * i + 1])};
  }
  code = make_phone_code(std::span(lengths.data(), stream.size() / 2));
  return complete(code);
}

}  // namespace

bool read_dictionary_file(std::string_view file, DictionaryData& data, DictionaryTables& tables) {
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
  if (!find_streams(file, count, streams) || !same_format(streams[kForm])) return false;

  const DictionaryData read{.entry_count = number(file, 12),
                            .blocks = streams[kBlocks],
                            .words = streams[kWords],
                            .phones = streams[kPhones],
                            .phone_marks = streams[kMarks],
                            .word_filter = streams[kFilter]};
  if (!padded(read.phones, kPhonesPadding) || !padded(read.words, kWordsPadding) ||
      read.word_filter.size() != kWordFilterBits / 8 ||
      (read.entry_count > 0 &&
       (read.words.size() == kWordsPadding ||
        (static_cast<unsigned char>(read.words[read.words.size() - kWordsPadding - 1]) & 0x80) ==
            0)) ||
      !blocks_in_order(read)) {
    return false;
  }

  const std::size_t blocks = read.blocks.size() / kIndexRecord;
  const auto made = std::make_unique<DictionaryTables>();
  if (!read_index(streams[kPrefixes], blocks, made->prefix_index) ||
      !read_index(streams[kTriples], blocks, made->three_letter_index) ||
      !read_phone_code(streams[kCode], made->phone_code)) {
    return false;
  }
  data = read;
  tables = *made;
  return true;
}

#ifdef ROMIFY_LOADED_DICTIONARY

DictionaryData loaded_dictionary;
DictionaryTables loaded_tables;

bool load_dictionary(std::string_view file) {
  return read_dictionary_file(file, loaded_dictionary, loaded_tables);
}

#endif

}  // namespace romify::lexicon::internal
