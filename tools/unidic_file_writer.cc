// Writes the file of UniDic's English loanwords that the WebAssembly module
// loads: the table compiled into this program, as
// lexicon::unidic_table_file() gives it, so that the module reads what
// romify-kana reads.
//
//   romify_unidic_file unidic_data.bin
//
// Exits 1 where the file cannot be written.
#include <fstream>
#include <iostream>
#include <string>

#include "lexicon/unidic_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: romify_unidic_file FILE\n";
    return 2;
  }
  const std::string bytes = romify::lexicon::unidic_table_file();
  if (bytes.empty()) {
    std::cerr << "romify_unidic_file: this build has no table of UniDic's\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "romify_unidic_file: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
