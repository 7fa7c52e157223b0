#pragma once
// What one line of a session record is, told from its text alone, and the values it carries.
// The texts matched are those that tobrin writes, byte for byte; a line that differs in any byte
// (a value that is not a whole number, a space too many, a NUL byte) is of no kind.
#include <cstdint>
#include <string_view>

namespace vantiro::cli {

enum class Tlinekind {
  Other,          // fits no kind
  Product,        // "Vantiro 1.0"
  Participant,    // text1 name, text2 age
  Experimenter,   // text1
  SessionStart,   // text1 date, text2 time
  Protocol,       // text1 file name
  Instructions,   // text1 file name
  PointsMarker,   // flag: visible
  Separator,      // "-----"
  Trial,          // number1 trial number
  Choice,         // number1: 1 fixed, 2 adjustable
  Delay,          // number1 seconds
  Sum,            // number1
  Answer,         // number1 first pick, number2 second pick, flag: right
  ConditionEnd,   // "FIM DA CONDIÇÃO"
  PointsA,        // number1
  PointsB,        // number1
  SessionEnd,     // text1 time
};

struct Trecordline {
  Tlinekind kind = Tlinekind::Other;
  std::string_view text1;  // views into the line
  std::string_view text2;
  std::int32_t number1 = 0;
  std::int32_t number2 = 0;
  bool flag = false;
};

Trecordline ClassifyRecordLine(std::string_view line);

// The word a choice line names the alternative by ("FIXO", "AJUSTÁVEL"), Windows-1252 bytes;
// choice 1 fixed, 2 adjustable.
std::string_view ChoiceWord(std::int32_t choice);

}  // namespace vantiro::cli
