// vantiro table on record files in a folder: the CSV it writes, the warnings and errors on the
// error stream, and the exit status.
#include "table/table_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/system_path.h"
#include "record_bytes.h"
#include "table_run.h"

namespace vantiro::cli {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using namespace vantiro::cli::testing;
using vantiro::testing::TempFolder;
using vantiro::testing::WriteBytes;

// The twenty columns of every table, in order. ProtocolAddsTheTitrationColumns expects its three
// extra columns after these, so a column added or moved here also shifts the expected rows and the
// comma count there.
const std::string kColumns =
    "arquivo,participante,idade,experimentador,data,hora,data_iso,hora_iso,protocolo,instrucoes,"
    "pontos_visiveis,sessao,condicao,tentativa,escolha,atraso,soma,escolha1,escolha2,resultado";

TEST_F(TableCommand, ThreeTrialSessionGivesItsRowsExactly) {
  const std::string path = File("P01417.txt", kExampleRecord);
  const Tresult result = Run({path});
  // The first twelve columns, arquivo to sessao, are the same in all three rows because they come
  // from the file and its session header. The date and time appear twice, first as the record
  // writes them and then in ISO form.
  const std::string session = path +
                              ",P01,9,E02,14/03/2011,10:05:31,2011-03-14,10:05:31,treino.txt,instrucoes.jpg,sim,1,";
  // The result agrees with the sum: 4 + 5 = 9 is correto, while 7 + 5 = 12 against a sum of 13 is
  // errado. Trial 3 is in condition 2, yet its trial number runs on from condition 1.
  EXPECT_EQ(result.csv, kColumns + "\r\n" +
                            session + "1,1,FIXO,10,9,4,5,correto\r\n" +
                            session + "1,2,AJUST\xC3\x81VEL,10,13,7,5,errado\r\n" +
                            session + "2,3,FIXO,5,6,2,4,correto\r\n");
  EXPECT_THAT(result.errLines, IsEmpty());
  EXPECT_EQ(result.status, 0);
}

TEST_F(TableCommand, TextsAreUtf8AndQuotedWhereCsvNeedsIt) {
  // The bytes are Windows-1252: \x80 must come out as the euro sign, and \x81, which has no
  // character there, as U+0081. The participant line has commas and quotes inside the name, so
  // only the text after its last comma is the age. The literal is split after \xF5 because the "e"
  // that follows would otherwise be read as another hex digit.
  const std::string header = RecordOf({
      "Participante: Silva, \"Z\xE9\" \x80, 9, 5 anos",
      "Experimentador: Ana\x81\tB",
      "Sess\xE3o realizada em 14/03/2011, 10:05:31 PM",
      "Protocolo: a,b.txt",
      "Instru\xE7\xF5" "es: \xEDndice \"1\".jpg",
      "Marcardor de pontos n\xE3o vis\xEDvel.",
  });
  // The file's name has a comma too, so the path column needs quotes like the other texts.
  const std::string path = File("x, y.txt", kProduct + header + Trial(1, false, 10, 4, 5) + End());
  const Tresult result = Run({path});
  // Fields holding a comma or a quote are quoted, with inner quotes doubled; the tab in the
  // experimenter's name calls for no quoting. 10:05:31 PM stays as written in hora and becomes
  // 22:05:31 in hora_iso.
  EXPECT_EQ(result.csv, kColumns + "\r\n\"" + path +
                            "\",\"Silva, \"\"Z\xC3\xA9\"\" \xE2\x82\xAC, 9\",5,Ana\xC2\x81\tB,"
                            "14/03/2011,10:05:31 PM,2011-03-14,22:05:31,\"a,b.txt\",\"\xC3\xADndice \"\"1\"\".jpg\","
                            "nao,1,1,1,AJUST\xC3\x81VEL,10,9,4,5,correto\r\n");
  EXPECT_EQ(result.status, 0);
}

TEST_F(TableCommand, SessionsAreNumberedWithinEachFile) {
  const std::string first = File("a.txt", kProduct + Header("P01") + Trial(1, true, 10, 4, 5) +
                                              End() + Header("P02") + Trial(1, false, 7, 1, 2) +
                                              End());
  // A trial number other than 1 and a delay of -1 show that both are copied from the record: the
  // row has tentativa 4 although it is the session's first trial.
  const std::string second = File("b.txt", kProduct + Header("P03") + Trial(4, true, -1, 0, 0) + End());
  const Tresult result = Run({first, second});
  std::vector<std::string> rows = LinesOf(result.csv);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_THAT(rows[1], StartsWith(first + ",P01,"));
  EXPECT_THAT(rows[1], HasSubstr(",sim,1,1,1,FIXO,10,9,4,5,correto\r"));
  EXPECT_THAT(rows[2], StartsWith(first + ",P02,"));
  // The second session of a.txt gets sessao 2, while its condition starts again at 1. The
  // numbering starts over for b.txt, whose only session is 1.
  EXPECT_THAT(rows[2], HasSubstr(",sim,2,1,1,AJUST\xC3\x81VEL,7,3,1,2,correto\r"));
  EXPECT_THAT(rows[3], StartsWith(second + ",P03,"));
  EXPECT_THAT(rows[3], HasSubstr(",sim,1,1,4,FIXO,-1,0,0,0,correto\r"));
  EXPECT_EQ(result.status, 0);
}

TEST_F(TableCommand, WarningsNameTheFileAndLineAndMakeTheStatusOne) {
  std::string failedStart = Header("P01");
  // Cuts the header from its points marker line on, so the trial follows an incomplete header and
  // must still be tabled.
  failedStart.resize(failedStart.rfind("Marcardor"));
  const std::string cut = File("cut.txt", kProduct + failedStart + Trial(1, true, 10, 4, 5) +
                                              TrialStart(2, true, 3, 4));
  const std::string empty = File("vazio.txt", kProduct);
  const Tresult result = Run({cut, empty});
  std::vector<std::string> rows = LinesOf(result.csv);
  ASSERT_EQ(rows.size(), 2u);
  // No points marker line: the column stays empty.
  EXPECT_THAT(rows[1], HasSubstr(",instrucoes.jpg,,1,1,1,FIXO,10,9,4,5,correto\r"));
  // Warnings come in the order of the files, and by line within each. The interrupted trial is the
  // only notice that the session broke off: no second warning says that its end lines are missing.
  // The file without sessions has no line to name, so its warning carries the path alone.
  EXPECT_THAT(result.errLines,
              ElementsAre(cut + ":2: aviso: cabeçalho de sessão incompleto, falta a linha: "
                                "marcador de pontos",
                          cut + ":14: aviso: tentativa interrompida depois da linha da soma, sem "
                                "a linha da resposta: fica fora da tabela",
                          empty + ": aviso: o registro não tem nenhuma sessão"));
  EXPECT_EQ(result.status, 1);
}

// The session end line cut inside its time, with no break after it: the rows stay, a warning
// tells of the cut.
TEST_F(TableCommand, ARecordCutInItsLastLineIsWarned) {
  const std::string path =
      File("fim.txt", kExampleRecord.substr(0, kExampleRecord.size() - 3));
  const Tresult result = Run({path});
  EXPECT_EQ(LinesOf(result.csv).size(), 4u);
  EXPECT_THAT(result.errLines,
              ElementsAre(path + ":32: aviso: a última linha não termina com quebra de linha: o "
                                 "registro foi cortado, e ela pode estar incompleta: \"Fim da "
                                 "sessão: 10:07:0\""));
  EXPECT_EQ(result.status, 1);
}

// A session's journal reads as a record cut short: its complete trials, the line the crash cut
// left out, and a warning first that the file is a journal.
TEST_F(TableCommand, AJournalIsARecordCutShortAndSaysSo) {
  const std::string lines = kProduct + Header("P01") + Trial(1, true, 10, 4, 5);
  const std::string whole = File("P01-20261216-095024-4242.parcial", lines);
  // The last line stops inside the answer and has no line break. In a journal such a line is left
  // out, so trial 2 ends at its sum line and is reported as interrupted there.
  const std::string cut =
      File("P02-20261216-095024-4243.parcial", lines + TrialStart(2, true, 3, 4) + "Escolheu 1");
  const Tresult result = Run({whole, cut});
  const std::vector<std::string> rows = LinesOf(result.csv);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rows[1], StartsWith(whole + ",P01,"));
  EXPECT_THAT(rows[1], HasSubstr(",1,1,1,FIXO,10,9,4,5,correto\r"));
  EXPECT_THAT(rows[2], StartsWith(cut + ",P01,"));
  const std::string journal =
      ": aviso: é o diário de uma sessão que não terminou normalmente: lido como um registro "
      "interrompido";
  EXPECT_THAT(result.errLines,
              ElementsAre(whole + journal,
                          whole + ":2: aviso: a sessão não chegou ao fim (faltam as linhas de "
                                  "fim de sessão)",
                          cut + journal + "; a última linha, incompleta, fica de fora",
                          cut + ":15: aviso: tentativa interrompida depois da linha da soma, sem "
                                "a linha da resposta: fica fora da tabela"));
  EXPECT_EQ(result.status, 1);
}

TEST_F(TableCommand, FilesThatCannotBeTabledAreSkipped) {
  const std::string good = File("bom.txt", kExampleRecord);
  const std::string missing = (folder_ / "falta.txt").string();
  const std::string protocol = File("treino.txt", "---tentativa 1\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n");
  const std::string empty = File("vazio.txt", "");
  // The length is given because the bytes include NULs, at which a plain literal would end the
  // string.
  const std::string binary = File("foto.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
  // The good record stands between the bad ones, so its three rows show that an error neither
  // stops the run nor loses what follows. The folder itself is passed last, as a path that exists
  // but cannot be opened as a file.
  const Tresult result = Run({missing, protocol, good, empty, binary, folder_.Base()});
  EXPECT_EQ(LinesOf(result.csv).size(), 4u);
  EXPECT_THAT(result.csv, HasSubstr(good + ",P01,"));
  const std::string notRecord = ": não é um registro de sessão: a primeira linha não é \"Vantiro 1.0\"";
  EXPECT_THAT(result.errLines,
              ElementsAre("vantiro: " + missing + ": Cannot open file " + missing,
                          "vantiro: " + protocol + notRecord,
                          "vantiro: " + empty + ": não é um registro de sessão: o arquivo está vazio",
                          "vantiro: " + binary + notRecord,
                          "vantiro: " + ShownPath(folder_.Base()) + ": Cannot open file " +
                              ShownPath(folder_.Base())));
  EXPECT_EQ(result.status, 1);
}

TEST_F(TableCommand, NoRecordThatReadsGivesTheHeaderRowAlone) {
  const Tresult result = Run({(folder_ / "falta.txt").string()});
  // A record that cannot be opened still leaves a valid, empty table, unlike an unreadable
  // protocol, which leaves no output at all.
  EXPECT_EQ(result.csv, kColumns + "\r\n");
  EXPECT_EQ(result.status, 1);
}

// The values of the three titration columns are the replay's; here, the columns and what the
// protocol given says about the record.
std::string ExampleProtocol() {
  // One block of eight lines for each trial of the example record. The second and third lines say
  // which alternatives are offered: both in blocks 1 and 2, only the first in block 3. The closing
  // "sim" of block 3 ends its condition.
  return "---tentativa 1\r\nsim\r\nsim\r\n10\r\n10\r\n10\r\nnao\r\nnao\r\n"
         "---tentativa 2\r\nsim\r\nsim\r\n10\r\n10\r\n10\r\nnao\r\nnao\r\n"
         "---tentativa 3\r\nsim\r\nnao\r\n5\r\n5\r\n10\r\nnao\r\nsim\r\n";
}

TEST_F(TableCommand, ProtocolAddsTheTitrationColumns) {
  const std::string record = File("P01417.txt", kExampleRecord);
  const std::string protocol = File("treino.txt", ExampleProtocol());
  const Tresult result = Run({record}, protocol);
  const std::vector<std::string> rows = LinesOf(result.csv);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], kColumns + ",escolha_livre,ajuste,atraso_ajustavel\r");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // Twenty-three columns make 22 commas. Counting them works only because no field of this
    // record contains a comma.
    EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), 22) << rows[i];
  }
  EXPECT_THAT(rows[3], HasSubstr(",2,3,FIXO,5,6,2,4,correto,"));
  EXPECT_THAT(result.errLines, IsEmpty());
  EXPECT_EQ(result.status, 0);
}

TEST_F(TableCommand, ProtocolOfAnotherNameIsWarnedPerSession) {
  const std::string record = File("P01417.txt", kExampleRecord + Header("P01", "9", "E02", "outro.txt") +
                                                     Trial(1, true, 10, 4, 5) + End());
  const std::string protocol = File("treino2.txt", ExampleProtocol());
  const Tresult result = Run({record}, protocol);
  // Only the two name warnings are required, one at each session's header; others may come with
  // them, since the second session has one trial against the protocol's three blocks.
  EXPECT_THAT(result.errLines,
              ::testing::IsSupersetOf(
                  {record + ":2: aviso: a sessão 1 usou o protocolo \"treino.txt\", não \"treino2.txt\"",
                   record + ":33: aviso: a sessão 2 usou o protocolo \"outro.txt\", não \"treino2.txt\""}));
  EXPECT_EQ(result.status, 1);
}

TEST_F(TableCommand, ReplayWarningsReachTheErrorStream) {
  // Trial 3 chooses A where the protocol's third block offers B alone.
  std::string protocol = ExampleProtocol();
  // The 5 in the search text ties the match to block 3 and is not replaced: the 10 characters are
  // the two answers with their line breaks. The new text has the same length, so the rest of the
  // protocol stays in place.
  protocol.replace(protocol.rfind("sim\r\nnao\r\n5"), 10, "nao\r\nsim\r\n");
  const std::string record = File("P01417.txt", kExampleRecord);
  const Tresult result = Run({record}, File("treino.txt", protocol));
  // Without this check the loop below would pass on an empty list.
  ASSERT_THAT(result.errLines, ::testing::Not(IsEmpty()));
  for (const std::string& line : result.errLines) {
    EXPECT_THAT(line, StartsWith(record + ":")) << line;
    EXPECT_THAT(line, HasSubstr(": aviso: ")) << line;
  }
  EXPECT_EQ(result.status, 1);
}

TEST_F(TableCommand, UnreadableProtocolStopsBeforeAnyRow) {
  const std::string record = File("P01417.txt", kExampleRecord);
  const std::string missing = (folder_ / "falta.txt").string();
  const Tresult result = Run({record}, missing);
  // Not even the header row is written, although the record itself is good: the protocol decides
  // the columns, so it has to be read first.
  EXPECT_EQ(result.csv, "");
  EXPECT_THAT(result.errLines, ElementsAre("vantiro: " + missing + ": Cannot open file " + missing));
  EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace vantiro::cli
