#pragma once
// The analysis behind vantiro check and the check at tobrin's start: every place in a protocol
// file's bytes where tobrin would stop with an error box or hang, or run in a way the experimenter
// may not expect; the conditions the runner would walk through; and the two block counts, the
// runner's and the editor's.
//
// Lines are read by the rules of a loaded protocol (core/text/line_reader.h) and numbered from 1,
// as an editor shows them. The texts of the findings are Portuguese, UTF-8, with every quoted
// protocol text shown by ShownText (text/shown_text.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/file_kind.h"

namespace vantiro {

// kError: tobrin stops with an error box, or the session hangs. kWarning: tobrin runs, but not as
// the experimenter may expect.
enum class Tseverity { kError, kWarning };

struct Tfinding {
  std::int64_t line = 0;  // from 1; 0 when no single line is concerned
  Tseverity severity = Tseverity::kError;
  std::string text;  // without the path, the line and the severity word
};


// A condition as the runner walks through it: trials first..last. Every condition but the first
// starts with the pause that the encerra line of its first block brings.
struct Tcondition {
  std::int64_t firstTrial = 0;
  std::int64_t lastTrial = 0;
  std::int64_t pauseLine = 0;     // the encerra line of block firstTrial; 0 for the first condition
  std::int64_t pauseSeconds = 0;  // the pause's length: that block's ajubase, at least 1
};

// Where the session, as the runner would run it, stops before the protocol is exhausted.
enum class Tstopkind {
  kNone,       // every block is run; the session ends on its last trial
  kReadFails,  // reading block `block` fails (a delay line that is not an integer, or missing)
  kHangs,      // block `block` offers neither alternative: the choice page waits for ever
};

struct Tstop {
  Tstopkind kind = Tstopkind::kNone;
  std::int64_t block = 0;
  std::int64_t line = 0;  // the failing line, the block's first line, or 0 (empty file)
};

struct Tcheckreport {
  Tfilekind kind = Tfilekind::kProtocol;  // only a protocol gets more than its one finding
  std::int64_t lines = 0;          // L, by the protocol's line rules
  std::int64_t fileBlocks = 0;     // blocks present, the last one maybe incomplete: ceil(L/8)
  std::int64_t runnerBlocks = 0;   // blocks tobrin reads if nothing stops it: ceil(L/8), at least 1
  std::int64_t editorBlocks = 0;   // lusket's count of complete blocks: floor(L/8)
  std::vector<Tfinding> findings;  // by line; a finding of no single line first
  std::vector<Tcondition> conditions;
  Tstop stop;
  // The session's shortest length in seconds, up to its end or to where it stops or hangs: every
  // wait at its least (see ShortestTrialSeconds), every click at once.
  std::int64_t shortestSeconds = 0;

  std::int64_t Errors() const;
  std::int64_t Warnings() const;
};

// Delays above this many seconds are told of: a wait of more than an hour is hardly meant.
inline constexpr std::int64_t kLongestPlausibleDelay = 3600;

// The least time one trial of a readable block takes, in seconds, from its choice page to the
// next block: the shorter of the offered alternatives' waits, the fixed one at the smaller of af1
// and af2 and the adjustable one at ajubase as if no adjustment had been made (either at least
// 1 s, as the runner waits), then the 3 s of the blank page after a wrong answer (a right answer
// takes 1 s of blank page and 3 s of feedback); the number task counts nothing, its clicks
// coming at once. 0 when the block offers neither alternative.
std::int64_t ShortestTrialSeconds(bool mostrafixo, bool mostraaju, std::int32_t af1,
                                  std::int32_t af2, std::int32_t ajubase);

// The report on one file's bytes. Never fails on any input.
Tcheckreport CheckProtocol(std::string_view bytes);

}  // namespace vantiro
