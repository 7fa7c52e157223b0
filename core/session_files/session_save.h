#pragma once
// Saving a session's files under the record's name rule: the record as
// basedir + "registro/" + stem + number + ".txt", the number drawn below 999 from the run's
// generator and drawn again while a name is taken, and the timing file beside it under the same
// number (session_names.h). A file is only ever created, never replaced, and takes its name only
// once every byte is durable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "random/random.h"
#include "record/session_record.h"
#include "session_files/file_layer.h"
#include "timing_file/timing_log.h"

namespace vantiro {

// Creates path holding bytes only when nothing of that name exists (checked and claimed
// atomically): false, writing nothing, when the name is taken. Fails with "Cannot create file
// <path>" when the file cannot be made, "Stream write error <path>" when its bytes cannot be
// written; nothing is left behind then. The file is read and written by no more than access
// allows.
bool WriteNewFile(FileLayer& files, const std::string& path, std::string_view bytes,
                  std::uint32_t access = kNewFileAccess);

// Writes the record named after name (RecordFileStem(name)), and with a timing log its timing
// file beside it under the same number. basedir ends with "/". Returns the record's path, or
// nothing when the name is empty and the record holds only the product line (a session's lines
// are saved under the number alone). Fails like SaveRecordBytes; the record stays as it is.
std::optional<std::string> SaveRecord(const Tsessionrecord& record, std::string_view name,
                                      const std::string& basedir, Trandom& random,
                                      FileLayer& files = SystemFiles(),
                                      const Ttiminglog* timing = nullptr);

// Creates a record file holding bytes as basedir + "registro/" + stem + number + ".txt". Gives
// the path written. With timing bytes, the timing file is created next to the record just made
// (TimingPathOfRecord), exclusively; when its name is taken, or it cannot be written, the record
// just made is removed again, and the number is drawn again or the failure (which names the
// timing file) goes on. Fails with "Cannot create file <path>" (folder missing, ...) or "Stream
// write error <path>"; with every number taken, "Cannot create file <path>" says so after a
// colon, the path being the file whose name took the last number tried (the record, or the
// timing file when only its name was taken). The record is read and written by no more than
// access allows, its timing file by no more than timingAccess.
std::string SaveRecordBytes(FileLayer& files, const std::string& stem, std::string_view bytes,
                            const std::string& basedir, Trandom& random,
                            std::optional<std::string_view> timing = std::nullopt,
                            std::uint32_t access = kNewFileAccess,
                            std::uint32_t timingAccess = kNewFileAccess);

// Creates a timing file with no record beside it, holding timing, as basedir + "registro/" + stem
// + number + ".tempos.csv", the number drawn until the record's name of that number is free too,
// so that it never stands beside a record it does not belong to. Fails like SaveRecordBytes
// (with every number taken, the path is the timing file's, or the record's when only its name
// took the last number tried). Gives the path written.
std::string SaveTimingAloneBytes(FileLayer& files, const std::string& stem,
                                 std::string_view timing, const std::string& basedir,
                                 Trandom& random, std::uint32_t access = kNewFileAccess);

}  // namespace vantiro
