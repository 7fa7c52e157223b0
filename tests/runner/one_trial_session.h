#pragma once
// A session of one trial driven through a running tobrin with real input, and what its record
// must hold: shared by the end-to-end tests of the staged program and of the installed package.
#include <filesystem>
#include <string>
#include <vector>

#include "tobrin_driver.h"

namespace vantiro::testing {

// One block offering both alternatives, both fixed delays 1 second.
inline constexpr char kOneTrialProtocol[] =
    "---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n4\r\nnao\r\nnao\r\n";

// With the setup window shown: the experimenter types "Crianca 1", "7" and "Rui", opens protocol
// (a path, or a name in the protocol dialog's first folder) and the instruction picture through
// the dialogs and starts; the participant starts the trials, chooses the fixed alternative and
// stops two numbers; then the feedback and the end page pass. Gives what went wrong, or nothing.
std::string PlayOneTrialSession(TobrinDriver& tobrin, const std::filesystem::path& protocol,
                                const std::filesystem::path& instructions);

// True when record is the whole record of that session, protocolName its protocol's file name.
bool IsOneTrialRecord(const std::string& record, const std::string& protocolName);
// Checks that folder holds one file, the record of that session; gives what is wrong, or nothing.
std::string CheckOneTrialRecordIn(const std::filesystem::path& folder,
                                  const std::string& protocolName);

// The files in folder but the timing files and their journals (the records and their
// journals), and those, in name order.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);
std::vector<std::filesystem::path> TimingFilesIn(const std::filesystem::path& folder);

}  // namespace vantiro::testing
