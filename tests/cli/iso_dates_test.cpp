// The ISO date and hour of table and report --csv (data_iso, hora_iso): the session's start as
// the timing file keeps it, or else read from the session start line in the regional forms
// tobrin writes, with the warning where a date cannot be read one way alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "record_bytes.h"
#include "table_run.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using namespace vantiro::cli::testing;

struct Tdatecase {
  const char* name;
  const char* date;  // as the start line has it, Windows-1252
  const char* time;
  const char* isoDate;
  const char* isoTime;
  const char* warning;  // the warning's text after "PATH:4: aviso: ", or "" for none
  Tdateorder order = Tdateorder::kUnknown;  // --date-order
};

const Tdatecase kDates[] = {
    {"BrazilianDayAboveTwelve", "25/12/2026", "08:05:31", "2026-12-25", "08:05:31", ""},
    {"BrazilianDayEqualToMonth", "03/03/2026", "23:59:59", "2026-03-03", "23:59:59", ""},
    {"BrazilianAmbiguous", "05/01/2026", "10:00:00", "", "10:00:00",
     "a data \"05/01/2026\" pode ser dia/mês/ano (2026-01-05) ou mês/dia/ano (2026-05-01); "
     "data_iso fica vazia (--date-order dmy ou mdy diz qual)"},
    {"BrazilianWithItsOrder", "05/01/2026", "10:00:00", "2026-01-05", "10:00:00", "",
     Tdateorder::kDayFirst},
    {"AmericanWithItsOrder", "05/01/2026", "10:00:00", "2026-05-01", "10:00:00", "",
     Tdateorder::kMonthFirst},
    {"AgainstTheOrderGiven", "12/25/26", "10:00:00", "", "10:00:00",
     "a data \"12/25/26\" não se lê como dia/mês/ano (--date-order dmy); data_iso fica vazia",
     Tdateorder::kDayFirst},
    {"MonthNameWhateverTheOrder", "5 Jan 2026", "10:00:00", "2026-01-05", "10:00:00", "",
     Tdateorder::kMonthFirst},
    {"CLocaleMonthName", "5 Jan 2026", "10:00:00", "2026-01-05", "10:00:00", ""},
    {"PortugueseMonthName", "5 de jan. de 2026", "7:00:00", "2026-01-05", "07:00:00", ""},
    {"EnglishMonthFirst", "Dec 25, 2026", "10:00:00", "2026-12-25", "10:00:00", ""},
    {"UnitedStatesAfternoon", "12/25/26", "8:05:31 PM", "2026-12-25", "20:05:31", ""},
    {"UnitedStatesMidnightAndNoon", "1/13/26", "12:00:00 AM", "2026-01-13", "00:00:00", ""},
    {"NoonAsPm", "2026-01-13", "12:30:00 p.m.", "2026-01-13", "12:30:00", ""},
    {"DotsAsSeparators", "13.01.2026", "08.05.31", "2026-01-13", "08:05:31", ""},
    {"AmPmBeforeTheHour", "13/01/2026", "PM 3:05:31", "2026-01-13", "15:05:31", ""},
    {"NoSuchDay", "31/02/2026", "10:00:00", "", "10:00:00",
     "a data \"31/02/2026\" não está numa forma que o vantiro saiba ler; data_iso fica vazia"},
    {"HourOutOfRange", "13/01/2026", "25:00:00", "2026-01-13", "",
     "a hora \"25:00:00\" não está numa forma que o vantiro saiba ler; hora_iso fica vazia"},
    {"WordsItCannotRead", "amanh\xE3", "10:00:00", "", "10:00:00",
     "a data \"amanhã\" não está numa forma que o vantiro saiba ler; data_iso fica vazia"},
};

class IsoDates : public TableCommand, public ::testing::WithParamInterface<Tdatecase> {};

// The cells of a CSV row, quotes taken off.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (const char c : row) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.push_back(cell);
      cell.clear();
    } else if (c != '\r') {
      cell += c;
    }
  }
  cells.push_back(cell);
  return cells;
}

TEST_P(IsoDates, TableGivesTheIsoFormsOrAnEmptyCellAndAWarning) {
  const Tdatecase& c = GetParam();
  const std::string start = std::string("Sess\xE3o realizada em ") + c.date + ", " + c.time;
  const std::string path =
      File("r.txt", RecordOf({"Vantiro 1.0", "Participante: P01, 9 anos", "Experimentador: E02",
                              start, "Protocolo: treino.txt",
                              "Instru\xE7\xF5" "es: instrucoes.jpg",
                              "Marcardor de pontos vis\xEDvel."}) +
                        Trial(1, true, 10, 4, 5) + End());
  std::ostringstream out;
  std::ostringstream err;
  Ttableoptions options{{path}, std::nullopt, c.order};
  Tresult result;
  result.status = RunTable(options, out, err);
  result.csv = out.str();
  result.errLines = LinesOf(err.str());
  const std::vector<std::string> rows = LinesOf(result.csv);
  ASSERT_EQ(rows.size(), 2u) << result.csv;
  const std::vector<std::string> names = Cells(rows[0]);
  const std::vector<std::string> cells = Cells(rows[1]);
  ASSERT_EQ(names[6], "data_iso");
  ASSERT_EQ(names[7], "hora_iso");
  EXPECT_EQ(cells[6], c.isoDate);
  EXPECT_EQ(cells[7], c.isoTime);
  if (std::string(c.warning).empty()) {
    EXPECT_THAT(result.errLines, ::testing::IsEmpty());
    EXPECT_EQ(result.status, 0);
  } else {
    EXPECT_THAT(result.errLines, ElementsAre(path + ":4: aviso: " + c.warning));
    EXPECT_EQ(result.status, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, IsoDates, ::testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.name); });

// The session's start as the timing file beside the record keeps it (the detail of its
// inicio_sessao row) is sure, whatever the record's regional text: a date that reads two ways
// gives its ISO form without a warning. A timing file written before the start was kept there
// leaves the record's text to be read as without one.
struct Tstartcase {
  const char* name;
  const char* started;  // the inicio_sessao row's detail
  const char* time;     // the record's time text
  const char* isoDate;
  const char* isoTime;
  std::vector<std::string> warnings;  // after "PATH:LINE: aviso: ", r.txt's and then r.tempos.csv's
  Tdateorder order = Tdateorder::kUnknown;  // --date-order
};

void PrintTo(const Tstartcase& c, std::ostream* os) { *os << c.name; }

class IsoDatesFromTheTimingFile : public TableCommand,
                                  public ::testing::WithParamInterface<Tstartcase> {};

const Tstartcase kStarts[] = {
    {"SureForADateOfTwoReadings", "2026-05-01T10:00:00", "10:00:00", "2026-05-01", "10:00:00", {}},
    {"TheHourToo", "2026-05-01T22:04:05", "10:04:05 PM", "2026-05-01", "22:04:05", {}},
    {"OlderFileFallsBackToTheRecord", "", "10:00:00", "", "10:00:00",
     {"r.txt:4: aviso: a data \"05/01/2026\" pode ser dia/mês/ano (2026-01-05) ou mês/dia/ano "
      "(2026-05-01); data_iso fica vazia (--date-order dmy ou mdy diz qual)"}},
    {"NoSuchMomentFallsBackToTheRecord", "2026-02-30T10:00:00", "10:00:00", "", "10:00:00",
     {"r.txt:4: aviso: a data \"05/01/2026\" pode ser dia/mês/ano (2026-01-05) ou mês/dia/ano "
      "(2026-05-01); data_iso fica vazia (--date-order dmy ou mdy diz qual)",
      "r.tempos.csv:2: aviso: detalhe inválido \"2026-02-30T10:00:00\" para o evento "
      "inicio_sessao (não é uma data e hora AAAA-MM-DDTHH:MM:SS); a data da sessão é lida do "
      "registro"}},
    // The same moment, written twice at once, read otherwise: not one session's files.
    {"AnotherHourThanTheRecords", "2026-05-01T11:00:00", "10:00:00", "", "",
     {"r.txt:4: aviso: o registro diz que a sessão começou em \"05/01/2026, 10:00:00\" e o "
      "arquivo de tempos, em 2026-05-01T11:00:00; data_iso e hora_iso ficam vazias"}},
    {"AnotherDateThanTheOrderGiven", "2026-05-01T10:00:00", "10:00:00", "", "",
     {"r.txt:4: aviso: o registro diz que a sessão começou em \"05/01/2026, 10:00:00\" (lido "
      "com --date-order dmy) e o arquivo de tempos, em 2026-05-01T10:00:00; data_iso e hora_iso "
      "ficam vazias"},
     Tdateorder::kDayFirst},
    {"TheDateOfTheOrderGiven", "2026-05-01T10:00:00", "10:00:00", "2026-05-01", "10:00:00", {},
     Tdateorder::kMonthFirst},
};

TEST_P(IsoDatesFromTheTimingFile, TableTakesTheStartOfTheSession) {
  const Tstartcase& c = GetParam();
  const std::string start = std::string("Sess\xE3o realizada em 05/01/2026, ") + c.time;
  const std::string path =
      File("r.txt", RecordOf({"Vantiro 1.0", "Participante: P01, 9 anos", "Experimentador: E02",
                              start, "Protocolo: treino.txt",
                              "Instru\xE7\xF5" "es: instrucoes.jpg",
                              "Marcardor de pontos vis\xEDvel."}) +
                        Trial(1, true, 10, 4, 5) + End());
  File("r.tempos.csv", std::string("sessao,tentativa,evento,t_ms,fonte,detalhe\r\n"
                                   "1,,inicio_sessao,0.000,programa,") +
                           c.started + "\r\n");
  std::ostringstream out;
  std::ostringstream err;
  Tresult result;
  result.status = RunTable({{path}, std::nullopt, c.order}, out, err);
  result.csv = out.str();
  result.errLines = LinesOf(err.str());
  const std::vector<std::string> rows = LinesOf(result.csv);
  ASSERT_EQ(rows.size(), 2u) << result.csv;
  const std::vector<std::string> cells = Cells(rows[1]);
  EXPECT_EQ(cells[6], c.isoDate);
  EXPECT_EQ(cells[7], c.isoTime);
  const std::string folder = path.substr(0, path.size() - std::string("r.txt").size());
  std::vector<std::string> expected;
  for (const std::string& warning : c.warnings) expected.push_back(folder + warning);
  EXPECT_THAT(result.errLines, ElementsAreArray(expected));
  EXPECT_EQ(result.status, c.warnings.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, IsoDatesFromTheTimingFile, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

// A session simulated under Brazilian settings on the 5th of January: the record writes
// "05/01/2026", which reads two ways, and its timing file the start itself.
TEST(IsoDatesOfSimulatedSessions, ADateOfTwoReadingsIsSureFromTheTimingFile) {
  vantiro::testing::TempFolder folder;
  const std::string protocol = std::string(VANTIRO_APP_DIR) + "/protocolos/demonstracao.txt";
  const std::string record = (folder / "s.txt").string();
  const auto simulated = vantiro::testing::RunStagedProgram(
      "vantiro", {"simulate", protocol, "--start", "2026-01-05T10:00:00", "-o", record}, "",
      {"LANG=pt_BR.UTF-8", "LC_ALL=pt_BR.UTF-8"});
  ASSERT_EQ(simulated.status, 0) << simulated.err;
  const auto table = vantiro::testing::RunVantiroProgram({"table", record});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.err, "");
  EXPECT_THAT(table.out, HasSubstr(",2026-01-05,10:00:00,"));
  const auto report = vantiro::testing::RunVantiroProgram(
      {"report", record, "--protocol", protocol, "--csv", "-"});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_THAT(report.out, HasSubstr(",2026-01-05,10:00:00,"));
}

// The same session start simulated under the Brazilian and the C regional settings: each record
// has its own regional date, and both give one ISO date in table and in report --csv.
TEST(IsoDatesOfSimulatedSessions, EveryRegionalFormGivesTheSameIsoDate) {
  vantiro::testing::TempFolder folder;
  const std::string protocol =
      std::string(VANTIRO_APP_DIR) + "/protocolos/exemplo_duas_condicoes.txt";
  const std::vector<std::pair<std::string, std::string>> locales = {
      {"pt_BR.UTF-8", "25/12/2026"}, {"C", "25 Dec 2026"}};
  for (const auto& [locale, regional] : locales) {
    SCOPED_TRACE(locale);
    const std::string record = (folder / ("s_" + locale + ".txt")).string();
    const auto simulated = vantiro::testing::RunStagedProgram(
        "vantiro", {"simulate", protocol, "--start", "2026-12-25T21:04:05", "-o", record}, "",
        {"LANG=" + locale, "LC_ALL=" + locale});
    ASSERT_EQ(simulated.status, 0) << simulated.err;
#ifdef _WIN32
    // Windows takes its regional settings from the system, not from LANG: its one form (under
    // Wine the American "12/25/2026, 9:04:05 PM") gives the same ISO date and hour.
    const std::string start = ",2026-12-25,21:04:05,";
#else
    const std::string start = "," + regional + ",21:04:05,2026-12-25,21:04:05,";
#endif
    const auto table = vantiro::testing::RunVantiroProgram({"table", record});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_THAT(table.out, HasSubstr(start));
    const auto report = vantiro::testing::RunVantiroProgram(
        {"report", record, "--protocol", protocol, "--csv", "-"});
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_THAT(report.out, HasSubstr(start));
  }
}

}  // namespace
}  // namespace vantiro::cli
