#include "gui/program_command_line.h"

#include <filesystem>
#include <stdexcept>

#include "version.h"

namespace vantiro::gui {
namespace {

// A command line the program cannot take; the text says why.
class BadCommandLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::string_view kFolderOption = "--pasta";

std::string Usage(std::string_view program) {
  return "Uso: " + std::string(program) + " [--pasta PASTA]\n";
}

std::string Help(std::string_view program) {
  return Usage(program) +
         "\n"
         "  --pasta PASTA   usa PASTA como pasta do programa: as mídias em PASTA/midia,\n"
         "                  os protocolos em PASTA/protocolos e os registros em\n"
         "                  PASTA/registro (sem esta opção, a pasta onde está o programa)\n"
         "  --version       mostra a versão e termina\n"
         "  --help          mostra esta ajuda e termina\n";
}

// The named folder as the programs use it: absolute, ending in "/". It must exist: a folder
// that is missing (a shared folder not mounted, a typing slip) is never made in its place.
std::string ProgramFolder(const std::string& named) {
  if (named.empty()) throw BadCommandLine("falta a pasta depois de --pasta");
  std::error_code error;
  if (!std::filesystem::is_directory(named, error)) {
    throw BadCommandLine("a pasta \"" + named + "\" não existe");
  }
  std::string folder = std::filesystem::absolute(named).lexically_normal().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

Tprogramstart ReadProgramCommandLine(std::string_view program,
                                     const std::vector<std::string>& words, std::ostream& out,
                                     std::ostream& err) {
  Tprogramstart start;
  try {
    std::optional<std::string> named;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& word = words[i];
      if (word == "--version") {
        out << program << ' ' << kVersion << '\n';
        start.exitStatus = 0;
        return start;
      }
      if (word == "--help" || word == "-h") {
        out << Help(program);
        start.exitStatus = 0;
        return start;
      }
      std::optional<std::string> value;
      if (word == kFolderOption) {
        if (i + 1 == words.size()) throw BadCommandLine("falta a pasta depois de --pasta");
        value = words[++i];
      } else if (word.rfind(std::string(kFolderOption) + "=", 0) == 0) {
        value = word.substr(kFolderOption.size() + 1);
      } else if (!word.empty() && word.front() == '-') {
        throw BadCommandLine("opção desconhecida: " + word);
      } else {
        throw BadCommandLine("argumento inesperado: \"" + word + "\"");
      }
      if (named) throw BadCommandLine("a opção --pasta foi dada mais de uma vez");
      named = *value;
    }
    if (named) start.folder = ProgramFolder(*named);
  } catch (const BadCommandLine& e) {
    err << program << ": " << e.what() << '\n' << Usage(program);
    start.exitStatus = kExitBadCommandLine;
  }
  return start;
}

}  // namespace vantiro::gui
