#include "lexicon/internal/unidic_file.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace romify::lexicon::internal {
namespace {

constexpr std::size_t kMostAccentDigits = 3;

std::uint32_t number(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void append_number(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

void put_number(std::string& out, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

std::uint32_t fnv1a(std::string_view bytes) {
  std::uint32_t hash = 0x811C9DC5U;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x01000193U;
  return hash;
}

constexpr std::size_t padded(std::size_t bytes) { return (bytes + 3) / 4 * 4; }

// A field of a record: one byte or more, none a tab or a line feed.
bool is_field(std::string_view field) {
  return !field.empty() && field.find_first_of("\t\n") == std::string_view::npos;
}

// Whether `record` is "spelling\tkatakana\taccent\n".
bool is_record(std::string_view record) {
  if (record.empty() || record.back() != '\n') return false;
  record.remove_suffix(1);
  const std::size_t tab = record.find('\t');
  if (tab == std::string_view::npos) return false;
  const std::size_t second = record.find('\t', tab + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view accent = record.substr(second + 1);
  if (!is_field(record.substr(0, tab)) || !is_field(record.substr(tab + 1, second - tab - 1)) ||
      accent.size() > kMostAccentDigits) {
    return false;
  }
  for (const char c : accent) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool read_body(std::string_view body, LoadedUnidic& table) {
  if (body.size() < 8) return false;
  const std::uint32_t count = number(body, 0);
  const std::uint32_t records_size = number(body, 4);
  const std::size_t offsets_bytes = (std::size_t{count} + 1) * 4;
  if (count > body.size() / 4 || offsets_bytes + 8 > body.size() ||
      padded(records_size) != body.size() - 8 - offsets_bytes) {
    return false;
  }
  const std::string_view records = body.substr(8 + offsets_bytes, records_size);
  if (body.substr(8 + offsets_bytes + records_size).find_first_not_of('\0') !=
      std::string_view::npos) {
    return false;
  }
  table.offsets.resize(std::size_t{count} + 1);
  for (std::size_t i = 0; i <= count; ++i) table.offsets[i] = number(body, 8 + 4 * i);
  if (table.offsets.front() != 0 || table.offsets.back() != records_size) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t begin = table.offsets[i];
    const std::uint32_t end = table.offsets[i + 1];
    if (end <= begin || end > records_size || !is_record(records.substr(begin, end - begin))) {
      return false;
    }
  }
  table.records.assign(records);
  return true;
}

}  // namespace

std::string unidic_file(std::string_view records, std::span<const std::uint32_t> offsets) {
  std::string out(kUnidicFileMagic);
  append_number(out, kUnidicFileVersion);
  append_number(out, 0);  // the size and the checksum, once the body is written
  append_number(out, 0);
  append_number(out, static_cast<std::uint32_t>(offsets.size() - 1));
  append_number(out, static_cast<std::uint32_t>(records.size()));
  for (const std::uint32_t offset : offsets) append_number(out, offset);
  out.append(records);
  out.append(padded(records.size()) - records.size(), '\0');
  put_number(out, 12, static_cast<std::uint32_t>(out.size()));
  put_number(out, 16, fnv1a(std::string_view(out).substr(kUnidicFileHeaderBytes)));
  return out;
}

std::size_t unidic_file_size(std::string_view bytes) {
  if (bytes.size() < kUnidicFileHeaderBytes || !bytes.starts_with(kUnidicFileMagic) ||
      number(bytes, 8) != kUnidicFileVersion || number(bytes, 12) < kUnidicFileHeaderBytes) {
    return 0;
  }
  return number(bytes, 12);
}

bool read_unidic_file(std::string_view file, LoadedUnidic& table) {
  table = LoadedUnidic{};
  if (unidic_file_size(file) != file.size()) return false;
  const std::string_view body = file.substr(kUnidicFileHeaderBytes);
  if (fnv1a(body) != number(file, 16) || !read_body(body, table)) {
    table = LoadedUnidic{};
    return false;
  }
  return true;
}

}  // namespace romify::lexicon::internal
