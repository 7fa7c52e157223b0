// The staged vantiro program, run as a child process with no display: its exit statuses, its
// help, and a protocol taken through simulate, table and plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "files/file_write.h"
#include "program_run.h"
#include "protocol_bytes.h"
#include "record_bytes.h"
#include "temp_folder.h"

namespace vantiro::testing {
namespace {

// Binary mode keeps the CR LF line ends and the Windows-1252 bytes as given. In text mode Windows
// would write each "\n" as "\r\n", and the byte comparisons further down would fail. The stream is
// a temporary, so the file is closed by the time the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Counts line feeds, so a CR LF counts once and a last line without its line end is not counted.
std::size_t CountLines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(VantiroProgram, ExitStatusesAndHelp) {
  // Each row holds the words, the exit status, and a text looked for in the output and in the
  // error stream. Status 2 stands for a command line refused for its form, 1 for a file that
  // cannot be opened. The form is checked first: r.txt cannot be opened, as the plot row with
  // status 1 shows, yet the other rows naming it end with 2. The pair x.html and ./x.html is
  // refused too, so outputs are not compared by their spelling alone.
  const std::vector<ExpectedAnswer> answers = {
      {{"--help"}, 0, "Uso: vantiro COMANDO", ""},
      {{"help", "simulate"}, 0, "--choose REGRA", ""},
      {{"check", "--help"}, 0, "Uso: vantiro check PROTOCOLO", ""},
      {{"table", "-h"}, 0, "Uso: vantiro table", ""},
      {{"check", "--help"}, 0, "  -o ARQUIVO            grava o relatório", ""},
      {{"plot", "--help"}, 0, "  --force               com -o, substitui", ""},
      {{"plot", "--help"}, 0, "ponto de indiferença", ""},
      {{"table", "--help"}, 0, "é lido só com ele", ""},
      {{}, 2, "", "Uso: vantiro COMANDO"},
      {{"analyse", "x"}, 2, "", "comando desconhecido: \"analyse\""},
      {{"check"}, 2, "", "falta o protocolo a conferir"},
      {{"check", "--fast", "p.txt"}, 2, "", "opção desconhecida: --fast"},
      {{"simulate", "p.txt", "--accuracy", "1.5"}, 2, "", "probabilidade de 0 a 1"},
      {{"simulate", "p.txt", "--choose", "random:x"}, 2, "", "random:P"},
      {{"simulate", "p.txt", "--choose", "sometimes"}, 2, "", "regra de escolha desconhecida"},
      {{"simulate", "p.txt", "--seed"}, 2, "", "falta o valor da opção --seed"},
      {{"simulate", "p.txt", "--seed", "1", "--seed", "2"}, 2, "", "mais de uma vez"},
      {{"simulate", "p.txt", "--start", "ontem"}, 2, "", "AAAA-MM-DDTHH:MM:SS"},
      {{"simulate", "a.txt", "b.txt"}, 2, "", "um protocolo, e só um"},
      {{"plot", "r.txt", "--protocol", "p.txt"}, 2, "", "-o SAIDA.png"},
      {{"plot", "r.txt", "--protocol", "p.txt", "-o", "r.gif"}, 2, "", ".png ou .svg"},
      {{"plot", "r.txt", "-o", "r.png"}, 1, "", "Cannot open file r.txt"},
      {{"report", "--help"}, 0, "Uso: vantiro report REGISTRO...", ""},
      {{"report", "--help"}, 0, "não estabilizou\n(poucas tentativas livres)", ""},
      {{"report"}, 2, "", "falta o registro do relatório"},
      {{"report", "r.txt"}, 2, "", "report precisa de -o RELATORIO.html, de --csv RESUMO.csv"},
      {{"report", "r.txt", "-o", "x.html", "--csv", "x.html"}, 2, "", "arquivos diferentes"},
      {{"report", "r.txt", "-o", "x.html", "--csv", "./x.html"}, 2, "", "arquivos diferentes"},
      {{"report", "r.txt", "-o", "x.html", "--last", "0"}, 2, "", "--last"},
      {{"report", "r.txt", "--csv", "x.csv", "--pooled-csv", "./x.csv"}, 2, "",
       "--csv e --pooled-csv devem ser arquivos diferentes"},
      {{"report", "r.txt", "-o", "x.html", "--pooled-csv", "-"}, 2, "",
       "com -o e --pooled-csv, report grava dois arquivos: nenhum deles pode ser \"-\""},
      {{"report", "--help"}, 0, "  --pooled-csv PARTICIPANTES.csv", ""},
      {{"simulate", "/nonexistent/p.txt"}, 1, "", "Cannot open file /nonexistent/p.txt"},
      {{"table", "r.txt", "--date-order", "ymd"}, 2, "", "--date-order deve ser dmy"},
      {{"report", "r.txt", "--csv", "x.csv", "--date-order", "DMY"}, 2, "", "dmy (dia/mês/ano)"},
      {{"table", "r.txt", "-o", "x.csv", "--xlsx", "./x.csv"}, 2, "",
       "-o e --xlsx devem ser arquivos diferentes"},
      {{"report", "r.txt", "--csv", "-", "--xlsx", "x.xlsx"}, 2, "", "nenhum deles pode ser \"-\""},
      {{"protocol"}, 2, "", "uma tabela ou um protocolo, e só um"},
      {{"protocol", "t.csv", "-o", "u.xlsx"}, 2, "", "-o não pode ser outra tabela"},
      {{"protocol", "--help"}, 0, "Uso: vantiro protocol TABELA.csv|TABELA.xlsx", ""},
  };
  for (const ExpectedAnswer& answer : answers) CheckAnswer("vantiro", answer);
}

// A protocol of two conditions: six free trials, then six more after a 2-second pause.
std::string TwoConditions() {
  // Indexes start at 0, so blocks[6] is block 7, the first of the second six. It differs from the
  // others in its ajubase of 2 and in having both resetat and encerra set. The line counts
  // expected below (14 and 13) rest on these twelve blocks.
  std::vector<Tblocktexts> blocks(12, Block(true, true, "2", "8", "6"));
  blocks[6] = Block(true, true, "2", "8", "2", true, true);
  return ProtocolBytes(blocks);
}

// The commands form a chain: the record simulate writes is the input of table and plot. Their
// statuses are asserted rather than expected, because after a failed step the later ones would
// only fail for the same reason.
TEST(VantiroProgram, SimulateTableAndPlotOneSession) {
  TempFolder folder;
  const std::string protocol = (folder / "duas.txt").string();
  const std::string record = (folder / "sessao.txt").string();
  WriteFile(protocol, TwoConditions());

  // A day above 12, so that the record's regional date reads one way only, whatever the
  // regional settings, and table has nothing to warn of.
  const std::string kStart = "2026-01-15T10:00:00";
  // The run further down repeats these words, --seed and --start included, and changes only the
  // output file, so that the two records can be compared byte for byte.
  const ProgramRun simulated =
      RunVantiroProgram({"simulate", protocol, "--choose", "discount:0.5", "--seed", "3",
                         "--participant", "Ana Júlia", "--age", "9", "-o", record, "--start",
                         kStart});
  // For twelve blocks that is 1 + 12 + 1 = 14 lines.
  ASSERT_EQ(simulated.status, 0) << simulated.err;
  // A heading, a line per trial and the length.
  EXPECT_EQ(CountLines(simulated.out), 14u) << simulated.out;
  EXPECT_NE(simulated.out.find("Duração da sessão: "), std::string::npos);
  const std::string bytes = ReadWholeFile(record);
  // rfind with position 0 matches at the start or not at all, so this is a "starts with" test. The
  // name goes in as UTF-8 and stands in the record as Windows-1252, where ú is the single byte FA.
  // The text stops before the date, whose form depends on the regional settings.
  EXPECT_EQ(bytes.rfind("Vantiro 1.0\r\nParticipante: Ana J\xFAlia, 9 anos\r\n"
                        "Experimentador: vantiro\r\nSess\xE3o realizada em ", 0),
            0u);
  // The literal is broken after \xF5 because a hexadecimal escape takes every hex digit that
  // follows, and the "e" of "es" is one. The protocol stands here by its file name alone, though
  // simulate was given its whole path.
  EXPECT_NE(bytes.find("\r\nProtocolo: duas.txt\r\nInstru\xE7\xF5" "es: instrucoes.jpg\r\n"
                       "Marcardor de pontos vis\xEDvel.\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("\r\nFIM DA CONDI\xC7\xC3O\r\n"), std::string::npos);
  // This line marks a session that ran to its end; the test of a session that stops checks that it
  // is absent.
  EXPECT_NE(bytes.find("\r\nFim da sess\xE3o: "), std::string::npos);

  // The same seed gives the same session.
  const std::string again = (folder / "de-novo.txt").string();
  ASSERT_EQ(RunVantiroProgram({"simulate", protocol, "--choose", "discount:0.5", "--seed", "3",
                               "--participant", "Ana Júlia", "--age", "9", "-o", again,
                               "--start", kStart})
                .status,
            0);
  // The two runs wrote to files of different names, so equality also shows that a record does not
  // hold its own name.
  EXPECT_EQ(ReadWholeFile(again), bytes);

  // Without -o the table goes to standard output, where it can be counted and searched.
  const ProgramRun table = RunVantiroProgram({"table", record, "--protocol", protocol});
  ASSERT_EQ(table.status, 0) << table.err;
  // One line of column names and twelve trials.
  EXPECT_EQ(CountLines(table.out), 13u) << table.out;
  // The search text is UTF-8, so the name has been converted back from the record's Windows-1252.
  EXPECT_NE(table.out.find("Ana Júlia"), std::string::npos);

  // The words differ only in the output's name, so its extension alone chooses the format.
  for (const char* name : {"sessao.png", "sessao.svg"}) {
    const std::string picture = (folder / name).string();
    const ProgramRun plot =
        RunVantiroProgram({"plot", record, "--protocol", protocol, "-o", picture});
    ASSERT_EQ(plot.status, 0) << plot.err;
    const std::string drawn = ReadWholeFile(picture);
    if (std::string(name).ends_with(".png")) {
      EXPECT_EQ(drawn.rfind("\x89PNG\r\n", 0), 0u);
    } else {
      // Finding the axis title by a plain search shows that the SVG keeps its texts as text, not
      // as drawn outlines.
      EXPECT_NE(drawn.find("<svg"), std::string::npos);
      EXPECT_NE(drawn.find("Tentativa"), std::string::npos);
    }
  }
}

TEST(VantiroProgram, SimulateThatStopsExitsWithFindings) {
  TempFolder folder;
  const std::string protocol = (folder / "vazio-no-fim.txt").string();
  // The added CR LF leaves an empty line after block 12. The twelve trials are run, and the
  // session then stops with the message for an empty text where an integer should stand.
  WriteFile(protocol, TwoConditions() + "\r\n");
  const std::string record = (folder / "r.txt").string();
  const ProgramRun run = RunVantiroProgram({"simulate", protocol, "-o", record});
  // The command line was in order, so the status is 1 and not 2. The reason goes to the error
  // stream, while the listing on standard output says that the session did not reach its end.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("'' is not a valid integer value."), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("(a sessão não chegou ao fim)"), std::string::npos) << run.out;
  // The record is kept as tobrin would save it, without end lines.
  const std::string bytes = ReadWholeFile(record);
  // The last trial before the stop must be in the record. The search for the end line breaks off
  // before the ã, so it does not depend on how that letter is encoded.
  EXPECT_NE(bytes.find("Tentativa 12\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("Fim da sess"), std::string::npos);
}

// A result written with -o never destroys an input, nor, unless forced, a record or a protocol.
// Each case starts in a folder holding three records under reg/, two protocols and an old CSV,
// and lists the links it makes; the program runs in that folder.
TEST(VantiroProgram, OutputNeverDestroysAnInput) {
  const std::string record = cli::testing::kExampleRecord;
  // Relative names and contents, used twice: to fill each case's folder, and after the run to
  // check that what should be untouched still has the same bytes.
  const std::map<std::string, std::string> files = {
      {"reg/p1.txt", record},
      {"reg/p2.txt", record},
      {"reg/p3.txt", record},
      {"P.txt", TwoConditions()},
      {"Q.txt", ProtocolBytes({Block(true, false, "1", "1", "1")})},
      {"velha.csv", "a,b\r\n1,2\r\n"},
  };
  // Two kinds of refusal. An output that is also an input is refused even with --force; one that
  // is merely an existing record or protocol is refused only without it.
  const std::string sameFile = "é o mesmo arquivo que a entrada";
  const std::string isRecord = "já existe e é um registro de sessão do tobrin";
  const std::string isProtocol = "já existe e é um protocolo";
  const std::string csvStart = "arquivo,participante,";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // symbolic ("s") or hard ("h")
    std::vector<std::string> args;
    int status;
    std::string inErr;
    std::string written;       // the one file that may change ("" for none)
    std::string writtenStart;  // how it starts then
  };
  const std::vector<Case> cases = {
      {"a shell glob after -o", {}, {"table", "-o", "reg/p1.txt", "reg/p2.txt", "reg/p3.txt"}, 2,
       "-o \"reg/p1.txt\" " + isRecord, "", ""},
      {"simulate onto its protocol", {}, {"simulate", "P.txt", "-o", "P.txt"}, 2,
       "-o \"P.txt\" " + sameFile + " \"P.txt\"", "", ""},
      {"check onto its protocol", {}, {"check", "P.txt", "-o", "P.txt"}, 2,
       "-o \"P.txt\" " + sameFile + " \"P.txt\"", "", ""},
      {"a hard link to the input", {{"h", "duro.txt"}}, {"check", "P.txt", "-o", "duro.txt"}, 2,
       "-o \"duro.txt\" " + sameFile + " \"P.txt\"", "", ""},
      {"a symbolic link to the input", {{"s", "atalho.txt"}},
       {"simulate", "P.txt", "-o", "atalho.txt"}, 2,
       "-o \"atalho.txt\" " + sameFile + " \"P.txt\"", "", ""},
      {"the input spelt with ./", {}, {"table", "reg/p2.txt", "-o", "./reg/p2.txt"}, 2,
       "-o \"./reg/p2.txt\" " + sameFile + " \"reg/p2.txt\"", "", ""},
      {"the protocol of table", {}, {"table", "reg/p2.txt", "--protocol", "P.txt", "-o", "P.txt"},
       2, sameFile + " \"P.txt\"", "", ""},
      {"plot onto a link to its protocol", {{"s", "P.svg"}},
       {"plot", "reg/p2.txt", "--protocol", "P.txt", "-o", "P.svg"}, 2,
       "-o \"P.svg\" " + sameFile + " \"P.txt\"", "", ""},
      {"--force does not let an input go", {},
       {"table", "reg/p2.txt", "--force", "-o", "reg/../reg/p2.txt"}, 2, sameFile, "", ""},
      {"another protocol", {}, {"simulate", "P.txt", "-o", "Q.txt"}, 2,
       "-o \"Q.txt\" " + isProtocol, "", ""},
      {"--force over a record", {}, {"table", "-o", "reg/p1.txt", "reg/p2.txt", "--force"}, 0, "",
       "reg/p1.txt", csvStart},
      {"--force over a protocol", {}, {"check", "--force", "P.txt", "-o", "Q.txt"}, 0, "",
       "Q.txt", "P.txt: condição 1"},
      {"an old table", {}, {"table", "reg/p2.txt", "-o", "velha.csv"}, 0, "", "velha.csv",
       csvStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef _WIN32
    // Symbolic links take an administrator's rights on Windows.
    if (std::any_of(c.links.begin(), c.links.end(), [](const auto& l) { return l.first == "s"; })) {
      // Only the cases with a symbolic link are passed over; the hard link case still runs on
      // Windows.
      continue;
    }
#endif
    // A new folder for each case, since the cases that succeed change a file and would alter the
    // start of the next one.
    TempFolder folder;
    // This comes before the files are written because an output stream does not create missing
    // folders.
    std::filesystem::create_directory(folder / "reg");
    for (const auto& [name, bytes] : files) WriteFile(folder / name, bytes);
    for (const auto& [kind, name] : c.links) {
      // Hard and symbolic links lead to P.txt.
      const std::string to = "P.txt";
      // With an error code a failed link is reported by the assertion below, with its name and
      // reason, instead of throwing out of the test.
      std::error_code error;
      if (kind == "h") {
        std::filesystem::create_hard_link(folder / to, folder / name, error);
      } else {
        // The target is the bare name, which a symbolic link resolves from its own folder, so it
        // leads to the P.txt beside it.
        std::filesystem::create_symlink(to, folder / name, error);
      }
      ASSERT_FALSE(error) << name << ": " << error.message();
    }

    const ProgramRun run = RunVantiroProgram(c.args, (folder / "").string());
    EXPECT_EQ(run.status, c.status) << run.err;
    // An empty inErr is found in any text, so for the cases that succeed it is the count below,
    // expecting no line at all, that shows the error stream is silent.
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
    // The refusal is the one message: nothing is wrong with the command line's form.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.status == 2 ? 1 : 0) << run.err;
    for (const auto& [name, bytes] : files) {
      // For a refusal written is empty and equals no name, so all six files are compared.
      if (name != c.written) {
        EXPECT_EQ(ReadBytes(folder / name), bytes) << name;
      }
    }
    for (const auto& [kind, name] : c.links) {
      // is_symlink looks at the link itself, not at its target, so this notices a symbolic link
      // that was replaced by a regular file.
      EXPECT_EQ(std::filesystem::is_symlink(folder / name), kind == "s") << name;
    }
    if (c.written.empty()) {
      EXPECT_EQ(run.out, "");
    } else {
      // The file's new start shows that the result really took the place of the old contents.
      EXPECT_EQ(ReadBytes(folder / c.written).rfind(c.writtenStart, 0), 0u)
          << ReadBytes(folder / c.written);
    }
  }
}

}  // namespace
}  // namespace vantiro::testing
