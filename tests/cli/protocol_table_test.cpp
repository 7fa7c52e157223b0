// vantiro protocol: a protocol made into its table of blocks (CSV or xlsx) and back, byte for
// byte; a table designed by hand made into a protocol; and every error of a table named by its
// row and column, with nothing written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "protocol_bytes.h"
#include "protocol_sheet/xlsx_reader.h"
#include "table/xlsx_sheet.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// Lines, each followed by CR LF.
std::string Lines(const std::vector<std::string>& lines) {
  // An empty string in the list becomes a bare CR LF; HeadersOfAnyText uses this for a block whose
  // header line is empty.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The line end closing the text gives no extra empty entry, so the result holds exactly the
// messages written and can be compared as a whole list.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the command inside the test process through RunVantiro, with string streams in place of the
// real ones. GoogleTest builds a new fixture for each test, so each has its own folder.
class ProtocolCommand : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) { return (folder_ / name).string(); }
  // Returns the whole path, so that a file can be written and named on the command line in one
  // expression.
  std::string File(const std::string& name, const std::string& bytes) {
    WriteFileReplacing(Path(name), bytes);
    return Path(name);
  }
  // Puts the command's name in front, so tests give only the words after it. Both out_ and err_
  // are overwritten on each call and must be checked before the next Run.
  int Run(std::vector<std::string> words) {
    words.insert(words.begin(), "protocol");
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunVantiro(words, out, errors);
    out_ = out.str();
    err_ = errors.str();
    return status;
  }

  vantiro::testing::TempFolder folder_;
  std::string out_;
  std::string err_;
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The bytes are both the input and the result expected back.
struct Tround {
  const char* name;
  std::string bytes;
};

// Protocols that follow the flag and integer rules, in every form the rules allow.
std::vector<Tround> Rounds() {
  // The integer forms must travel as text: were " 5" or "$FF" turned into a number on the way, it
  // would come back as other bytes. The header "'citado" matters because the table itself puts an
  // apostrophe before some texts, and taking that one off again must not remove the header's own.
  return {
      {"Sample", ReadWholeFile(std::string(VANTIRO_APP_DIR) +
                               "/protocolos/exemplo_duas_condicoes.txt")},
      {"Demo", ReadWholeFile(std::string(VANTIRO_APP_DIR) + "/protocolos/demonstracao.txt")},
      {"Empty", ""},
      {"EveryIntegerForm",
       ProtocolBytes({Block(true, true, "$FF", " 5", "-5"), Block(true, false, "+5", "0x10", "X1f"),
                      Block(false, true, "2147483647", "-2147483648", "  007", true, true)})},
      // Headers are never read: any text stands there, a spreadsheet's formula starts and an
      // apostrophe in front included.
      {"HeadersOfAnyText",
       Lines({"---tentativa 1 (treino)", "sim", "sim", "5", "10", "10", "nao", "nao",
              "=SOMA(A1)", "sim", "nao", "5", "5", "8", "sim", "sim",
              "'citado", "nao", "sim", "1", "2", "3", "nao", "nao",
              "-5", "sim", "sim", "1", "2", "3", "nao", "nao",
              "", "sim", "sim", "1", "2", "3", "nao", "nao",
              "bloco \"ç\xE3o\", com v\xEDrgula", "sim", "sim", "1", "2", "3", "nao", "nao"})},
  };
}

class ProtocolRoundTrip : public ProtocolCommand, public ::testing::WithParamInterface<Tround> {};

TEST_P(ProtocolRoundTrip, TheTableGivesTheProtocolsBytesBack) {
  const std::string protocol = File("p.txt", GetParam().bytes);
  for (const std::string table : {"t.csv", "t.xlsx"}) {
    SCOPED_TRACE(table);
    // Writing and reading xlsx are separate parts of a build, and the round needs both.
    if (table == "t.xlsx" && !(kXlsxBuiltIn && kXlsxReadBuiltIn)) continue;  // a build without
    // The direction follows from the files' names and not their contents: the empty protocol here
    // is accepted as a protocol, while an empty t.csv among the bad tables is read as a table.
    ASSERT_EQ(Run({protocol, "-o", Path(table)}), 0) << err_;
    EXPECT_EQ(err_, "");
    // Each table has its own output name, so the second round does not meet the protocol left by
    // the first, which it could not replace without --force.
    const std::string back = Path("back-" + table + ".txt");
    ASSERT_EQ(Run({Path(table), "-o", back}), 0) << err_;
    EXPECT_EQ(err_, "");
    EXPECT_EQ(ReadWholeFile(back), GetParam().bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Protocols, ProtocolRoundTrip, ::testing::ValuesIn(Rounds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtocolCommand, TheCsvTableHasANamedColumnForEachLineOfABlock) {
  const std::string protocol =
      File("p.txt", ProtocolBytes({Block(true, false, "5", "15", "10"),
                                   Block(true, true, "$A", "15", "20", true, true)}));
  ASSERT_EQ(Run({protocol}), 0) << err_;
  // The columns stand in the order of a block's lines. The apostrophe keeps a spreadsheet from
  // taking "---" for the start of a formula, and "$A" stays as written instead of becoming 10.
  EXPECT_EQ(out_,
            "cabecalho,mostrafixo,mostraaju,af1,af2,ajubase,resetat,encerra\r\n"
            "'---tentativa 1,sim,nao,5,15,10,nao,nao\r\n"
            "'---tentativa 2,sim,sim,$A,15,20,sim,sim\r\n");
}

// A table as a researcher saves it from a spreadsheet on a Brazilian Windows: semicolons,
// Windows-1252, no header column, a column of notes, an empty row, columns in another order.
TEST_F(ProtocolCommand, ATableDesignedByHandGivesTheProtocol) {
  // Column names are matched whatever their case, as "Mostrafixo" shows, though the flags
  // themselves are not: "Sim" is an error below. The quotes around the last note keep its
  // semicolon from starting another cell.
  const std::string table = File(
      "condicoes.csv",
      "Mostrafixo;mostraaju;af1;af2;ajubase;encerra;resetat;nota\r\n"
      "sim;nao;5;15;10;nao;nao;for\xE7" "ada A\r\n"
      ";;;;;;;\r\n"
      "sim;sim;5;15;10;sim;sim;\"livre; nova condi\xE7\xE3o\"\r\n");
  ASSERT_EQ(Run({table}), 0) << err_;
  // ProtocolBytes numbers its blocks 1 and 2, so equality shows that blocks without a header
  // column get the usual headers and that the empty row uses up no number.
  EXPECT_EQ(out_, ProtocolBytes({Block(true, false, "5", "15", "10"),
                                 Block(true, true, "5", "15", "10", true, true)}));
}

struct Tbadtable {
  const char* name;
  std::string csv;
  std::vector<std::string> errors;  // after "vantiro: PATH: "
};

std::vector<Tbadtable> BadTables() {
  // The names are row 1, so the first block of each table below is row 2.
  const std::string names = "cabecalho,mostrafixo,mostraaju,af1,af2,ajubase,resetat,encerra\r\n";
  // Errors are expected by row and then by column, with the column's spreadsheet letter: af1 is
  // the fourth, hence D. Rows are counted, not lines of text: the quoted header "a", line break,
  // "b" takes two lines, yet the next row is still 3. In "€ →" the arrow is at fault, since
  // Windows-1252 does have the euro sign.
  return {
      {"FlagsAndDelays",
       names + ",sim,sim,5,10,10,nao,nao\r\n" + ",Sim,sim,1O,10,,não,\r\n" +
           ",sim,sim,5.5,\"5 \",10,nao,nao\r\n",
       {"linha 3, coluna mostrafixo (B): \"Sim\" não é \"sim\" nem \"nao\"",
        "linha 3, coluna af1 (D): \"1O\" não é um número inteiro; o tobrin pararia com a "
        "mensagem: '1O' is not a valid integer value.",
        "linha 3, coluna ajubase (F): está vazia; escreva o atraso em segundos",
        "linha 3, coluna resetat (G): \"não\" não é \"sim\" nem \"nao\"",
        "linha 3, coluna encerra (H): está vazia; escreva sim ou nao",
        "linha 4, coluna af1 (D): \"5.5\" não é um número inteiro; o tobrin pararia com a "
        "mensagem: '5.5' is not a valid integer value.",
        "linha 4, coluna af2 (E): \"5 \" não é um número inteiro; o tobrin pararia com a "
        "mensagem: '5 ' is not a valid integer value."}},
      {"MissingAndRepeatedColumns",
       "mostrafixo,af1,af2,ajubase,resetat,encerra,af1\r\nsim,1,2,3,nao,nao,1\r\n",
       {"linha 1, coluna af1 (G): a coluna af1 já está na coluna B",
        "linha 1, coluna mostraaju: falta esta coluna na linha dos nomes"}},
      {"HeaderWithABreakAndACharacterOutsideTheCodePage",
       names + "\"a\r\nb\",sim,sim,1,2,3,nao,nao\r\n" + "\xE2\x82\xAC \xE2\x86\x92,sim,sim,1,2,3,nao,nao\r\n",
       {"linha 2, coluna cabecalho (A): o cabeçalho tem uma quebra de linha; um protocolo tem "
        "uma linha por campo",
        "linha 3, coluna cabecalho (A): \"€ →\" tem um caractere que os arquivos de protocolo "
        "(Windows-1252) não têm"}},
      {"Empty", "", {"linha 1, coluna mostrafixo: a tabela está vazia: falta a linha com os "
                     "nomes das colunas"}},
      {"QuoteLeftOpen", names + "\"aberta,sim\r\n", {"linha 2: as aspas abertas numa célula não "
                                                      "se fecham até o fim do arquivo"}},
  };
}

class ProtocolOfABadTable : public ProtocolCommand,
                            public ::testing::WithParamInterface<Tbadtable> {};

TEST_P(ProtocolOfABadTable, NamesEveryErrorByRowAndColumnAndWritesNothing) {
  const std::string table = File("t.csv", GetParam().csv);
  const std::string output = Path("p.txt");
  EXPECT_EQ(Run({table, "-o", output}), 1);
  std::vector<std::string> expected;
  for (const std::string& error : GetParam().errors) {
    expected.push_back("vantiro: " + table + ": " + error);
  }
  // The closing message is expected in every case but QuoteLeftOpen. Empty has a single error too,
  // but its name lets it through the second half of the condition.
  if (GetParam().errors.size() > 1 || std::string(GetParam().name) != "QuoteLeftOpen") {
    expected.push_back("vantiro: " + table + ": nenhum protocolo foi gravado");
  }
  // The whole error stream is compared, in order, so an extra, missing or misplaced message fails
  // the test.
  EXPECT_THAT(LinesOf(err_), ElementsAreArray(expected));
  EXPECT_FALSE(std::filesystem::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Tables, ProtocolOfABadTable, ::testing::ValuesIn(BadTables()),
                         [](const auto& info) { return std::string(info.param.name); });

// A protocol against the rules still gives its table, lines as they stand, with a warning for
// each line that keeps the table from making a protocol again.
TEST_F(ProtocolCommand, LinesAgainstTheRulesAreWarnedOfAndWrittenAsTheyStand) {
  const std::string protocol =
      File("p.txt", Lines({"---tentativa 1", "Sim", "sim", "1O", "10", "10", "nao", "=1"}));
  // The status is 1 although the table is written, so a script can tell that the protocol needs
  // correcting.
  EXPECT_EQ(Run({protocol}), 1);
  // A flag that starts like a formula gets the apostrophe too, so "=1" is written as "'=1". The
  // other wrong texts stand unchanged.
  EXPECT_EQ(out_,
            "cabecalho,mostrafixo,mostraaju,af1,af2,ajubase,resetat,encerra\r\n"
            "'---tentativa 1,Sim,sim,1O,10,10,nao,'=1\r\n");
  const std::string tail = "; a tabela o leva como está, mas só volta a ser protocolo depois de "
                           "corrigido";
  // Warnings start with the path and the line number, without the "vantiro: " that opens the
  // errors.
  EXPECT_THAT(LinesOf(err_),
              ElementsAreArray({protocol + ":2: aviso: bloco 1, mostrafixo: \"Sim\" não é \"sim\" "
                                           "nem \"nao\"" + tail,
                                protocol + ":4: aviso: bloco 1, af1: \"1O\" não é um número "
                                           "inteiro" + tail,
                                protocol + ":8: aviso: bloco 1, encerra: \"=1\" não é \"sim\" nem "
                                           "\"nao\"" + tail}));
}

TEST_F(ProtocolCommand, AnIncompleteLastBlockGivesNoTable) {
  const std::string protocol =
      File("p.txt", Lines({"---tentativa 1", "sim", "sim", "1", "10", "10", "nao", "nao",
                           "---tentativa 2", "sim"}));
  const std::string table = Path("t.csv");
  EXPECT_EQ(Run({protocol, "-o", table}), 1);
  EXPECT_THAT(LinesOf(err_),
              ElementsAreArray({"vantiro: " + protocol + ": linha 9: o último bloco (bloco 2) "
                                "tem só 2 das 8 linhas; complete-o (vantiro check mostra o que "
                                "falta) antes de fazer a tabela",
                                "vantiro: " + protocol + ": nenhuma tabela foi gravada"}));
  // The first block is complete, but no table is made of it alone.
  EXPECT_FALSE(std::filesystem::exists(table));
}

// A protocol made again from its table replaces the protocol only when asked to.
TEST_F(ProtocolCommand, AnExistingProtocolIsReplacedOnlyWithForce) {
  const std::string bytes = ProtocolBytes({Block(true, true, "5", "10", "10")});
  const std::string protocol = File("p.txt", bytes);
  ASSERT_EQ(Run({protocol, "-o", Path("t.csv")}), 0) << err_;
  // Status 2 is the refusal of an existing protocol as output; the bytes are then read again to
  // show that it was left as it was.
  EXPECT_EQ(Run({Path("t.csv"), "-o", protocol}), 2);
  EXPECT_EQ(ReadWholeFile(protocol), bytes);
  // The same words with --force are accepted, and the protocol made from its own table has the
  // bytes it started with.
  EXPECT_EQ(Run({Path("t.csv"), "-o", protocol, "--force"}), 0) << err_;
  EXPECT_EQ(ReadWholeFile(protocol), bytes);
}

}  // namespace
}  // namespace vantiro::cli
