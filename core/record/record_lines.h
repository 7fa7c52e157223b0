#pragma once
// The text of every kind of line of the session record, as Windows-1252 bytes. This is the one
// place that forms them; names, ages and file names are passed as bytes and kept as given.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantiro::recordlines {

inline constexpr std::string_view kProduct = "Vantiro 1.0";
// The participant line's parts around the name and the age: head, name, separator, age, tail.
inline constexpr std::string_view kParticipantHead = "Participante: ";
inline constexpr std::string_view kAgeSeparator = ", ";
inline constexpr std::string_view kAgeTail = " anos";

std::string Participant(std::string_view name, std::string_view age);
std::string Experimenter(std::string_view experimenter);
std::string SessionStart(std::string_view date, std::string_view time);
std::string Protocol(std::string_view fileName);
std::string Instructions(std::string_view fileName);
std::string PointsMarker(bool visible);
std::string Separator();
std::string Trial(std::int32_t trialno);
// choice 1: fixed variant; 2: adjustable variant.
std::string Choice(std::int32_t choice);
std::string Delay(std::int32_t seconds);
std::string Sum(std::int32_t targetsum);
std::string Answer(std::int32_t firstpick, std::int32_t secondpick, bool right);
std::array<std::string, 5> ConditionSummary(std::int32_t pointsA, std::int32_t pointsB);
std::array<std::string, 2> SessionEnd(std::string_view time);

}  // namespace vantiro::recordlines
