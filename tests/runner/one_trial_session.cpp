/*
 * Drives one trial through a running program and checks the record it leaves. PlayOneTrialSession
 * stops at the first step that fails; the right or wrong it reads from the screen is what
 * CheckOneTrialRecordIn needs, which finds the one file and matches its bytes through
 * IsOneTrialRecord. Timing files are told from the rest by name.
 */
#include "one_trial_session.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace vantiro::testing {

using std::chrono::seconds;

// *right is written only after the task has ended, so a failure returned before that leaves it as
// the caller set it.
std::string PlayOneTrialSession(TobrinDriver& tobrin, const std::filesystem::path& protocol,
                                const std::filesystem::path& instructions, bool* right) {
  tobrin.FillIn("Crianca 1", "7", "Rui");
  if (!tobrin.OpenProtocol(protocol)) return "the protocol dialog did not take the file";
  if (!tobrin.OpenInstructions(instructions)) return "the picture dialog did not take the file";
  if (!tobrin.StartSession()) return "the instruction page did not show";
  // A click on the instruction picture shows the choice; the fixed alternative is chosen.
  tobrin.ClickPage(TobrinDriver::kInstructions);
  if (!tobrin.WaitForPage("elo1", 1, seconds(10))) return "the choice page did not show";
  tobrin.ClickPage(TobrinDriver::kPictureA);
  if (!tobrin.WaitForTask(seconds(10))) return "the number task did not start";
  // Two numbers picked where the task starts them, or wherever they moved to meanwhile.
  if (!tobrin.AnswerTask(seconds(15))) return "the task did not end";
  // The blank page, the feedback after a right answer, then the end page.
  *right = tobrin.FeedbackShowsRight();
  if (!tobrin.WaitForPage("fim", 1, seconds(10))) return "the end page did not show";
  return {};
}

bool IsOneTrialRecord(const std::string& record, const std::string& protocolName, bool right) {
  // The name goes into a pattern, so its special characters are escaped: "um.txt" becomes
  // "um\.txt", whose dot matches only a dot.
  const std::string protocol = std::regex_replace(protocolName, std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&");
  // Accented letters are single bytes, not UTF-8: \xE3 is ã. The literal is split after \xF5
  // because the escape would otherwise take in the following "e".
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
      "Soma: ([0-9]+)\r\n"
      "Escolheu ([0-9]+) e ([0-9]+) \\(" + std::string(right ? "correto" : "errado") + "\\)\r\n"
      "-----\r\n"
      "Fim da sess\xE3o: [^\r\n]+\r\n");
  std::smatch answer;
  if (!std::regex_match(record, answer, expected)) return false;
  // For a sum of 9 with 4 and 5 chosen, sums is true, so the record passes only if the participant
  // saw the answer taken as right.
  const bool sums = std::stoi(answer[2]) + std::stoi(answer[3]) == std::stoi(answer[1]);
  return sums == right;
}

std::string CheckOneTrialRecordIn(const std::filesystem::path& folder,
                                  const std::string& protocolName, bool right) {
  // Timing files are left out of the count, so they may lie beside the record; a second file of
  // another kind fails the check.
  const std::vector<std::filesystem::path> records = FilesIn(folder);
  if (records.size() != 1) {
    return std::to_string(records.size()) + " files in " + folder.string() + " for one record";
  }
  const std::string record = ReadBytes(records[0]);
  if (!IsOneTrialRecord(record, protocolName, right)) {
    return std::string("not the session's record, answered ") + (right ? "right" : "wrong") +
           ":\n" + record;
  }
  return {};
}

namespace {

// A timing file or its journal: "<stem>.tempos.csv", "<journal>.tempos.parcial".
bool IsTiming(const std::filesystem::path& file) { return file.stem().extension() == ".tempos"; }

// A directory is listed in no set order, so the paths are sorted; subfolders are not entered.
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
