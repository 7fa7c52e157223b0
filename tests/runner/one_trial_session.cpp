#include "one_trial_session.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <thread>

namespace vantiro::testing {

using std::chrono::milliseconds;
using std::chrono::seconds;

std::string PlayOneTrialSession(TobrinDriver& tobrin, const std::filesystem::path& protocol,
                                const std::filesystem::path& instructions) {
  tobrin.FillIn("Crianca 1", "7", "Rui");
  tobrin.OpenProtocol(protocol);
  tobrin.OpenInstructions(instructions);
  tobrin.StartSession();
  // A click on the instruction picture shows the choice; the fixed alternative is chosen.
  tobrin.ClickPage(TobrinDriver::kInstructions);
  std::this_thread::sleep_for(milliseconds(500));
  tobrin.ClickPage(TobrinDriver::kPictureA);
  if (!tobrin.WaitForTask(seconds(5))) return "the number task did not start";
  tobrin.PickTwo();
  if (!tobrin.WaitForTaskEnd(seconds(3))) return "the task did not end";
  // The blank page, the feedback after a right answer, then the end page.
  std::this_thread::sleep_for(seconds(5));
  return {};
}

bool IsOneTrialRecord(const std::string& record, const std::string& protocolName) {
  const std::string protocol = std::regex_replace(protocolName, std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&");
  const std::regex expected(
      "Vantiro 1\\.0\r\n"
      "Participante: Crianca 1, 7 anos\r\n"
      "Experimentador: Rui\r\n"
      "Sess\xE3o realizada em [^\r\n]+, [0-9]{1,2}:[0-9]{2}:[0-9]{2}[^\r\n]*\r\n"
      "Protocolo: " + protocol + "\r\n"
      "Instru\xE7\xF5" "es: instrucoes\\.jpg\r\n"
      "Marcardor de pontos n\xE3o vis\xEDvel\\.\r\n"
      "-----\r\n"
      "Tentativa 1\r\n"
      "Escolha: FIXO\r\n"
      "Atraso: 1\r\n"
      "Soma: [0-9]+\r\n"
      "Escolheu [0-9]+ e [0-9]+ \\((correto|errado)\\)\r\n"
      "-----\r\n"
      "Fim da sess\xE3o: [^\r\n]+\r\n");
  return std::regex_match(record, expected);
}

std::string CheckOneTrialRecordIn(const std::filesystem::path& folder,
                                  const std::string& protocolName) {
  const std::vector<std::filesystem::path> records = FilesIn(folder);
  if (records.size() != 1) {
    return std::to_string(records.size()) + " files in " + folder.string() + " for one record";
  }
  const std::string record = ReadBytes(records[0]);
  if (!IsOneTrialRecord(record, protocolName)) return "not the session's record:\n" + record;
  return {};
}

namespace {

// A timing file or its journal: "<stem>.tempos.csv", "<journal>.tempos.parcial".
bool IsTiming(const std::filesystem::path& file) { return file.stem().extension() == ".tempos"; }

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, bool timing) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (IsTiming(entry.path()) == timing) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  return FilesIn(folder, false);
}

std::vector<std::filesystem::path> TimingFilesIn(const std::filesystem::path& folder) {
  return FilesIn(folder, true);
}

}  // namespace vantiro::testing
