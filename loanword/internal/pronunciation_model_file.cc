#include "loanword/internal/pronunciation_model_file.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "lexicon/arpabet.h"

namespace romify::loanword::internal {

namespace {

constexpr std::size_t kLetterKeys = 27 * 28 + 1;
constexpr std::size_t kGraphoneBytes = 5;
// More nodes than any file of 32-bit sizes holds, so that size + 1 fits;
// and larger blocks of children than any a file has.
constexpr std::uint32_t kMostNodes = std::uint32_t{1} << 30;
constexpr std::uint32_t kMostShift = 16;

std::uint32_t number(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint32_t fnv1a(std::string_view bytes) {
  std::uint32_t hash = 0x811C9DC5U;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x01000193U;
  return hash;
}

// The file's arrays in turn, each padded to 4 bytes; a read past the end
// fails the reader, and every later read then gives nothing.
class Reader {
 public:
  explicit Reader(std::string_view body) : body_(body) {}
  bool ok() const { return ok_; }
  bool at_end() const { return ok_ && at_ == body_.size(); }

  std::uint32_t number32() {
    std::vector<std::uint32_t> one;
    read(1, one);
    return one.empty() ? 0 : one[0];
  }

  template <typename T>
  void read(std::size_t count, std::vector<T>& out) {
    out.clear();
    const std::size_t bytes = count * sizeof(T);
    const std::size_t padded = (bytes + 3) / 4 * 4;
    if (!ok_ || count > body_.size() / sizeof(T) || padded > body_.size() - at_) {
      ok_ = false;
      return;
    }
    out.resize(count);
    // Little-endian, as the module's memory is; memcpy keeps it well-defined.
    if (bytes > 0) std::memcpy(out.data(), body_.data() + at_, bytes);
    at_ += padded;
  }

 private:
  std::string_view body_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || c == '\''; }

int letter_code(char c) { return c == '\'' ? 26 : c - 'a'; }

bool read_graphones(const std::vector<std::uint8_t>& bytes, std::vector<Graphone>& graphones) {
  graphones.resize(bytes.size() / kGraphoneBytes);
  for (std::size_t g = 0; g < graphones.size(); ++g) {
    Graphone& out = graphones[g];
    const std::uint8_t* in = bytes.data() + g * kGraphoneBytes;
    out.letters[0] = static_cast<char>(in[0]);
    out.letters[1] = static_cast<char>(in[1]);
    out.count = in[2];
    out.phonemes[0] = in[3];
    out.phonemes[1] = in[4];
    const bool letters =
        g == 0 ? in[0] == 0 && in[1] == 0
               : is_letter(out.letters[0]) && (out.letters[1] == 0 || is_letter(out.letters[1]));
    if (!letters || out.count > 2 || (g == 0 && out.count != 0)) return false;
    for (int p = 0; p < out.count; ++p) {
      if (out.phonemes[p] >> 2 >= lexicon::kPhoneCount) return false;
    }
  }
  return true;
}

// Each graphone's letters are the key whose range of the index holds it.
bool index_fits(const std::vector<Graphone>& graphones, const std::vector<std::uint16_t>& index) {
  if (index.front() != 1 || index.back() != graphones.size()) return false;
  for (std::size_t key = 0; key + 1 < index.size(); ++key) {
    if (index[key] > index[key + 1]) return false;
    for (std::uint32_t g = index[key]; g < index[key + 1]; ++g) {
      const Graphone& graphone = graphones[g];
      const int second = graphone.letters[1] == 0 ? 0 : letter_code(graphone.letters[1]) + 1;
      const int graphone_key = letter_code(graphone.letters[0]) * 28 + second;
      if (static_cast<std::size_t>(graphone_key) != key) return false;
    }
  }
  return true;
}

bool codes_fit(const std::vector<std::uint8_t>& codes, std::size_t book) {
  for (const std::uint8_t c : codes) {
    if (c >= book) return false;
  }
  return true;
}

// The parents' marks and ranks agree, no mark past the last node; the
// children of every parent, one or more, follow those of the parent before,
// end with the next order, and are sorted by id.
bool children_fit(const PronunciationModelOrder& order, const PronunciationModelOrder& next) {
  std::uint32_t rank = 0;
  const std::size_t words = (std::size_t{order.size} + 63) / 64;
  for (std::size_t w = 0; w < words; ++w) {
    if (order.parent_ranks[w] != rank) return false;
    rank += static_cast<std::uint32_t>(std::popcount(order.parents[w]));
  }
  const std::uint32_t tail = order.size % 64;
  if (rank != order.parent_count || (tail != 0 && order.parents[words - 1] >> tail != 0)) {
    return false;
  }
  if (order.first_child(0) != 0 || order.first_child(order.parent_count) != next.size) {
    return false;
  }
  for (std::uint32_t r = 0; r < order.parent_count; ++r) {
    const std::uint32_t first = order.first_child(r);
    const std::uint32_t last = order.first_child(r + 1);
    if (first >= last || last > next.size) return false;
    for (std::uint32_t c = first + 1; c < last; ++c) {
      if (next.id(c - 1) >= next.id(c)) return false;
    }
  }
  return true;
}

bool read_order(Reader& reader, int n, int top, std::size_t graphone_count,
                LoadedPronunciationModel::Order& arrays, PronunciationModelOrder& order) {
  const std::uint32_t size = reader.number32();
  const std::uint32_t probability_book = reader.number32();
  const std::uint32_t backoff_book = reader.number32();
  const std::uint32_t shift = reader.number32();
  const std::uint32_t parent_count = reader.number32();
  if (!reader.ok() || probability_book == 0 || probability_book > 256 || size > kMostNodes ||
      shift > kMostShift || parent_count > size || (n == 1 && size != graphone_count)) {
    return false;
  }
  if (n > 1) reader.read(std::size_t{size} + size / 2 + 1, arrays.ids);
  reader.read(size, arrays.probabilities);
  reader.read(probability_book, arrays.probability_values);
  if (n < top) {
    if (backoff_book == 0 || backoff_book > 256) return false;
    reader.read((std::size_t{size} + 63) / 64, arrays.parents);
    reader.read((std::size_t{size} + 63) / 64, arrays.parent_ranks);
    reader.read(parent_count, arrays.backoffs);
    reader.read(backoff_book, arrays.backoff_values);
    const std::size_t block = std::size_t{1} << shift;
    reader.read((std::size_t{parent_count} + block) / block, arrays.child_blocks);
    reader.read(std::size_t{parent_count} + 1, arrays.child_offsets);
  } else if (backoff_book != 0 || shift != 0 || parent_count != 0) {
    return false;
  }
  if (!reader.ok() || !codes_fit(arrays.probabilities, probability_book) ||
      !codes_fit(arrays.backoffs, backoff_book)) {
    return false;
  }
  const bool inner = n < top;
  order = {n > 1 ? arrays.ids.data() : nullptr,
           arrays.probabilities.data(),
           arrays.probability_values.data(),
           size,
           inner ? arrays.parents.data() : nullptr,
           inner ? arrays.parent_ranks.data() : nullptr,
           inner ? arrays.backoffs.data() : nullptr,
           inner ? arrays.backoff_values.data() : nullptr,
           inner ? arrays.child_blocks.data() : nullptr,
           inner ? arrays.child_offsets.data() : nullptr,
           shift,
           parent_count};
  for (std::uint32_t c = 0; n > 1 && c < size; ++c) {
    if (order.id(c) >= graphone_count) return false;
  }
  return true;
}

bool read_body(std::string_view body, LoadedPronunciationModel& model) {
  Reader reader(body);
  const std::uint32_t top = reader.number32();
  const std::uint32_t graphone_count = reader.number32();
  if (!reader.ok() || top < 1 || top > kPronunciationModelMaxOrder || graphone_count < 2 ||
      graphone_count > 0xFFFF) {
    return false;
  }
  std::vector<std::uint8_t> graphone_bytes;
  reader.read(std::size_t{graphone_count} * kGraphoneBytes, graphone_bytes);
  reader.read(kLetterKeys, model.by_letters);
  if (!reader.ok() || !read_graphones(graphone_bytes, model.graphones) ||
      !index_fits(model.graphones, model.by_letters)) {
    return false;
  }
  PronunciationModelData& data = model.data;
  data.graphones = model.graphones.data();
  data.graphone_count = graphone_count;
  data.graphones_by_letters = model.by_letters.data();
  data.order = static_cast<int>(top);
  // The arrays are read in full before any view of them is taken, since a
  // vector of orders that grew would move them.
  model.orders.resize(top);
  for (std::uint32_t n = 1; n <= top; ++n) {
    if (!read_order(reader, static_cast<int>(n), static_cast<int>(top), graphone_count,
                    model.orders[n - 1], data.orders[n - 1])) {
      return false;
    }
  }
  if (!reader.at_end()) return false;
  for (std::uint32_t n = 1; n < top; ++n) {
    if (!children_fit(data.orders[n - 1], data.orders[n])) return false;
  }
  return true;
}

}  // namespace

std::size_t model_file_size(std::string_view bytes) {
  if (bytes.size() < kModelFileHeaderBytes || !bytes.starts_with(kModelFileMagic) ||
      number(bytes, 8) != kModelFileVersion || number(bytes, 12) < kModelFileHeaderBytes) {
    return 0;
  }
  return number(bytes, 12);
}

bool read_model_file(std::string_view file, LoadedPronunciationModel& model) {
  model = LoadedPronunciationModel{};
  if (file.size() < kModelFileHeaderBytes || model_file_size(file) != file.size()) return false;
  const std::string_view body = file.substr(kModelFileHeaderBytes);
  if (fnv1a(body) != number(file, 16) || !read_body(body, model)) {
    model = LoadedPronunciationModel{};
    return false;
  }
  return true;
}

}  // namespace romify::loanword::internal
