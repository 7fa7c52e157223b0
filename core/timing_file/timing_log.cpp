/*
 * Builds the timing file in memory, turning sessions and events into CSV lines that are appended
 * to one byte string and then handed to the listener, if there is one. StartSession must come
 * before AddRow, because it sets the session number and the origin from which row times are
 * measured.
 */
#include "timing_file/timing_log.h"

#include "text/csv_field.h"
#include "text/line_breaks.h"

namespace vantiro {
namespace {

// In unsigned arithmetic the magnitude of the most negative span still fits.
std::uint64_t Magnitude(std::int64_t span) {
  return span < 0 ? 0 - static_cast<std::uint64_t>(span) : static_cast<std::uint64_t>(span);
}

std::string MillisecondsText(bool negative, std::uint64_t us) {
  // The remainder is padded to three digits: 1005 us gives "1" and "005", so "1.005". A zero span
  // takes no minus sign.
  std::string fraction = std::to_string(us % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  std::string text = negative && us != 0 ? "-" : "";
  text += std::to_string(us / 1000);
  text += '.';
  text += fraction;
  return text;
}

}  // namespace

std::string MillisecondsText(std::int64_t ns) {
  // Adding half a microsecond before dividing rounds the magnitude: -1500 becomes 2000 / 1000 = 2,
  // "-0.002", while -400 becomes 0 and loses its sign.
  return MillisecondsText(ns < 0, (Magnitude(ns) + 500) / 1000);
}

std::string MillisecondsOfMicroseconds(std::int64_t us) {
  return MillisecondsText(us < 0, Magnitude(us));
}

// No listener can be set yet, so the header row reaches none; a later follower has to take it from
// Bytes().
Ttiminglog::Ttiminglog() { AddLine(kTimingHeader); }

void Ttiminglog::StartSession(std::int64_t originNs, std::string_view source,
                              std::string_view startedAt) {
  ++session_;
  origin_ = originNs;
  AddRow(0, timingevents::kSessionStart, originNs, source, startedAt);
}

void Ttiminglog::AddRow(std::int32_t trial, std::string_view event, std::int64_t ns,
                        std::string_view source, std::string_view detail) {
  if (session_ == 0) return;
  std::string row = std::to_string(session_) + ",";
  if (trial != 0) row += std::to_string(trial);
  row += ",";
  AppendCsvField(row, event);
  row += ',';
  row += MillisecondsText(ns - origin_);
  row += ',';
  AppendCsvField(row, source);
  row += ",";
  AppendCsvField(row, detail);
  AddLine(row);
}

void Ttiminglog::AddLine(std::string_view line) {
  bytes_.append(line).append(kLineBreak);
  if (listener_ != nullptr) listener_->LineAdded(line);
}

void Ttiminglog::CompleteStep() {
  if (listener_ != nullptr) listener_->StepComplete();
}

}  // namespace vantiro
