/*
 * Writes trials as rows through a SheetWriter, which settles how each cell is stored.
 * WriteTrialTableHeader comes first, then WriteTrialRows for each record. Cells have no names of
 * their own and match the header by position alone, so withReplay must agree with a non-null
 * replay, and withTimes must be the same in both calls.
 */
#include "table/trial_table.h"

#include <string>

#include "records/record_line.h"
#include "text/cp1252.h"
#include "timing_file/timing_log.h"

namespace vantiro::cli {
namespace {

// The first twelve names, up to sessao, belong to SessionCells; the other eight to the trial loop
// in WriteTrialRows. A change of order here needs the same change there.
constexpr std::string_view kColumns =
    "arquivo,participante,idade,experimentador,data,hora,data_iso,hora_iso,protocolo,instrucoes,"
    "pontos_visiveis,"
    "sessao,condicao,tentativa,escolha,atraso,soma,escolha1,escolha2,resultado";
constexpr std::string_view kReplayColumns = "escolha_livre,ajuste,atraso_ajustavel";
constexpr std::string_view kTimeColumns =
    "tempo_escolha_ms,espera_real_ms,tempo_primeiro_ms,tempo_resposta_ms";

// An absent time becomes an empty text passed to Number, so the column is still taken.
void TimeField(SheetWriter& csv, const std::optional<std::int64_t>& us) {
  csv.Number(us ? MillisecondsOfMicroseconds(*us) : std::string());
}

std::string_view YesNo(bool yes) { return yes ? "sim" : "nao"; }

// The cells that every row of a session repeats, from arquivo to sessao.
RepeatedCells SessionCells(std::string_view path, const Trecordedsession& session) {
  const Tsessionheader& h = session.header;
  RepeatedCells cells;
  cells.TextField(path);
  for (const std::string* text : {&h.participant, &h.age, &h.experimenter, &h.date, &h.time}) {
    cells.TextField(Cp1252ToUtf8(*text));
  }
  cells.Date(h.isoDate);
  cells.Time(h.isoTime);
  for (const std::string* text : {&h.protocol, &h.instructions}) {
    cells.TextField(Cp1252ToUtf8(*text));
  }
  // Unknown visibility gives an empty cell, distinct from "nao".
  cells.Field(h.pointsVisible ? YesNo(*h.pointsVisible) : std::string_view());
  cells.Field(static_cast<std::int64_t>(session.index));
  return cells;
}

}  // namespace

void WriteTrialTableHeader(SheetWriter& csv, bool withReplay, bool withTimes) {
  csv.Names(kColumns);
  if (withReplay) csv.Names(kReplayColumns);
  if (withTimes) csv.Names(kTimeColumns);
  csv.EndRow();
}

void WriteTrialRows(SheetWriter& csv, std::string_view path, const Trecordfile& record,
                    const Treplay* replay, bool withTimes, const Ttrialtiming* times) {
  // Converted once and kept for later calls, since the two words are the same for every row.
  static const std::string kFixed = Cp1252ToUtf8(ChoiceWord(1));
  static const std::string kAdjustable = Cp1252ToUtf8(ChoiceWord(2));
  for (std::size_t s = 0; s < record.sessions.size(); ++s) {
    const Trecordedsession& session = record.sessions[s];
    // Built once per session, so the header's texts are not converted again for each trial.
    const RepeatedCells repeated = SessionCells(path, session);
    // A session beyond the end of the replay has no states; its trials still get their rows.
    const std::vector<Treplayedtrial>* replayed =
        replay != nullptr && s < replay->sessions.size() ? &replay->sessions[s] : nullptr;
    const std::vector<Ttrialtimes>* timed =
        times != nullptr && s < times->sessions.size() ? &times->sessions[s] : nullptr;
    for (std::size_t t = 0; t < session.trials.size(); ++t) {
      const Trecordedtrial& trial = session.trials[t];
      csv.Repeat(repeated);
      csv.Field(trial.condition);
      csv.Field(trial.trialno);
      csv.Field(trial.choice == 1 ? kFixed : kAdjustable);
      csv.Field(trial.delay);
      csv.Field(trial.sum);
      csv.Field(trial.firstpick);
      csv.Field(trial.secondpick);
      csv.Field(trial.right ? "correto" : "errado");
      // Tests replay and not replayed: the header has these columns whenever a replay is given,
      // even for a session or trial it lacks.
      if (replay != nullptr) {
        if (replayed != nullptr && t < replayed->size() && (*replayed)[t].known) {
          const Treplayedtrial& state = (*replayed)[t];
          csv.Field(YesNo(state.free));
          csv.Field(state.ajuste);
          csv.Field(state.adjustableDelay);
        } else {
          // Three blanks stand for the three names of kReplayColumns, so that the time columns
          // after them stay in place.
          for (int k = 0; k < 3; ++k) csv.Empty();
        }
      }
      if (withTimes) {
        // Stands in for a trial without times: its four absent values give four empty cells.
        const Ttrialtimes none;
        const Ttrialtimes& trialTimes = timed != nullptr && t < timed->size() ? (*timed)[t] : none;
        TimeField(csv, trialTimes.choiceUs);
        TimeField(csv, trialTimes.waitUs);
        TimeField(csv, trialTimes.firstUs);
        TimeField(csv, trialTimes.answerUs);
      }
      csv.EndRow();
    }
  }
}

}  // namespace vantiro::cli
