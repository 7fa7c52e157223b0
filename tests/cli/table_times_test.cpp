// vantiro table with timing files beside the records: the four time columns derived from the
// rows of each trial, empty where a trial lacks them, and damaged timing files warned of without
// a value being guessed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "record_bytes.h"
#include "table_run.h"

namespace vantiro::cli {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::Not;
using namespace vantiro::cli::testing;

// Starts with a comma so that it can be appended straight to whatever column comes before it,
// resultado or the last of the titration.
const std::string kTimeColumns =
    ",tempo_escolha_ms,espera_real_ms,tempo_primeiro_ms,tempo_resposta_ms";

// The rows tobrin would write for the three trials of kExampleRecord, one per line, line 2 of
// the file first. Trial 3's task page was never painted (the program was closed first).
const std::vector<std::string> kTimingRows = {
    "1,,inicio_sessao,0.000,programa,",                  // line 2
    "1,,pagina,15.250,pintura,inst",                     // 3
    "1,,clique_instrucoes,2015.500,x11,",                // 4
    "1,1,pagina,2031.000,pintura,elo1",                  // 5
    "1,1,escolha,3531.125,x11,FIXO;livre",               // 6
    "1,1,inicio_espera,3531.125,x11,10",                 // 7
    "1,1,pagina,3547.000,pintura,aguarde",               // 8
    "1,1,fim_espera,13531.900,programa,10",              // 9
    "1,1,inicio_tarefa,13532.000,programa,9",            // 10
    "1,1,pagina,13548.250,pintura,eloA",                 // 11
    "1,1,clique_numero,14800.000,x11,4;conta",           // 12
    "1,1,clique_numero,15900.000,x11,5;conta",           // 13
    "1,1,resposta,15900.000,x11,correto;4;5",            // 14
    "1,1,pagina,15916.000,pintura,telabranca",           // 15
    "1,2,pagina,19000.000,pintura,elo1",                 // 16
    "1,2,escolha,19750.000,recebido,AJUSTAVEL;livre",    // 17
    "1,2,inicio_espera,19750.000,recebido,10",           // 18
    "1,2,pagina,19766.000,pintura,aguarde",              // 19
    "1,2,fim_espera,29759.000,programa,10",              // 20
    "1,2,inicio_tarefa,29760.000,programa,13",           // 21
    "1,2,pagina,29770.500,pintura,eloA",                 // 22
    "1,2,clique_numero,31000.000,x11,7;conta",           // 23
    "1,2,clique_numero,31500.000,x11,7;nao_conta",       // 24
    "1,2,clique_numero,32000.000,x11,5;conta",           // 25
    "1,2,resposta,32000.000,x11,errado;7;5",             // 26
    "1,3,pagina,35000.000,pintura,intercond",            // 27
    "1,3,inicio_pausa,35000.100,programa,4",             // 28
    "1,3,fim_pausa,39000.200,programa,4",                // 29
    "1,3,pagina,39010.000,pintura,elo1",                 // 30
    "1,3,escolha,40010.001,x11,FIXO;forcada",            // 31
    "1,3,inicio_espera,40010.001,x11,5",                 // 32
    "1,3,fim_espera,45010.000,programa,5",               // 33
    "1,3,inicio_tarefa,45010.500,programa,6",            // 34
    "1,3,clique_numero,46000.000,x11,\"2;conta\"",       // 35: a field quoted needlessly
    "1,3,clique_numero,47000.000,x11,4;conta",           // 36
    "1,3,resposta,47000.000,x11,correto;2;4",            // 37
    "1,3,fim_sessao,50000.000,programa,",                // 38
};
// Line L of the file is kTimingRows[L - 2].

// The time cells of the three trials for kTimingRows.
const std::vector<std::string> kTimes = {
    "1500.125,10017.125,1268.000,2368.000",
    "750.000,10020.500,1240.000,2240.000",
    "1000.001,,989.500,1989.500",
};

std::string TimingBytes(const std::vector<std::string>& rows) {
  std::string bytes = "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n";
  for (const std::string& row : rows) bytes += row + "\r\n";
  return bytes;
}

// The time cells of each row of a table (the last four fields; none of them is quoted).
std::vector<std::string> TimeCells(const std::string& csv) {
  std::vector<std::string> cells;
  std::vector<std::string> rows = LinesOf(csv);
  // Starts at 1 to pass over the table's header, so the result has one entry for each trial, in
  // the order of the table.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::string row = rows[i].substr(0, rows[i].size() - 1);  // without the CR
    std::size_t at = row.size();
    // Walks back over four commas, each search starting left of the comma just found. The one it
    // stops at precedes the first time cell: "correto,,,," leaves ",,,", the mark of a trial
    // without any times.
    for (int commas = 0; commas < 4; ++commas) at = row.rfind(',', at - 1);
    cells.push_back(row.substr(at + 1));
  }
  return cells;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TableTimes : public TableCommand {};

TEST_F(TableTimes, EachTrialGetsItsFourTimesAfterTheRecordsColumns) {
  const std::string record = File("P01417.txt", kExampleRecord);
  File("P01417.tempos.csv", TimingBytes(kTimingRows));
  const Tresult result = Run({record});
  // What the three rows have in common: the record's path and its session header, with date and
  // time both as written and in ISO form, then session number 1. The condition comes next and
  // differs between trials.
  const std::string session =
      record +
      ",P01,9,E02,14/03/2011,10:05:31,2011-03-14,10:05:31,treino.txt,instrucoes.jpg,sim,1,";
  EXPECT_EQ(result.csv,
            "arquivo,participante,idade,experimentador,data,hora,data_iso,hora_iso,protocolo,"
            "instrucoes,pontos_visiveis,sessao,condicao,tentativa,escolha,atraso,soma,escolha1,"
            "escolha2,resultado" + kTimeColumns + "\r\n" +
                session + "1,1,FIXO,10,9,4,5,correto," + kTimes[0] + "\r\n" +
                session + "1,2,AJUST\xC3\x81VEL,10,13,7,5,errado," + kTimes[1] + "\r\n" +
                session + "2,3,FIXO,5,6,2,4,correto," + kTimes[2] + "\r\n");
  EXPECT_THAT(result.errLines, IsEmpty());
  EXPECT_EQ(result.status, 0);
}

// Each start writes a header, one that saw no trial too, and the timing file numbers it: the
// session after it takes the rows of its own start.
TEST_F(TableTimes, ASessionAfterAStartWithoutTrialsTakesTheRowsOfItsOwnStart) {
  // The product line stands once at the top of a record, so it is cut from kExampleRecord and the
  // extra header goes between it and the original one. The trials thus belong to the second
  // header.
  const std::string product = "Vantiro 1.0\r\n";
  const std::string record =
      File("P01417.txt", product + Header("P01") + kExampleRecord.substr(product.size()));
  std::vector<std::string> rows = {"1,,inicio_sessao,0.000,programa,"};
  // Replaces the leading session number 1 with 2 and keeps the rest of the row. With the lone
  // inicio_sessao before them, the rows belong to the second start; a reader that counted only
  // sessions with trials would look for them under 1.
  for (const std::string& row : kTimingRows) rows.push_back("2" + row.substr(1));
  File("P01417.tempos.csv", TimingBytes(rows));
  const Tresult result = Run({record});
  EXPECT_THAT(TimeCells(result.csv), ElementsAreArray(kTimes));
}

TEST_F(TableTimes, ARecordWithoutTimesGetsEmptyCellsBesideOneWithThem) {
  const std::string timed = File("a.txt", kExampleRecord);
  File("a.tempos.csv", TimingBytes(kTimingRows));
  const std::string untimed = File("b.txt", kExampleRecord);
  // The record without times goes first on purpose: the table's header must already carry the time
  // columns before a record that has times is reached, and the rows of the first must be padded to
  // the same width.
  const Tresult result = Run({untimed, timed});
  EXPECT_THAT(LinesOf(result.csv).front(), EndsWith(kTimeColumns + "\r"));
  EXPECT_THAT(TimeCells(result.csv),
              ElementsAre(",,,", ",,,", ",,,", kTimes[0], kTimes[1], kTimes[2]));
  EXPECT_THAT(result.errLines, IsEmpty()) << "a record without times is no fault";
  EXPECT_EQ(result.status, 0);
}

TEST_F(TableTimes, TheTimesComeAfterTheReplayedTitration) {
  const std::string record = File("P01417.txt", kExampleRecord);
  File("P01417.tempos.csv", TimingBytes(kTimingRows));
  // Three blocks of seven lines, one for each trial of kExampleRecord. The third offers one
  // alternative, as trial 3's choice is forced, and its last line ends the condition, which is 2
  // in that trial's row.
  const std::string protocol =
      File("treino.txt", "sim\r\nsim\r\n10\r\n10\r\n10\r\nnao\r\nnao\r\n"
                         "sim\r\nsim\r\n10\r\n10\r\n10\r\nnao\r\nnao\r\n"
                         "sim\r\nnao\r\n5\r\n5\r\n4\r\nnao\r\nsim\r\n");
  const Tresult result = Run({record}, protocol);
  EXPECT_THAT(LinesOf(result.csv).front(),
              EndsWith("resultado,escolha_livre,ajuste,atraso_ajustavel" + kTimeColumns + "\r"));
  EXPECT_THAT(TimeCells(result.csv), ElementsAreArray(kTimes));
}

// The experimenter held the session during trial 1's wait (3 s), during trial 2's task (0.5 s),
// and during trial 3's task until the program was closed: each time leaves out what of a hold
// falls within it.
TEST_F(TableTimes, TheTimesLeaveOutTheStretchesTheSessionWasHeld) {
  std::vector<std::string> rows = kTimingRows;
  // The insertions go from the back to the front, so that each index still counts in the unchanged
  // kTimingRows: 34 is the second pick of trial 3, 21 the first pick of trial 2 and 7 the end of
  // trial 1's wait. This hold has no retomada, so it is still open when the answer comes.
  rows.insert(rows.begin() + 34, "1,3,pausa,46500.000,programa,");
  rows.insert(rows.begin() + 21, {"1,2,pausa,30000.000,programa,",
                                  "1,2,retomada,30500.000,programa,"});
  rows.insert(rows.begin() + 7, {"1,1,pausa,5000.000,programa,",
                                 "1,1,retomada,8000.000,programa,"});
  const std::string record = File("P01417.txt", kExampleRecord);
  File("P01417.tempos.csv", TimingBytes(rows));
  const Tresult result = Run({record});
  // Trial 1's wait loses 3000 ms, 10017.125 to 7017.125. In trial 2 the hold falls after the task
  // page was painted and before the first pick, so the wait keeps its value while both task times
  // lose 500. In trial 3 the first pick came before the hold; the answer at 47000 loses the 500
  // since 46500, 1989.5 to 1489.5.
  EXPECT_THAT(TimeCells(result.csv), ElementsAre("1500.125,7017.125,1268.000,2368.000",
                                                 "750.000,10020.500,740.000,1740.000",
                                                 "1000.001,,989.500,1489.500"));
  EXPECT_THAT(result.errLines, IsEmpty());
  EXPECT_EQ(result.status, 0);
}

// A whole folder given ("registro/*"): each timing file is read with its record, not as a record
// of its own. One given without its record is still read as a record, and refused.
TEST_F(TableTimes, TimingFilesGivenWithTheirRecordsAreReadOnlyWithThem) {
  const std::string record = File("P01417.txt", kExampleRecord);
  const std::string timing = File("P01417.tempos.csv", TimingBytes(kTimingRows));
  const std::string journal = File("P02-20110314-100531-4242.parcial", kExampleRecord);
  const std::string timingJournal =
      File("P02-20110314-100531-4242.tempos.parcial", TimingBytes(kTimingRows));
  // The reference for the comparison below: the record and the journal alone, each finding its
  // timing file in the folder by name.
  const Tresult alone = Run({record, journal});
  ASSERT_EQ(alone.errLines.size(), 1u) << "only: the journal is an interrupted session's";
  ASSERT_THAT(alone.csv, ::testing::HasSubstr(kTimes[0]));
  // The timing journal comes before its record, so the pairing can't depend on the order of the
  // arguments. Output, errors and status must all equal the reference, which rules out a second
  // set of rows as well as an extra warning.
  const Tresult folder = Run({timingJournal, record, timing, journal});
  EXPECT_EQ(folder.status, alone.status);
  EXPECT_EQ(folder.errLines, alone.errLines);
  EXPECT_EQ(folder.csv, alone.csv);

  // P01417.txt still lies in the folder but isn't among the arguments: what excuses a timing file
  // is its record being given, not its record existing.
  const Tresult lone = Run({timing});
  EXPECT_EQ(lone.status, 1);
  EXPECT_THAT(lone.errLines, Not(IsEmpty()));
}

// A journal's name ends in .parcial, and its times are looked for under .tempos.parcial, where a
// finished record's .txt goes with .tempos.csv.
TEST_F(TableTimes, AJournalReadsItsTimingJournal) {
  const std::string journal = File("P01-20110314-100531-4242.parcial", kExampleRecord);
  File("P01-20110314-100531-4242.tempos.parcial", TimingBytes(kTimingRows));
  const Tresult result = Run({journal});
  EXPECT_THAT(TimeCells(result.csv), ElementsAreArray(kTimes));
}

// The Windows program's timing file names its clicks' clock "windows" where Linux's names "x11":
// both read alike.
TEST_F(TableTimes, TheClocksOfBothSystemsReadAlike) {
  std::vector<std::string> rows = kTimingRows;
  int changed = 0;
  for (std::string& row : rows) {
    // Searching with both commas matches the whole source field, so a detail that happened to hold
    // the same letters would stay as it is. Rows from pintura, programa or recebido are passed
    // over.
    const std::size_t at = row.find(",x11,");
    if (at == std::string::npos) continue;
    row.replace(at, 5, ",windows,");
    ++changed;
  }
  // Had no row been changed, the test would pass without having read the other clock's name at
  // all.
  ASSERT_GT(changed, 0);
  const std::string record = File("P01.txt", kExampleRecord);
  File("P01.tempos.csv", TimingBytes(rows));
  const Tresult result = Run({record});
  EXPECT_THAT(result.errLines, IsEmpty());
  EXPECT_THAT(TimeCells(result.csv), ElementsAreArray(kTimes));
}

// A damaged timing file: the rows that read cleanly still give their times; what a left-out
// row would have given stays empty, and each fault is warned of with its line.
// A timing file whose line ends were changed (by an editor, a copy between systems) is read as
// the program wrote it, as a record is: CR LF, LF and CR each end a line, and the lines of its
// warnings are counted the same way.
TEST_F(TableTimes, EveryLineEndReadsAlike) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(end));
    std::vector<std::string> rows = kTimingRows;
    rows[10] = "1,1,clique_numero,14800.000,x11,4;sim";  // line 12, left out
    std::string bytes = TimingBytes(rows);
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos;) {
      bytes.replace(at, 2, end);
      // Steps over the end just written. With "\r\n" as the replacement, the search would
      // otherwise find the same place again and never finish.
      at += end.size();
    }
    const std::string record = File("P01417.txt", kExampleRecord);
    const std::string timing = File("P01417.tempos.csv", bytes);
    const Tresult result = Run({record});
    // With the pick at 14800 left out, the one at 15900 is the first that remains, so the first
    // pick and the answer fall together: 15900 - 13532 = 2368 in both cells.
    EXPECT_THAT(TimeCells(result.csv),
                ElementsAre("1500.125,10017.125,2368.000,2368.000", kTimes[1], kTimes[2]));
    EXPECT_THAT(result.errLines,
                ElementsAre(timing + ":12: aviso: detalhe inválido \"4;sim\" para o evento "
                                     "clique_numero; a linha foi ignorada"));
  }
}

// One way of damaging the file and what must come of it. The warnings are kept without the path,
// since the folder is made afresh for each test, and the bytes are built when the test asks for
// them.
struct DamageCase {
  const char* label;
  std::function<std::string()> bytes;  // the timing file
  std::vector<std::string> warnings;   // after "<timing file>:"
  std::vector<std::string> times;      // the three trials' cells
  // GoogleTest finds this by the argument's type and prints the label where it would otherwise
  // dump the raw bytes of the struct.
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }
};

std::vector<std::string> With(std::size_t index, const std::string& row) {
  std::vector<std::string> rows = kTimingRows;
  rows[index] = row;
  return rows;
}

// WithParamInterface adds GetParam to a fixture that already derives from Test.
class DamagedTimingFile : public TableCommand, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedTimingFile, WarnsAndLeavesOutWhatItCannotRead) {
  const std::string record = File("P01.txt", kExampleRecord);
  const std::string timing = File("P01.tempos.csv", GetParam().bytes());
  const Tresult result = Run({record});
  std::vector<std::string> warnings;
  for (const std::string& line : result.errLines) {
    // With 0 as the start, rfind can match at the front alone, so this asks whether the line
    // begins with the timing file's path. A complaint about the record or from elsewhere stops the
    // test here, before the path is cut off.
    ASSERT_EQ(line.rfind(timing + ":", 0), 0u) << line;
    warnings.push_back(line.substr(timing.size() + 1));
  }
  EXPECT_EQ(warnings, GetParam().warnings);
  EXPECT_EQ(TimeCells(result.csv), GetParam().times);
  // A warning is enough for status 1, though the table is still written with a row for each trial.
  EXPECT_EQ(result.status, 1);
}

// Ends the warnings about a single complete row that was dropped. A cut last row, a wrong header
// and a disagreement with the record have wordings of their own.
const std::string kLeftOut = "; a linha foi ignorada";

// Each case departs from the good file in one place, so the expected cells differ from kTimes just
// where that place is used. A row no time depends on leaves all three trials as they were. The
// labels become part of the test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTimingFile,
    ::testing::Values(
        DamageCase{"LastRowCut",
                   [] {
                     const std::string whole = TimingBytes(kTimingRows);
                     return whole.substr(0, whole.size() - 46);  // into trial 3's answer row
                   },
                   {"37: aviso: a última linha do arquivo de tempos está cortada e foi ignorada"},
                   {kTimes[0], kTimes[1], "1000.001,,989.500,"}},
        DamageCase{"BadNumber",
                   [] { return TimingBytes(With(4, "1,1,escolha,3531.12x,x11,FIXO;livre")); },
                   {"6: aviso: t_ms inválido \"3531.12x\"" + kLeftOut},
                   {",,1268.000,2368.000", kTimes[1], kTimes[2]}},
        DamageCase{"TooFewDecimals",
                   [] { return TimingBytes(With(8, "1,1,inicio_tarefa,13532.0,programa,9")); },
                   {"10: aviso: t_ms inválido \"13532.0\"" + kLeftOut},
                   {"1500.125,10017.125,,", kTimes[1], kTimes[2]}},
        DamageCase{"UnknownEvent",
                   [] { return TimingBytes(With(19, "1,2,inicio_tarefas,29760.000,programa,13")); },
                   {"21: aviso: evento desconhecido \"inicio_tarefas\"" + kLeftOut},
                   {kTimes[0], "750.000,10020.500,,", kTimes[2]}},
        DamageCase{"UnknownSource",
                   [] { return TimingBytes(With(15, "1,2,escolha,19750.000,mouse,AJUSTAVEL;livre")); },
                   {"17: aviso: fonte desconhecida \"mouse\"" + kLeftOut},
                   {kTimes[0], ",,1240.000,2240.000", kTimes[2]}},
        DamageCase{"BadDetail",
                   [] { return TimingBytes(With(10, "1,1,clique_numero,14800.000,x11,4;sim")); },
                   {"12: aviso: detalhe inválido \"4;sim\" para o evento clique_numero" + kLeftOut},
                   // The first pick is then the click that made the second.
                   {"1500.125,10017.125,2368.000,2368.000", kTimes[1], kTimes[2]}},
        DamageCase{"BlockOfTwoLines",
                   [] {
                     // Row 13 is a page painting that none of the times uses, so the cells stay
                     // complete. Its quoted detail runs over two lines of the file; the warning
                     // names the line where the row starts and writes CR and LF as \x0D and \x0A,
                     // which keeps the warning itself on one line.
                     return TimingBytes(
                         With(13, "1,1,bloco,15916.000,programa,\"---tentativa 1\r\nsim\""));
                   },
                   {"15: aviso: detalhe inválido \"---tentativa 1\\x0D\\x0Asim\" para o evento "
                    "bloco" + kLeftOut},
                   kTimes},
        DamageCase{"WrongFieldCount",
                   [] { return TimingBytes(With(12, "1,1,resposta,15900.000,x11,correto,4,5")); },
                   {"14: aviso: a linha tem 8 campos, não 6" + kLeftOut},
                   {"1500.125,10017.125,1268.000,", kTimes[1], kTimes[2]}},
        DamageCase{"TrialEventWithoutTrial",
                   [] { return TimingBytes(With(13, "1,,pagina,15916.000,pintura,telabranca")); },
                   {"15: aviso: fora de ordem: linha sem tentativa depois da tentativa 1" +
                    kLeftOut},
                   kTimes},
        DamageCase{"WrongHeader",
                   [] {
                     std::string bytes = TimingBytes(kTimingRows);
                     // Puts semicolons in the first line and keeps everything from its CR LF on.
                     // The rows are intact, yet none is read: one warning stands for the whole
                     // file and all cells are empty.
                     return "sessao;tentativa;evento;t_ms;fonte;detalhe" +
                            bytes.substr(bytes.find("\r\n"));
                   },
                   {"1: aviso: o arquivo de tempos não começa pelo cabeçalho "
                    "sessao,tentativa,evento,t_ms,fonte,detalhe: nenhuma linha dele foi lida"},
                   {",,,", ",,,", ",,,"}},
        DamageCase{"Empty",
                   [] { return std::string(); },
                   {"1: aviso: o arquivo de tempos não começa pelo cabeçalho "
                    "sessao,tentativa,evento,t_ms,fonte,detalhe: nenhuma linha dele foi lida"},
                   {",,,", ",,,", ",,,"}},
        DamageCase{"TrialGoesBack",
                   [] {
                     std::vector<std::string> rows = kTimingRows;
                     // Trial 1's choice moved after trial 2's rows.
                     rows.insert(rows.begin() + 25, rows[4]);
                     rows.erase(rows.begin() + 4);
                     return TimingBytes(rows);
                   },
                   {"26: aviso: fora de ordem: tentativa 1 depois da tentativa 2" + kLeftOut},
                   {",,1268.000,2368.000", kTimes[1], kTimes[2]}},
        DamageCase{"SessionWithoutItsStart",
                   [] {
                     std::vector<std::string> rows = kTimingRows;
                     rows.push_back("2,1,escolha,10.000,x11,FIXO;livre");
                     return TimingBytes(rows);
                   },
                   {"39: aviso: fora de ordem: sessao 2 aparece depois da sessao 1" + kLeftOut},
                   kTimes},
        DamageCase{"ChoiceDisagreesWithTheRecord",
                   [] { return TimingBytes(With(15, "1,2,escolha,19750.000,x11,FIXO;livre")); },
                   {"17: aviso: a tentativa 2 da sessão 1 tem escolha FIXO no arquivo de tempos, "
                    "mas escolha AJUSTAVEL no registro: seus tempos ficam vazios"},
                   {kTimes[0], ",,,", kTimes[2]}},
        DamageCase{"AnswerDisagreesWithTheRecord",
                   [] { return TimingBytes(With(35, "1,3,resposta,47000.000,x11,correto;4;2")); },
                   {"37: aviso: a tentativa 3 da sessão 1 tem resposta correto;4;2 no arquivo de "
                    "tempos, mas resposta correto;2;4 no registro: seus tempos ficam vazios"},
                   {kTimes[0], kTimes[1], ",,,"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TableTimes, ATimingFileThatCannotBeReadIsReportedAndLeavesItsCellsEmpty) {
  const std::string record = File("P01.txt", kExampleRecord);
  // A directory under the timing file's name exists but can't be read as a file. Unlike a timing
  // file that isn't there, which passes in silence, this is reported and gives status 1, and the
  // record's rows are still written.
  std::filesystem::create_directory(folder_ / "P01.tempos.csv");
  const Tresult result = Run({record});
  EXPECT_THAT(result.errLines, ElementsAre("vantiro: " + (folder_ / "P01.tempos.csv").string() +
                                           ": Cannot open file " +
                                           (folder_ / "P01.tempos.csv").string()));
  EXPECT_THAT(TimeCells(result.csv), ElementsAre(",,,", ",,,", ",,,"));
  EXPECT_EQ(result.status, 1);
}

TEST_F(TableTimes, ManyDamagedRowsAreShownUpToTheBoundAndCounted) {
  std::vector<std::string> rows = kTimingRows;
  for (int i = 0; i < 25; ++i) rows.push_back("1,3,ruido,50000.000,programa,");
  const std::string record = File("P01.txt", kExampleRecord);
  const std::string timing = File("P01.tempos.csv", TimingBytes(rows));
  const Tresult result = Run({record});
  ASSERT_EQ(result.errLines.size(), 21u);
  EXPECT_EQ(result.errLines.back(),
            timing + ":59: aviso: mais 5 linhas de tempos ignoradas, a partir desta linha, não "
                     "são mostradas");
  EXPECT_THAT(TimeCells(result.csv), ElementsAreArray(kTimes));
}

}  // namespace
}  // namespace vantiro::cli
