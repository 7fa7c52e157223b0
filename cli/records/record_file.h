#pragma once
// A session record file as the tool reads it back: the sessions it holds (one for each start of a
// session in the run that wrote it), their header values and their trials, and what did not read
// as a record line should. Texts taken from the record stay Windows-1252 bytes; warnings are
// Portuguese, in UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::cli {

// The values of a session's header lines, as written.
struct Tsessionheader {
  std::string participant;
  std::string age;
  std::string experimenter;
  std::string date;
  std::string time;
  std::int64_t startLine = 0;  // number (from 1) of the line of the date and time; 0 when none
  // The date and time in ISO form (YYYY-MM-DD, HH:MM:SS), once ReadIsoDates has read them; empty
  // where they cannot be read for sure.
  std::string isoDate;
  std::string isoTime;
  std::string protocol;
  std::string instructions;
  // Empty when the record holds no points marker line for this session.
  std::optional<bool> pointsVisible;
};

// One trial whose answer line was written.
struct Trecordedtrial {
  std::int64_t line = 0;         // number (from 1) of its trial line in the file
  std::int32_t trialno = 0;      // as written in the trial line
  std::int32_t condition = 1;    // index (from 1) of its condition within the session
  std::int32_t choice = 0;       // 1 fixed, 2 adjustable
  std::int32_t delay = 0;
  std::int32_t sum = 0;
  std::int32_t firstpick = 0;
  std::int32_t secondpick = 0;
  bool right = false;
};

// The points of a condition summary.
struct Tconditionsummary {
  std::int64_t line = 0;  // number (from 1) of its "FIM DA CONDIÇÃO" line
  std::int32_t pointsA = 0;
  std::int32_t pointsB = 0;
};

struct Trecordedsession {
  std::int32_t index = 1;       // from 1, in file order
  // From 1: the start of the run that wrote it (each start writes a header, sessions without
  // trials too), as the timing file numbers its sessions.
  std::int32_t start = 1;
  std::int64_t line = 0;        // number (from 1) of its participant line
  Tsessionheader header;
  std::vector<Trecordedtrial> trials;        // complete trials only, in file order
  std::vector<Tconditionsummary> summaries;  // in file order
  // Trials whose lines stop before their answer line (the program closed mid-trial).
  std::int32_t cutShortTrials = 0;
  // The time of the session end lines, when they were written.
  std::optional<std::string> endTime;
};

struct Trecordwarning {
  std::int64_t line = 0;  // number (from 1) of the line concerned; 0 for the file as a whole
  std::string text;       // Portuguese, UTF-8
};

struct Trecordfile {
  std::vector<Trecordedsession> sessions;
  std::vector<Trecordwarning> warnings;
};

}  // namespace vantiro::cli
