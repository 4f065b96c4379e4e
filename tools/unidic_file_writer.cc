// Writes the file of UniDic's English loanwords that the WebAssembly module
// loads (lexicon/internal/unidic_file.h): the records and offsets of the
// table compiled into this program (lexicon/internal/unidic_data.cc), as
// they are, so that the module reads what romify-kana reads.
//
//   romify_unidic_file unidic_data.bin
//
// Exits 1 where the file cannot be written.
#include <fstream>
#include <iostream>
#include <string>

#include "lexicon/internal/unidic_data.h"
#include "lexicon/internal/unidic_file.h"

int main(int argc, char** argv) {
  namespace internal = romify::lexicon::internal;
  if (argc != 2) {
    std::cerr << "usage: romify_unidic_file FILE\n";
    return 2;
  }
  const std::string bytes =
      internal::unidic_file(internal::kUnidicRecords, internal::kUnidicOffsets);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "romify_unidic_file: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
