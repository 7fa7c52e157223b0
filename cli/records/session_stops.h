#pragma once
// Why the sessions of a record stopped before their end, as their timing file tells it: a
// session without the record's end lines whose last rows in the timing file, leaving out error
// boxes and holds, end with a sessao_parada row (a failure stopped it there, and nothing moved on
// after it). A timing file written before tobrin wrote that row tells nothing of the kind.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/timing_file.h"

namespace vantiro::cli {

struct Tstopreason {
  std::int64_t line = 0;          // the sessao_parada row's line in the timing file
  std::int32_t block = 0;         // the block the session was at
  std::int64_t protocolLine = 0;  // the protocol's line whose value failed; 0 for none
  std::string text;               // the error box's text, UTF-8
};

// One entry for each session of the record.
std::vector<std::optional<Tstopreason>> StopReasons(const Trecordfile& record,
                                                    const Ttimingfile& timing);

// "parou no bloco B, linha L do protocolo, com a mensagem: TEXT" (without ", linha L do
// protocolo" when no line failed), with the text as ShownMessage shows it.
std::string StopText(const Tstopreason& stop);

}  // namespace vantiro::cli
