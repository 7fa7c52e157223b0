#pragma once
// The protocol as a record's sessions ran it, from the timing file beside the record: its
// "bloco" rows hold the eight lines of every block each session put in force, as the session read
// them at that moment (after any edit of tobrin's protocol box). Replayed with them, a record
// gives what ran, whatever its protocol file holds by now.
#include <optional>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/timing_file.h"

namespace vantiro::cli {

struct Tranblocks {
  // For each session of the record, in order: the text of its blocks 1 to N as they ran, each
  // line followed by CR LF (Windows-1252), when the timing file holds one bloco row for each of
  // them and N reaches the session's last complete trial; nothing otherwise (a timing file
  // without bloco rows, or one that lost some of them).
  std::vector<std::optional<std::string>> sessions;
  // Sessions whose bloco rows are there but not whole (timing file lines, Portuguese, UTF-8).
  std::vector<Trecordwarning> warnings;

  // Whether some session has its blocks.
  bool Any() const;
};

Tranblocks RanBlocks(const Trecordfile& record, const Ttimingfile& timing);

}  // namespace vantiro::cli
