#pragma once
// The protocol a record's titration is replayed with, found one way for report and plot: the one
// given by --protocol, or else the one the record's first session names, looked for by its file
// name beside the record and then in "../protocolos/" from the record's folder (the program
// folder's layout). Where the timing file keeps the blocks a session ran, those are what the
// session is replayed with (replay/titration_replay.h), and the file is only compared with them.
#include <optional>
#include <string>
#include <vector>

#include "protocol/protocol.h"
#include "records/ran_blocks.h"
#include "records/record_file.h"

namespace vantiro::cli {

struct Trecordprotocol {
  std::optional<std::string> path;  // the protocol to replay with; empty when none was found
  // Why there is none, when the record names a protocol that lies in neither place (Portuguese,
  // UTF-8): "o protocolo "NAME" não foi encontrado ao lado do registro nem em ../protocolos/".
  std::optional<std::string> missing;
};

Trecordprotocol FindRecordProtocol(const std::string& recordPath, const Trecordfile& record,
                                   const std::optional<std::string>& given);

// Warns of each session replayed with the blocks it ran whose protocol file, at path, holds some of
// them otherwise (the file was changed since, or the box was edited during the session), naming
// the first block that differs: "o protocolo "PATH" difere do que a sessão S rodou a partir do
// bloco N ...". Blocks after the last one a session ran are not compared.
void CheckRanBlocks(const Trecordfile& record, const Tranblocks& ran, const Tprotocol& file,
                    const std::string& path, std::vector<Trecordwarning>& warnings);

// Where the protocol a record names is looked for: beside the record, then in "../protocolos/"
// from the record's folder. Only the name's last part counts.
std::vector<std::string> ProtocolCandidates(const std::string& recordPath,
                                            const std::string& protocolName);

}  // namespace vantiro::cli
