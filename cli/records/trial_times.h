#pragma once
// The times of a record's trials, from its timing file: for each complete trial of the record,
// the rows of the timing file with its session's start and its trial number give
//   choice  its choice page shown (the last "pagina elo1" before "escolha") to the choice click;
//   wait    the choice click to the task page shown (the first "pagina eloA" after "escolha");
//   first   the task start ("inicio_tarefa") to the first click that stopped a moving number;
//   answer  the task start to the second pick ("resposta").
// A time leaves out the stretches within it for which the experimenter held the session (from a
// "pausa" row to the "retomada" row after it).
// A time is empty when a row it needs is missing (left out of a damaged file, or never written)
// or stands twice. A trial whose rows tell another choice or answer than the record is warned of,
// and all its times are empty: the rows belong to some other trial.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/session_stops.h"
#include "records/timing_file.h"

namespace vantiro::cli {

struct Ttrialtimes {
  std::optional<std::int64_t> choiceUs;
  std::optional<std::int64_t> waitUs;
  std::optional<std::int64_t> firstUs;
  std::optional<std::int64_t> answerUs;
};

struct Ttrialtiming {
  // One entry for each session of the record, and in it one for each of its complete trials.
  std::vector<std::vector<Ttrialtimes>> sessions;
  // Lines of the timing file.
  std::vector<Trecordwarning> warnings;
  // For each session of the record, why it stopped before its end, when the timing file tells
  // it (LoadTimes fills it in).
  std::vector<std::optional<Tstopreason>> stops;
  // For each session of the record, its start's local date and time (AAAA-MM-DDTHH:MM:SS), or
  // empty where the timing file does not tell it (records/session_starts.h; LoadTimes fills it in).
  std::vector<std::string> starts;
};

Ttrialtiming TrialTimes(const Trecordfile& record, const Ttimingfile& timing);

}  // namespace vantiro::cli
