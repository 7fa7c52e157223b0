/*
 * Builds the manual page as one string, section by section, from the help texts. Plain text passes
 * through the escaping function, while roff requests are added around it unescaped; escaping a
 * finished section would print its requests as text.
 */
#include "command_line/manual_page.h"

#include "command_line/help_texts.h"
#include "version.h"

namespace vantiro::cli {
namespace {

// The overview's description: its first line that is neither the use line nor empty, without the
// closing full stop and with its first letter in lower case (the name line's style).
std::string Description() {
  const std::string_view overview = OverviewHelp();
  std::size_t start = 0;
  while (start < overview.size()) {
    // On a last line without a newline, end is npos and substr stops at the end of the text.
    const std::size_t end = overview.find('\n', start);
    const std::string_view line = overview.substr(start, end - start);
    if (!line.empty() && line.rfind("Uso:", 0) != 0) {
      std::string text(line);
      if (!text.empty() && text.back() == '.') text.pop_back();
      // Only ASCII capitals change; an accented initial takes several bytes in UTF-8 and stays as
      // it is.
      if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') {
        text.front() = static_cast<char>(text.front() - 'A' + 'a');
      }
      return text;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {};
}

}  // namespace

std::string RoffVerbatim(std::string_view text) {
  std::string roff;
  bool lineStart = true;
  for (const char c : text) {
    // Tested before lineStart is updated, since the flag still describes the place where c stands.
    if (lineStart && (c == '.' || c == '\'')) roff += "\\&";
    lineStart = c == '\n';
    if (c == '\\') {
      roff += "\\e";
    } else if (c == '-') {
      roff += "\\-";
    } else {
      roff += c;
    }
  }
  // The closing newline lets the caller's next request, such as .fi, begin its own line, where
  // roff requires it.
  if (!roff.empty() && roff.back() != '\n') roff += '\n';
  return roff;
}

std::string ManualPage() {
  const std::string version(kVersion);
  std::string page;
  page += ".TH VANTIRO 1 \"\" \"Vantiro " + version + "\" \"Vantiro\"\n";
  page += ".SH NOME\nvantiro \\- " + RoffVerbatim(Description());
  page += ".SH SINOPSE\n.B vantiro\n.I COMANDO\n[\\fIOPÇÕES\\fR] \\fIARQUIVO\\fR...\n";
  page += ".SH DESCRIÇÃO\n.nf\n" + RoffVerbatim(OverviewHelp()) + ".fi\n";
  page += ".SH COMANDOS\n";
  for (const std::string_view command : kCommands) {
    page += ".SS " + std::string(command) + "\n.nf\n";
    page += RoffVerbatim(CommandHelp(command)) + ".fi\n";
  }
  page += ".SH VEJA TAMBÉM\n.BR tobrin (1),\n.BR lusket (1)\n";
  return page;
}

}  // namespace vantiro::cli
