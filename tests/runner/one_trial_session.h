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
// stops two numbers; then the feedback, if the answer was right, and the end page show. Gives
// what went wrong, or nothing; *right tells whether the participant saw the answer taken as right.
std::string PlayOneTrialSession(TobrinDriver& tobrin, const std::filesystem::path& protocol,
                                const std::filesystem::path& instructions, bool* right);

// True when record is the whole record of that session, protocolName its protocol's file name,
// with the answer right or wrong as the participant saw it, and its two numbers summing to the
// sum asked exactly when it is right.
bool IsOneTrialRecord(const std::string& record, const std::string& protocolName, bool right);
// Checks that folder holds one file, the record of that session; gives what is wrong, or nothing.
std::string CheckOneTrialRecordIn(const std::filesystem::path& folder,
                                  const std::string& protocolName, bool right);

// The files in folder but the timing files and their journals (the records and their
// journals), and those, in name order.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);
std::vector<std::filesystem::path> TimingFilesIn(const std::filesystem::path& folder);

}  // namespace vantiro::testing
