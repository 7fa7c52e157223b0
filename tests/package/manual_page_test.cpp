// vantiro's manual page: roff that prints the help texts as they are, checked by formatting the
// page as man does (groff) and finding every line of every help text in what it prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "command_line/help_texts.h"
#include "command_line/manual_page.h"

namespace vantiro::cli {
namespace {

TEST(ManualPage, RoffVerbatimEscapesWhatRoffWouldRead) {
  struct Case {
    std::string text;
    std::string roff;
  };
  const std::vector<Case> cases = {
      {"plain text\n", "plain text\n"},
      {"--help -o\n", "\\-\\-help \\-o\n"},
      {"a\\b\n", "a\\eb\n"},
      {".TH not a request\n", "\\&.TH not a request\n"},
      {"'quoted\n", "\\&'quoted\n"},
      {"one\n.two\n", "one\n\\&.two\n"},
      {"mid.dle\n", "mid.dle\n"},
      {"no newline", "no newline\n"},
      {"\n\n", "\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RoffVerbatim(c.text), c.roff);
  }
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// The page as man shows it (the UTF-8 text converted for groff, no bold or underlining) on a
// 200-column terminal, so that no help line is broken.
std::string Formatted(const std::string& page) {
  const std::string path = ::testing::TempDir() + "vantiro.1";
  std::ofstream(path, std::ios::binary) << page;
  const std::string command = "groff -k -man -Tutf8 -rLL=200n -P-cbou " + path + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

TEST(ManualPage, ShowsEveryLineOfEveryHelpText) {
  const std::string shown = Formatted(ManualPage());
  ASSERT_NE(shown.find("VANTIRO(1)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("vantiro - confere protocolos, simula sessões e analisa registros do tobrin\n"),
            std::string::npos)
      << shown;
  std::vector<std::string_view> texts = {OverviewHelp()};
  for (const std::string_view command : kCommands) texts.push_back(CommandHelp(command));
  for (const std::string_view text : texts) {
    for (const std::string& line : Lines(text)) {
      if (line.empty()) continue;
      SCOPED_TRACE(line);
      // Every line stands whole on a line of its own, indented.
      EXPECT_NE(shown.find(" " + line + "\n"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vantiro::cli
