// The report as a researcher sees it: opened in a real browser (headless Chromium), printed to
// PDF on A4 and shown on screen.
#include <gtest/gtest.h>

#include <QImage>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "protocol_bytes.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"

extern char** environ;

namespace vantiro::cli {
namespace {

using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// Runs a command to its end (at most two minutes), its output into log; gives its exit status.
int RunCommand(std::vector<std::string> words, const std::string& log) {
  words.insert(words.begin(), {"timeout", "120"});
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ReportInBrowser : public ::testing::Test {
 protected:
  // A report of one simulated session per participant, with its timing file.
  std::string Report(const std::vector<std::string>& participants) {
    const std::string protocol = (folder_ / "duas.txt").string();
    std::vector<Tblocktexts> blocks(24, Block(true, true, "2", "20", "10"));
    for (int i = 12; i < 24; ++i) blocks[i] = Block(true, true, "5", "15", "10", i == 12, i == 12);
    WriteFileReplacing(protocol, ProtocolBytes(blocks));
    std::vector<std::string> words = {"report"};
    for (std::size_t i = 0; i < participants.size(); ++i) {
      Tsimulateoptions options;
      options.protocol = protocol;
      options.choose = {Tchoicerule::Kind::kDiscount, 0.1 * static_cast<double>(i + 1)};
      options.participant = participants[i];
      options.age = "8 anos";
      options.accuracy = 0.8;
      options.output = (folder_ / ("s" + std::to_string(i) + ".txt")).string();
      std::ostringstream out;
      std::ostringstream err;
      EXPECT_EQ(RunSimulate(options, out, err), 0) << err.str();
      words.push_back(*options.output);
    }
    const std::string html = (folder_ / "relatorio.html").string();
    words.insert(words.end(), {"--protocol", protocol, "-o", html});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunVantiro(words, out, err), 0) << err.str();
    return html;
  }

  // Headless Chromium on the page, with a profile of its own and nothing fetched.
  int Chromium(const std::string& html, std::vector<std::string> action) {
    const std::string profile = (folder_ / ("profil" + std::to_string(++runs_))).string();
    std::filesystem::create_directories(profile);
    std::vector<std::string> words = {"chromium", "--headless", "--disable-gpu", "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update", "--disable-sync",
                                      "--user-data-dir=" + profile};
    if (geteuid() == 0) words.push_back("--no-sandbox");
    words.insert(words.end(), action.begin(), action.end());
    words.push_back("file://" + html);
    return RunCommand(words, Log());
  }

  // A report whose tables are wider than a page's text would they size themselves by their
  // texts: seven conditions, records in a folder of a long name, a summary of two sessions.
  std::string WideReport() {
    const std::string protocol = (folder_ / "sete_condicoes_do_experimento_de_desconto.txt").string();
    std::vector<Tblocktexts> blocks;
    for (int c = 0; c < 7; ++c) {
      for (int t = 0; t < 8; ++t) {
        blocks.push_back(Block(true, true, std::to_string(2 + c), std::to_string(20 + c), "10",
                               t == 0 && c > 0, t == 0 && c > 0));
      }
    }
    WriteFileReplacing(protocol, ProtocolBytes(blocks));
    const std::filesystem::path records =
        folder_ / "registros_do_laboratorio_de_psicologia_experimental_turma_da_manha_2026";
    std::filesystem::create_directories(records);
    for (const char* name : {"Maria Aparecida dos Santos Oliveira", "Jo"}) {
      Tsimulateoptions options;
      options.protocol = protocol;
      options.choose = {Tchoicerule::Kind::kDiscount, 0.1};
      options.participant = name;
      options.age = "7,5 anos";
      options.output = (records / (std::string(name).substr(0, 2) + "_sessao_da_manha.txt")).string();
      std::ostringstream out;
      std::ostringstream err;
      EXPECT_EQ(RunSimulate(options, out, err), 0) << err.str();
    }
    const std::string html = (folder_ / "largo.html").string();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunVantiro({"report", records.string(), "--protocol", protocol, "-o", html}, out, err), 0)
        << err.str();
    return html;
  }

  // The page (from 1) of the PDF as a picture at 100 dots per inch, through poppler's pdftoppm.
  QImage PagePicture(const std::string& pdf, int page) {
    const std::string stem = (folder_ / ("pagina" + std::to_string(page))).string();
    EXPECT_EQ(RunCommand({"pdftoppm", "-png", "-r", "100", "-singlefile", "-f",
                          std::to_string(page), "-l", std::to_string(page), pdf, stem},
                         Log()),
              0);
    QImage image;
    image.load(QString::fromStdString(stem + ".png"));
    return image.convertToFormat(QImage::Format_RGB32);
  }

  std::string Log() const { return (folder_ / "comandos.log").string(); }

  // The text of one page of the PDF (from 1), through poppler's pdftotext.
  std::string PageText(const std::string& pdf, int page) {
    const std::string text = (folder_ / ("pagina" + std::to_string(page) + ".txt")).string();
    EXPECT_EQ(RunCommand({"pdftotext", "-enc", "UTF-8", "-f", std::to_string(page), "-l",
                          std::to_string(page), pdf, text},
                         Log()),
              0);
    return std::filesystem::exists(text) ? ReadWholeFile(text) : std::string();
  }

  // The PDF's page count, as poppler's pdfinfo tells it.
  int PageCount(const std::string& pdf) {
    const std::string info = (folder_ / "pdfinfo.txt").string();
    EXPECT_EQ(RunCommand({"pdfinfo", pdf}, info), 0);
    const std::string text = ReadWholeFile(info);
    const std::size_t at = text.find("\nPages:");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 7));
  }

  vantiro::testing::TempFolder folder_;
  int runs_ = 0;
};

TEST_F(ReportInBrowser, PrintsTheGroupTheSummaryThenAPagePerSessionAndTheMethod) {
  const std::vector<std::string> names = {"João", "Lúcia", "Estêvão"};
  const std::string html = Report(names);
  const std::string pdf = (folder_ / "relatorio.pdf").string();
  ASSERT_EQ(Chromium(html, {"--no-pdf-header-footer", "--print-to-pdf=" + pdf}), 0)
      << ReadWholeFile(Log());
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const int pages = PageCount(pdf);
  std::vector<std::string> texts;
  for (int page = 1; page <= pages; ++page) texts.push_back(PageText(pdf, page));
  // The page (from 0) where text first appears, from the page from on, or -1.
  const auto pageOf = [&](const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < texts.size(); ++i) {
      if (texts[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  };
  // The group page first, with its charts.
  ASSERT_GE(pages, 1);
  for (const char* text : {"Relatório de sessões", "Grupo", "Pontos de indiferença por participante",
                           "Ponto de indiferença (s)", "k por idade", "Idade (anos)"}) {
    EXPECT_NE(texts[0].find(text), std::string::npos) << text << "\n" << texts[0];
  }
  // Then the summary on a page of its own, every participant in it.
  const int summary = pageOf("Resumo");
  ASSERT_GT(summary, 0);
  for (const std::string& name : names) {
    EXPECT_NE(texts[summary].find(name), std::string::npos) << name;
  }
  // The sessions by participant, each on a page of its own after the summary.
  const std::vector<std::string> printed = {"Estêvão", "João", "Lúcia"};
  int last = summary;
  for (const std::string& name : printed) {
    const int page = pageOf("Sessão de " + name);
    SCOPED_TRACE(name);
    ASSERT_EQ(page, last + 1);
    last = page;
    // The chart, both panels, and the Portuguese letters of the tables.
    for (const char* text : {"Participante: ", "Atraso ajustável (s)",
                             "Tempo de escolha: da tela de escolha ao clique", "Tentativa",
                             "indiferença, condição 2", "escolha forçada", "AJUSTÁVEL, certo",
                             "Forçadas", "Ponto de indiferença", "Condição 1", "Instruções"}) {
      EXPECT_NE(texts[page].find(text), std::string::npos) << text;
    }
  }
  // The method starts the page after the last session's, its terms after it.
  EXPECT_EQ(pageOf("Os dados foram analisados com o Vantiro"), last + 1);
  EXPECT_EQ(pageOf("Método", static_cast<std::size_t>(last) + 1), last + 1);
  EXPECT_GE(pageOf("Termos", static_cast<std::size_t>(last) + 1), last + 1);
  EXPECT_GE(pageOf("Sessões estabilizadas", static_cast<std::size_t>(last) + 1), last + 1);
}

// Printed on A4, every table lies within the printed area: each of its horizontal rules ends where
// a vertical one runs, its right border. A table cut at the area's right margin has rules that end
// in the middle of its last cells.
TEST_F(ReportInBrowser, PrintedOnA4EveryTableKeepsItsRightBorder) {
  const std::string html = WideReport();
  const std::string pdf = (folder_ / "largo.pdf").string();
  ASSERT_EQ(Chromium(html, {"--print-to-pdf=" + pdf}), 0) << ReadWholeFile(Log());
  const int pages = PageCount(pdf);
  ASSERT_GE(pages, 3) << "the summary, then a page or more per session";
  const auto rule = [](QRgb pixel) { return qGray(pixel) < 215; };
  int rules = 0;
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const QImage image = PagePicture(pdf, page);
    ASSERT_EQ(image.width(), 827);  // 210 mm
    const int margin = 47;          // 12 mm
    for (int y = 3; y < image.height() - 3; ++y) {
      // A table's horizontal rule: a run of 200 pixels or more from the left margin, where every
      // table starts (the chart's axes start further in).
      int start = margin - 3;
      while (start < margin + 3 && !rule(image.pixel(start, y))) ++start;
      if (!rule(image.pixel(start, y))) continue;
      int end = start;
      while (end + 1 < image.width() && rule(image.pixel(end + 1, y))) ++end;
      if (end - start < 200) continue;
      ++rules;
      EXPECT_LE(end, image.width() - margin) << "row " << y;
      bool border = false;
      for (const int dx : {-1, 0}) {
        for (const int dy : {-3, 3}) border = border || rule(image.pixel(end + dx, y + dy));
      }
      EXPECT_TRUE(border) << "the rule at row " << y << " ends at " << end
                          << " without a right border";
    }
  }
  EXPECT_GT(rules, 40) << "the tables' rules were not found";
}

TEST_F(ReportInBrowser, TheFirstScreenShowsTheSessionAndItsChart) {
  const std::string html = Report({"Joana"});
  const std::string png = (folder_ / "tela.png").string();
  ASSERT_EQ(Chromium(html, {"--hide-scrollbars", "--window-size=794,1123", "--screenshot=" + png}), 0)
      << ReadWholeFile(Log());
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(png)));
  image = image.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.width(), 794);
  std::int64_t dark = 0;
  std::int64_t fixedMarks = 0;
  std::int64_t adjustableMarks = 0;
  std::int64_t darkInTop = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qGray(pixel) < 100) {
        ++dark;
        if (y < image.height() / 6) ++darkInTop;
      }
      if (pixel == qRgb(31, 119, 180)) ++fixedMarks;
      if (pixel == qRgb(230, 120, 20)) ++adjustableMarks;
    }
  }
  EXPECT_GT(darkInTop, 2000) << "the heading and the header's table";
  EXPECT_GT(dark, 10000);
  EXPECT_GT(fixedMarks, 200) << "the chart's FIXO marks";
  EXPECT_GT(adjustableMarks, 50) << "the chart's AJUSTÁVEL marks";
}

}  // namespace
}  // namespace vantiro::cli
