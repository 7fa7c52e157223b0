#pragma once
// The session record: an ordered list of lines, held in memory for the whole run and written to
// disk once, as Windows-1252 bytes with CR LF after every line. It is created holding the product
// line; lines are only ever added at the end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_layer.h"
#include "journal/line_listener.h"
#include "random/random.h"
#include "timing/timing_log.h"

namespace vantiro {

class Tsessionrecord {
 public:
  Tsessionrecord();

  // Appends one line (without line break) and hands it to the listener. Never fails.
  void AddLine(std::string_view text);
  // The lines so far complete a step of the session that must survive a crash (a session
  // header, an answer, a condition summary, the session end): the listener is told.
  void CompleteStep();
  // Who follows the record's lines from now on (a journal), or nobody.
  void SetListener(LineListener* listener) { listener_ = listener; }

  std::int64_t LineCount() const;
  std::string LineAt(std::int64_t i) const;
  // The record file's bytes: every line followed by CR LF.
  const std::string& Bytes() const { return bytes_; }

  // Writes the record as basedir + "registro/" + stem + number + ".txt", the stem being
  // RecordFileStem(name), the number drawn below 999 from random and drawn again while a file of
  // that name exists. basedir ends with "/". Returns the path written, or nothing when the
  // name is empty and the record holds only the product line. Fails with "Cannot create file
  // <path>" (folder missing, all 999 names taken, ...) or "Stream write error <path>"; the record
  // stays as it is. With a timing log, its file is written beside the record under the same
  // name (see SaveRecordBytes).
  std::optional<std::string> SaveRecord(std::string_view name, const std::string& basedir,
                                        Trandom& random, FileLayer& files = SystemFiles(),
                                        const Ttiminglog* timing = nullptr) const;

 private:
  std::string bytes_;
  std::int64_t lines_ = 0;
  LineListener* listener_ = nullptr;
};

// Bytes a record file's name takes after its stem: the number (up to three digits) and ".txt".
inline constexpr std::size_t kRecordNameRoom = 7;
// Bytes a timing file's name takes after its stem: the number and ".tempos.csv".
inline constexpr std::size_t kTimingNameRoom = 14;

// Creates a record file holding bytes as basedir + "registro/" + stem + number + ".txt", by the
// rule and with the failures of SaveRecord, through files. Gives the path written.
// With timing bytes, the timing file is created next to the record just made
// (TimingPathOfRecord), exclusively; when its name is taken, or it cannot be written, the record
// just made is removed again, and the number is drawn again or the failure (which names the
// timing file) goes on. The record's name and its failures are the same with or without timing.
std::string SaveRecordBytes(FileLayer& files, const std::string& stem, std::string_view bytes,
                            const std::string& basedir, Trandom& random,
                            std::optional<std::string_view> timing = std::nullopt);

// Creates a timing file with no record beside it, holding timing, as basedir + "registro/" + stem
// + number + ".tempos.csv", the number drawn until the record's name of that number is free too,
// so that it never stands beside a record it does not belong to. Fails like SaveRecordBytes.
// Gives the path written.
std::string SaveTimingAloneBytes(FileLayer& files, const std::string& stem, std::string_view timing,
                                 const std::string& basedir, Trandom& random);

// The record file's name part for a participant's name: each of \ / : * ? " < > | and the
// control characters becomes "_", then the Windows-1252 bytes are spelled in UTF-8 as file
// names are on this system. The stem is cut, at the end of a character, so that room bytes more
// still fit in a file name (255 bytes); a stem made only of dots, which would name a hidden
// file, has each dot replaced by "_".
std::string RecordFileStem(std::string_view name, std::size_t room = kRecordNameRoom);

}  // namespace vantiro
