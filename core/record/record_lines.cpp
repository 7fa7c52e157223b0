/*
 * Builds the lines of the session record from fixed Portuguese text and the caller's values,
 * without the line break, which the record adds itself. Letters beyond ASCII are written as
 * Windows-1252 escapes, so the bytes do not depend on the encoding of the source. Functions that
 * give an array return lines to be added in the order given.
 */
#include "record/record_lines.h"

namespace vantiro::recordlines {
namespace {

std::string Number(std::int32_t n) { return std::to_string(n); }

std::string Joined(std::string_view head, std::string_view tail) {
  std::string line;
  line.reserve(head.size() + tail.size());
  line.append(head).append(tail);
  return line;
}

}  // namespace

// Name "Ana" and age "23" give "Participante: Ana, 23 anos". A journal left behind is named from
// this line, so its parts must stay the shared constants.
std::string Participant(std::string_view name, std::string_view age) {
  std::string line = Joined(kParticipantHead, name);
  line.append(kAgeSeparator).append(age).append(kAgeTail);
  return line;
}

std::string Experimenter(std::string_view experimenter) {
  return Joined("Experimentador: ", experimenter);
}

std::string SessionStart(std::string_view date, std::string_view time) {
  std::string line = Joined("Sess\xE3o realizada em ", date);
  line.append(", ").append(time);
  return line;
}

std::string Protocol(std::string_view fileName) { return Joined("Protocolo: ", fileName); }

std::string Instructions(std::string_view fileName) {
  // The literal is cut in two because a hex escape takes in all hex digits after it, and the "e"
  // would join \xF5.
  return Joined("Instru\xE7\xF5" "es: ", fileName);
}

std::string PointsMarker(bool visible) {
  return visible ? "Marcardor de pontos vis\xEDvel." : "Marcardor de pontos n\xE3o vis\xEDvel.";
}

std::string Separator() { return "-----"; }

std::string Trial(std::int32_t trialno) { return Joined("Tentativa ", Number(trialno)); }

// Any value but 1 gives the adjustable text, so the caller rules out other values first, as
// DelayOver does.
std::string Choice(std::int32_t choice) {
  return choice == 1 ? "Escolha: FIXO" : "Escolha: AJUST\xC1VEL";
}

std::string Delay(std::int32_t seconds) { return Joined("Atraso: ", Number(seconds)); }

std::string Sum(std::int32_t targetsum) { return Joined("Soma: ", Number(targetsum)); }

std::string Answer(std::int32_t firstpick, std::int32_t secondpick, bool right) {
  std::string line = Joined("Escolheu ", Number(firstpick));
  line.append(" e ").append(Number(secondpick)).append(right ? " (correto)" : " (errado)");
  return line;
}

std::array<std::string, 5> ConditionSummary(std::int32_t pointsA, std::int32_t pointsB) {
  return {Separator(), "FIM DA CONDI\xC7\xC3O", Joined("Pontos elo A: ", Number(pointsA)),
          Joined("Pontos elo B: ", Number(pointsB)), Separator()};
}

std::array<std::string, 2> SessionEnd(std::string_view time) {
  return {Separator(), Joined("Fim da sess\xE3o: ", time)};
}

}  // namespace vantiro::recordlines
