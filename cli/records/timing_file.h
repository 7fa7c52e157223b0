#pragma once
// A timing file as the tool reads it back: the rows that read as the program writes them, and
// warnings for the rest. A row that does not read cleanly is left out whole: no value is guessed.
#include <cstdint>
#include <string>
#include <vector>

#include "records/record_file.h"

namespace vantiro::cli {

struct Ttimingrow {
  std::int64_t line = 0;     // number (from 1) of the row's first line in the file
  std::int32_t session = 0;  // sessao, from 1
  std::int32_t trial = 0;    // tentativa; 0 when empty
  std::string event;         // evento, one of the known names
  std::int64_t us = 0;       // t_ms in microseconds
  std::string source;        // fonte, one of the known sources
  std::string detail;        // detalhe, UTF-8
};

struct Ttimingfile {
  std::vector<Ttimingrow> rows;              // in file order
  std::vector<Trecordwarning> warnings;      // in line order
};

}  // namespace vantiro::cli
