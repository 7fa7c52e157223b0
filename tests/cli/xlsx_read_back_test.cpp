// The spreadsheets of table --xlsx and report --xlsx read back by openpyxl, as a lab's script
// reads them: numbers are number cells, dates and hours date cells, text is text cells, and a
// text that looks like a formula stays text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "record_bytes.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using ::testing::HasSubstr;
using namespace vantiro::cli::testing;

struct Tcell {
  std::string type;    // openpyxl's: s text, n number, d date or hour, f formula
  std::string format;  // the number format
  std::string value;
};

// The cells of a workbook by sheet and place ("tentativas!B2").
std::map<std::string, Tcell> CellsOf(const std::string& path) {
  const std::string command =
      std::string(VANTIRO_DEBIAN_PYTHON) + " " + VANTIRO_XLSX_CELLS + " '" + path + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string text;
  char piece[4096];
  for (std::size_t n; pipe != nullptr && (n = std::fread(piece, 1, sizeof piece, pipe)) > 0;) {
    text.append(piece, n);
  }
  EXPECT_EQ(pipe != nullptr ? ::pclose(pipe) : -1, 0) << text;
  std::map<std::string, Tcell> cells;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> parts;
    std::istringstream fields(line);
    for (std::string part; std::getline(fields, part, '\t');) parts.push_back(part);
    if (parts.size() == 4) parts.emplace_back();
    EXPECT_EQ(parts.size(), 5u) << line;
    if (parts.size() == 5) cells[parts[0] + "!" + parts[1]] = {parts[2], parts[3], parts[4]};
  }
  return cells;
}

// Writes a workbook with openpyxl: rows of cells separated by "|", "#N" a number cell.
void WriteWorkbook(const std::string& path, const std::vector<std::string>& rows) {
  std::string command = std::string(VANTIRO_DEBIAN_PYTHON) + " " + VANTIRO_XLSX_WRITE_TABLE +
                        " '" + path + "'";
  for (const std::string& row : rows) command += " '" + row + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

MATCHER_P3(IsCell, type, format, value, "") {
  *result_listener << "type " << arg.type << ", format " << arg.format << ", value " << arg.value;
  return arg.type == type && arg.format == format && arg.value == value;
}

class XlsxReadBack : public ::testing::Test {
 protected:
  XlsxReadBack() {
    // Texts a spreadsheet would take for formulas, an age with a decimal comma, a Brazilian date
    // whose day is above 12, an afternoon hour of a 12-hour clock.
    WriteFileReplacing(record_, RecordOf({"Vantiro 1.0", "Participante: =1+1, 7,5 anos",
                                          "Experimentador: @SUM(A1)",
                                          "Sess\xE3o realizada em 25/12/2026, 8:05:31 PM",
                                          "Protocolo: +treino.txt",
                                          "Instru\xE7\xF5" "es: instrucoes.jpg",
                                          "Marcardor de pontos vis\xEDvel."}) +
                                    Trial(1, true, 10, 4, 5) + Trial(2, false, 12, 7, 5, false) +
                                    End());
  }

  int Run(std::vector<std::string> words) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunVantiro(words, out, errors);
    err_ = errors.str();
    out_ = out.str();
    return status;
  }

  vantiro::testing::TempFolder folder_;
  std::string record_ = (folder_ / "P01.txt").string();
  std::string out_;
  std::string err_;
};

TEST_F(XlsxReadBack, TableCellsHaveTheirKinds) {
  const std::string xlsx = (folder_ / "tabela.xlsx").string();
  ASSERT_EQ(Run({"table", record_, "--xlsx", xlsx}), 0) << err_;
  EXPECT_EQ(out_, "");  // the spreadsheet alone: no CSV on standard output
  const std::map<std::string, Tcell> cells = CellsOf(xlsx);
  const auto at = [&](const std::string& place) {
    const auto it = cells.find("tentativas!" + place);
    return it == cells.end() ? Tcell{"(none)", "", ""} : it->second;
  };
  const std::vector<std::pair<std::string, std::string>> names = {
      {"A1", "arquivo"}, {"G1", "data_iso"}, {"H1", "hora_iso"}, {"T1", "resultado"}};
  for (const auto& [place, name] : names) EXPECT_THAT(at(place), IsCell("s", "General", name));
  EXPECT_THAT(at("A2"), IsCell("s", "General", record_));
  EXPECT_THAT(at("B2"), IsCell("s", "General", "=1+1"));
  EXPECT_THAT(at("C2"), IsCell("s", "General", "7,5"));
  EXPECT_THAT(at("D2"), IsCell("s", "General", "@SUM(A1)"));
  EXPECT_THAT(at("E2"), IsCell("s", "General", "25/12/2026"));
  EXPECT_THAT(at("F2"), IsCell("s", "General", "8:05:31 PM"));
  EXPECT_THAT(at("G2"), IsCell("d", "yyyy-mm-dd", "2026-12-25T00:00:00"));
  EXPECT_THAT(at("H2"), IsCell("d", "hh:mm:ss", "20:05:31"));
  EXPECT_THAT(at("I2"), IsCell("s", "General", "+treino.txt"));
  EXPECT_THAT(at("K2"), IsCell("s", "General", "sim"));
  EXPECT_THAT(at("L2"), IsCell("n", "General", "1"));   // sessao
  EXPECT_THAT(at("N3"), IsCell("n", "General", "2"));   // tentativa
  EXPECT_THAT(at("O3"), IsCell("s", "General", "AJUSTÁVEL"));
  EXPECT_THAT(at("P3"), IsCell("n", "General", "12"));  // atraso
  EXPECT_THAT(at("T3"), IsCell("s", "General", "errado"));
  EXPECT_THAT(at("A4"), IsCell("(none)", "", ""));
  for (const auto& [place, cell] : cells) EXPECT_NE(cell.type, "f") << place;
}

TEST_F(XlsxReadBack, ReportSummaryCellsHaveTheirKindsBesideItsCsv) {
  const std::string csv = (folder_ / "resumo.csv").string();
  const std::string xlsx = (folder_ / "resumo.xlsx").string();
  // No protocol lies beside the record: the report says so (status 1) and still writes both.
  EXPECT_EQ(Run({"report", record_, "--csv", csv, "--xlsx", xlsx}), 1) << err_;
  const std::map<std::string, Tcell> cells = CellsOf(xlsx);
  const auto at = [&](const std::string& place) {
    const auto it = cells.find("resumo!" + place);
    return it == cells.end() ? Tcell{"(none)", "", ""} : it->second;
  };
  EXPECT_THAT(at("C2"), IsCell("s", "General", "=1+1"));
  EXPECT_THAT(at("D2"), IsCell("s", "General", "7,5"));
  EXPECT_THAT(at("E2"), IsCell("n", "General", "7.5"));  // idade_anos
  EXPECT_THAT(at("I2"), IsCell("d", "yyyy-mm-dd", "2026-12-25T00:00:00"));
  EXPECT_THAT(at("J2"), IsCell("d", "hh:mm:ss", "20:05:31"));
  EXPECT_THAT(at("M2"), IsCell("n", "General", "2"));  // tentativas
  EXPECT_THAT(at("N2"), IsCell("(none)", "", ""));     // free trials unknown without a protocol
  // The CSV keeps its guard for spreadsheets that evaluate what they open.
  EXPECT_THAT(ReadWholeFile(csv), HasSubstr(",'=1+1,\"7,5\",7.5,'@SUM(A1),"));
  for (const auto& [place, cell] : cells) EXPECT_NE(cell.type, "f") << place;
}

TEST_F(XlsxReadBack, ADateThatReadsTwoWaysLeavesItsCellEmpty) {
  WriteFileReplacing(record_, RecordOf({"Vantiro 1.0", "Participante: P01, 9 anos",
                                        "Experimentador: E02",
                                        "Sess\xE3o realizada em 05/01/2026, 10:00:00",
                                        "Protocolo: treino.txt",
                                        "Instru\xE7\xF5" "es: instrucoes.jpg",
                                        "Marcardor de pontos vis\xEDvel."}) +
                                  Trial(1, true, 10, 4, 5) + End());
  const std::string xlsx = (folder_ / "tabela.xlsx").string();
  const std::string csv = (folder_ / "tabela.csv").string();
  EXPECT_EQ(Run({"table", record_, "-o", csv, "--xlsx", xlsx}), 1);
  EXPECT_THAT(err_, HasSubstr("P01.txt:4: aviso: a data \"05/01/2026\" pode ser"));
  const std::map<std::string, Tcell> cells = CellsOf(xlsx);
  EXPECT_EQ(cells.count("tentativas!G2"), 0u);
  EXPECT_THAT(cells.at("tentativas!H2"), IsCell("d", "hh:mm:ss", "10:00:00"));
  EXPECT_THAT(ReadWholeFile(csv), HasSubstr(",05/01/2026,10:00:00,,10:00:00,"));
}

// The table's CSV and its workbook take their names together: when one cannot be written, the
// other is not left either.
TEST_F(XlsxReadBack, AWorkbookIsNotLeftWhenItsCsvCannotBeWritten) {
  const std::string folder = (folder_ / "pasta").string();
  std::filesystem::create_directory(folder);
  const std::string xlsx = (folder_ / "tabela.xlsx").string();
  EXPECT_NE(Run({"table", record_, "-o", folder, "--xlsx", xlsx}), 0);
  EXPECT_FALSE(std::filesystem::exists(xlsx));
  EXPECT_NE(Run({"report", record_, "--csv", folder, "--xlsx", xlsx}), 0);
  EXPECT_FALSE(std::filesystem::exists(xlsx));
}

// A protocol designed in a workbook that another program wrote (shared strings, number cells, a
// column of notes, an empty row, a second sheet) gives the protocol; a decimal delay is named by
// its row and column.
TEST_F(XlsxReadBack, AWorkbookOfBlocksGivesTheProtocol) {
  const std::string xlsx = (folder_ / "condicoes.xlsx").string();
  WriteWorkbook(xlsx, {"nota|mostrafixo|mostraaju|af1|af2|ajubase|resetat|encerra",
                       "forçada|sim|nao|#5|#15|#10|nao|nao", "||||||",
                       "livre, condição 2|sim|sim|#5|#15|$14|sim|sim"});
  const std::string protocol = (folder_ / "p.txt").string();
  ASSERT_EQ(Run({"protocol", xlsx, "-o", protocol}), 0) << err_;
  EXPECT_EQ(ReadWholeFile(protocol),
            "---tentativa 1\r\nsim\r\nnao\r\n5\r\n15\r\n10\r\nnao\r\nnao\r\n"
            "---tentativa 2\r\nsim\r\nsim\r\n5\r\n15\r\n$14\r\nsim\r\nsim\r\n");

  WriteWorkbook(xlsx, {"mostrafixo|mostraaju|af1|af2|ajubase|resetat|encerra",
                       "sim|sim|#5.5|#15|#10|nao|nao"});
  EXPECT_EQ(Run({"protocol", xlsx, "-o", protocol, "--force"}), 1);
  EXPECT_THAT(err_, HasSubstr(xlsx + ": linha 2, coluna af1 (C): 5.5 não é um número inteiro de "
                                     "segundos de -2147483648 a 2147483647\n"));
}

}  // namespace
}  // namespace vantiro::cli
