// The text of every kind of record line, byte for byte (Windows-1252).
#include <gtest/gtest.h>

#include "record/record_lines.h"

namespace vantiro {
namespace {

namespace rl = recordlines;

// Pins record lines down to the byte. A LineCase pairs a string that recordlines has already built
// with the literal it must equal, and one parameterised test compares the two for every row of the
// table. The recordlines calls run while the table is built, so the test body sees only finished
// strings. PrintTo makes GoogleTest show a row by its kind instead of dumping strings that hold
// bytes above 0x7F. A separate plain test spells one word in hex codes to fix the encoding itself.
struct LineCase {
  const char* kind;
  std::string text;
  std::string bytes;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.kind; }
};

class RecordLineText : public ::testing::TestWithParam<LineCase> {};

TEST_P(RecordLineText, IsExactlyTheseBytes) {
  EXPECT_EQ(GetParam().text, GetParam().bytes) << GetParam().kind;
}

// Functions that return several lines get one row per index, so a change in their order fails as
// well as a change in wording. A literal is split where a letter after a hex escape could be read
// as another hex digit: "\xF5" "es" keeps the e out of the escape.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, RecordLineText,
    ::testing::Values(
        LineCase{"product", std::string(rl::kProduct), "Vantiro 1.0"},
        LineCase{"participant", rl::Participant("P01", "9"), "Participante: P01, 9 anos"},
        LineCase{"participant, empty fields", rl::Participant("", ""), "Participante: ,  anos"},
        LineCase{"participant, name as typed", rl::Participant("Jo\xE3o/Z", " 7 "),
                 "Participante: Jo\xE3o/Z,  7  anos"},
        LineCase{"experimenter", rl::Experimenter("E02"), "Experimentador: E02"},
        LineCase{"experimenter, empty", rl::Experimenter(""), "Experimentador: "},
        LineCase{"session start", rl::SessionStart("14/03/2011", "10:05:31"),
                 "Sess\xE3o realizada em 14/03/2011, 10:05:31"},
        LineCase{"protocol", rl::Protocol("treino.txt"), "Protocolo: treino.txt"},
        LineCase{"instructions", rl::Instructions("instrucoes.jpg"),
                 "Instru\xE7\xF5" "es: instrucoes.jpg"},
        LineCase{"points marker, visible", rl::PointsMarker(true),
                 "Marcardor de pontos vis\xEDvel."},
        LineCase{"points marker, not visible", rl::PointsMarker(false),
                 "Marcardor de pontos n\xE3o vis\xEDvel."},
        LineCase{"separator", rl::Separator(), "-----"},
        LineCase{"trial", rl::Trial(1), "Tentativa 1"},
        LineCase{"trial, large", rl::Trial(1234567), "Tentativa 1234567"},
        LineCase{"choice, fixed", rl::Choice(1), "Escolha: FIXO"},
        LineCase{"choice, adjustable", rl::Choice(2), "Escolha: AJUST\xC1VEL"},
        LineCase{"delay", rl::Delay(10), "Atraso: 10"},
        LineCase{"delay, zero", rl::Delay(0), "Atraso: 0"},
        LineCase{"delay, negative", rl::Delay(-7), "Atraso: -7"},
        LineCase{"delay, lowest", rl::Delay(INT32_MIN), "Atraso: -2147483648"},
        LineCase{"sum", rl::Sum(20), "Soma: 20"},
        LineCase{"answer, right", rl::Answer(4, 5, true), "Escolheu 4 e 5 (correto)"},
        LineCase{"answer, wrong", rl::Answer(10, 0, false), "Escolheu 10 e 0 (errado)"},
        LineCase{"summary 1", rl::ConditionSummary(1, 0)[0], "-----"},
        LineCase{"summary 2", rl::ConditionSummary(1, 0)[1], "FIM DA CONDI\xC7\xC3O"},
        LineCase{"summary 3", rl::ConditionSummary(1, 0)[2], "Pontos elo A: 1"},
        LineCase{"summary 4", rl::ConditionSummary(1, 0)[3], "Pontos elo B: 0"},
        LineCase{"summary 5", rl::ConditionSummary(1, 0)[4], "-----"},
        LineCase{"session end 1", rl::SessionEnd("10:07:02")[0], "-----"},
        LineCase{"session end 2", rl::SessionEnd("10:07:02")[1], "Fim da sess\xE3o: 10:07:02"},
        LineCase{"session end, 12-hour clock", rl::SessionEnd("3:07:02 PM")[1],
                 "Fim da sess\xE3o: 3:07:02 PM"}));

TEST(RecordLineText, PortugueseLettersAreSingleBytes) {
  // Dummy arguments are enough, since only the fixed start of the line is examined.
  const std::string line = rl::SessionStart("d", "t");
  // Six letters must take six bytes, with \xE3 as the fifth. In UTF-8 that letter would be
  // \xC3\xA3, and the first six bytes would end in the middle of the word.
  EXPECT_EQ(line.substr(0, 6), std::string("\x53\x65\x73\x73\xE3\x6F"));
}

}  // namespace
}  // namespace vantiro
