/*
 * Turns the words of a command line into a Tprogramstart, and writes the answers to --version and
 * --help itself. The words are first read from left to right and only gathered; the folder and the
 * screen number are checked once all the words have been accepted. Anything wrong is thrown as a
 * BadCommandLine and caught in one place, where RefuseCommandLine writes the message with the
 * usage and gives the exit status. A caller must look at exitStatus before the other fields, as
 * these may be partly filled when it is set.
 */
#include "gui/program_command_line.h"

#include <filesystem>
#include <stdexcept>

#include "files/system_path.h"
#include "version.h"

namespace vantiro::gui {
namespace {

// A command line the program cannot take; the text says why.
class BadCommandLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::string_view kFolderOption = "--pasta";
// This is the beginning of --telas too, so options are matched whole or up to an "=", and not by
// their first letters alone.
constexpr std::string_view kScreenOption = "--tela";
constexpr std::string_view kListScreensOption = "--telas";

std::string Usage(std::string_view program, Tprogramoptions options) {
  if (options == Tprogramoptions::kFolderOnly) {
    return "Uso: " + std::string(program) + " [--pasta PASTA]\n";
  }
  return "Uso: " + std::string(program) + " [--pasta PASTA] [--tela N]\n" +
         "     " + std::string(program) + " --telas\n";
}

std::string Help(std::string_view program, Tprogramoptions options) {
  std::string help = Usage(program, options) +
                     "\n"
                     "  --pasta PASTA   usa PASTA como pasta do programa: as mídias em PASTA/midia,\n"
                     "                  os protocolos em PASTA/protocolos e os registros em\n"
                     "                  PASTA/registro (sem esta opção, a pasta onde está o programa)\n";
  if (options == Tprogramoptions::kFolderAndScreens) {
    help +=
        "  --tela N        mostra a tela do experimento na tela N, contada a partir de 1\n"
        "                  na ordem de --telas (sem esta opção, com duas telas ou mais,\n"
        "                  numa tela que não é a da janela de configuração)\n"
        "  --telas         lista as telas, com seus números, nomes e tamanhos, e termina\n";
  }
  return help +
         "  --version       mostra a versão e termina\n"
         "  --help          mostra esta ajuda e termina\n";
}

// The number given to --tela: a whole number from 1, in decimal digits only.
int ScreenNumber(const std::string& text) {
  // Four digits at most keep std::stoi far from overflow. "0012" gives 12, while "0" and "0000"
  // pass this test and are refused by the one below.
  const bool digits = !text.empty() && text.size() <= 4 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  // The digits are tested first: on empty or non-numeric text std::stoi would throw an exception
  // that ReadProgramCommandLine does not catch.
  if (!digits || std::stoi(text) < 1) {
    throw BadCommandLine("--tela pede o número de uma tela, a partir de 1: \"" + text + "\"");
  }
  return std::stoi(text);
}

// The named folder as the programs use it: absolute, ending in "/". It must exist: a folder
// that is missing (a shared folder not mounted, a typing slip) is never made in its place.
std::string ProgramFolder(const std::string& named) {
  if (named.empty()) throw BadCommandLine("falta a pasta depois de --pasta");
  std::error_code error;
  // With an error_code these calls return false on failure instead of throwing a filesystem_error,
  // which would get past the handler for BadCommandLine.
  if (!std::filesystem::is_directory(SystemPath(named), error)) {
    if (std::filesystem::exists(SystemPath(named), error)) {
      throw BadCommandLine("o caminho \"" + named + "\" não é uma pasta");
    }
    throw BadCommandLine("a pasta \"" + named + "\" não existe");
  }
  // The path is made normal by its text alone: from /srv, "dados/../fotos" becomes "/srv/fotos". A
  // slash at the end survives this, so one is added only where it is lacking, and the root stays
  // "/".
  std::string folder = CorePath(std::filesystem::absolute(SystemPath(named)).lexically_normal());
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

Tprogramstart ReadProgramCommandLine(std::string_view program,
                                     const std::vector<std::string>& words, std::ostream& out,
                                     std::ostream& err, Tprogramoptions options) {
  Tprogramstart start;
  const bool screens = options == Tprogramoptions::kFolderAndScreens;
  try {
    std::optional<std::string> named;
    std::optional<std::string> screen;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& word = words[i];
      // Ends the reading at once: words after it are not looked at, but a wrong word before it has
      // already been refused.
      if (word == "--version") {
        out << program << ' ' << kVersion << '\n';
        start.exitStatus = 0;
        return start;
      }
      if (word == "--help" || word == "-h") {
        out << Help(program, options);
        start.exitStatus = 0;
        return start;
      }
      if (screens && word == kListScreensOption) {
        start.listScreens = true;
        continue;
      }
      // An option with its value, as "--opção VALOR" or "--opção=VALOR".
      const auto value = [&](std::string_view option, std::string_view missing)
          -> std::optional<std::string> {
        if (word == option) {
          // The next word is taken whatever it looks like, so "--pasta --tela" names a folder
          // called "--tela". The increment of i makes the loop skip the value.
          if (i + 1 == words.size()) throw BadCommandLine(std::string(missing));
          return words[++i];
        }
        // rfind from position 0 tests only the beginning: "--pasta=dados" gives "dados", and
        // "--pasta=" gives an empty name, which ProgramFolder refuses.
        if (word.rfind(std::string(option) + "=", 0) == 0) return word.substr(option.size() + 1);
        return std::nullopt;
      };
      if (std::optional<std::string> folder = value(kFolderOption, "falta a pasta depois de --pasta")) {
        if (named) throw BadCommandLine("a opção --pasta foi dada mais de uma vez");
        named = *folder;
      } else if (std::optional<std::string> number =
                     screens ? value(kScreenOption, "falta o número da tela depois de --tela")
                             : std::nullopt) {
        if (screen) throw BadCommandLine("a opção --tela foi dada mais de uma vez");
        screen = *number;
      } else if (!word.empty() && word.front() == '-') {
        throw BadCommandLine("opção desconhecida: " + word);
      } else {
        throw BadCommandLine("argumento inesperado: \"" + word + "\"");
      }
    }
    // --telas only lists and ends: an option beside it would be given for nothing.
    if (start.listScreens && (named || screen)) {
      throw BadCommandLine(std::string(kListScreensOption) + " não se combina com " +
                           std::string(named ? kFolderOption : kScreenOption) +
                           ": só lista as telas e termina");
    }
    if (named) start.folder = ProgramFolder(*named);
    if (screen) start.screen = ScreenNumber(*screen);
  } catch (const BadCommandLine& e) {
    start.exitStatus = RefuseCommandLine(program, e.what(), err, options);
  }
  return start;
}

int RefuseCommandLine(std::string_view program, std::string_view why, std::ostream& err,
                      Tprogramoptions options) {
  err << program << ": " << why << '\n' << Usage(program, options);
  return kExitBadCommandLine;
}

}  // namespace vantiro::gui
