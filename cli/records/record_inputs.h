#pragma once
// The records a command is given, as table and report read them: each record with the timing
// file beside it, the protocol its sessions name, and what could not be read reported as
// "vantiro: PATH: TEXT" while the other files are still read.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/protocol.h"
#include "records/ran_blocks.h"
#include "records/record_file.h"
#include "records/trial_times.h"

namespace vantiro::cli {

// The most bytes of a record, a timing file or a protocol to check that the tool reads: a larger
// file is refused before a byte of it is read.
inline constexpr std::uint64_t kMostFileBytes = std::uint64_t{256} * 1024 * 1024;

// The bytes of the file at path, an input of the tool's: only a regular file of at most
// kMostFileBytes bytes is read, and nothing is waited on (a pipe is refused at once). Fails
// with the reason (vantiro::Failure).
std::string ReadInputFile(const std::string& path);

// Loads the protocol at path into protocol, read as ReadInputFile reads. Fails with the reason
// and keeps the protocol's text.
void LoadInputProtocol(Tprotocol& protocol, const std::string& path);

// "vantiro: <path>: <text>": a file the command leaves out.
void ReportFileError(std::ostream& err, const std::string& path, std::string_view text);

// The record, or nothing when the file cannot be read or is not a record (which is reported).
std::optional<Trecordfile> LoadRecord(const std::string& path, std::ostream& err);

// The last part of a path: a file's own name.
std::string_view FileNameOf(std::string_view path);

// Warns of the sessions whose "Protocolo:" line names another file than the protocol given.
void CheckProtocolNames(const Trecordfile& record, const std::string& protocolPath,
                        std::vector<Trecordwarning>& warnings);

// The timing file beside a record, when one lies there.
std::optional<std::string> TimingFileOf(const std::string& recordPath);

// The times of the record's trials from the timing file at path, with why its sessions stopped
// when they did and when they started, or nothing when the file cannot be read (which is reported). Warnings of the
// timing file go to warnings, in line order. When ran is given, it receives the blocks the
// sessions ran, as the file keeps them.
std::optional<Ttrialtiming> LoadTimes(const std::string& path, const Trecordfile& record,
                                      std::vector<Trecordwarning>& warnings, std::ostream& err,
                                      Tranblocks* ran = nullptr);

// The records given, without the timing files among them whose record is given too: a whole
// folder ("registro/*") names each timing file beside its record, and it is read with its record.
std::vector<std::string> RecordsOnly(const std::vector<std::string>& given);

// "PATH:LINE: aviso: TEXT", one line per warning.
void ReportWarnings(std::ostream& err, const std::string& path,
                    const std::vector<Trecordwarning>& warnings);

}  // namespace vantiro::cli
