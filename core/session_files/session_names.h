#pragma once
// The names of a session's files in the record folder "registro/", and the one rule that pairs
// them:
//   record            <stem><number>.txt          the stem from the participant's name
//   timing file       <stem><number>.tempos.csv   the same stem and number as its record
//   record journal    <stem>-<run>.parcial        <run>: the program's start and process number
//   timing journal    <stem>-<run>.tempos.parcial beside its record journal
// and what of a journal's bytes a crash leaves complete.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantiro {

// The folder of records and journals: basedir + "registro" (basedir ends with "/").
std::string RecordFolder(const std::string& basedir);

inline constexpr std::string_view kRecordExtension = ".txt";
inline constexpr std::string_view kTimingExtension = ".tempos.csv";
inline constexpr std::string_view kJournalExtension = ".parcial";
inline constexpr std::string_view kTimingJournalExtension = ".tempos.parcial";
// Bytes a record file's name takes after its stem: the number (up to three digits) and ".txt".
inline constexpr std::size_t kRecordNameRoom = 7;
// Bytes a timing file's name takes after its stem: the number and ".tempos.csv".
inline constexpr std::size_t kTimingNameRoom = 14;
// Bytes the timing journal's name takes beyond its record journal's.
inline constexpr std::size_t kTimingJournalRoom =
    kTimingJournalExtension.size() - kJournalExtension.size();

// The record file's name part for a participant's name: each of \ / : * ? " < > | and the
// control characters becomes "_", then the Windows-1252 bytes are spelled in UTF-8 as file
// names are on this system. The stem is cut, at the end of a character, so that room bytes more
// still fit in a file name (255 bytes); a stem made only of dots, which would name a hidden
// file, has each dot replaced by "_".
std::string RecordFileStem(std::string_view name, std::size_t room = kRecordNameRoom);

// Whether the record's file name of that stem and number would name a device on Windows
// ("COM1.txt", "lpt9.tempos.csv"): a stem "COM" or "LPT", in any letter case, with a number from
// 1 to 9. Such a number is drawn again on every system, so that records keep the same names
// wherever they are made.
bool NamesDevice(std::string_view stem, std::int32_t number);

// The timing file's path beside a record file's path: its ".txt" becomes ".tempos.csv". A name
// that would then be too long for a file name (255 bytes) keeps its number and has the part
// before it cut at the end of a character.
std::string TimingPathOfRecord(std::string_view recordPath);

// The record journal's file name for a participant's name; it leaves room for its timing
// journal's longer extension.
std::string RecordJournalName(std::string_view name, const std::string& runPart);
// Whether a file name is a journal's (record or timing), and a timing journal's.
bool IsJournalName(std::string_view name);
bool IsTimingJournalName(std::string_view name);
// "<x>.parcial" gives "<x>.tempos.parcial", and back.
std::string TimingJournalName(std::string_view recordJournalName);
std::string RecordJournalNameOfTiming(std::string_view timingJournalName);

// The record file's stem for a record journal: the participant's name of its last participant
// line by the file-name rule, leaving room bytes for what follows the stem. The line is
// "Participante: " + name + ", " + age + " anos"; where the name or the age holds ", " itself,
// the name is the one whose stem is the journal's own; when the line cannot tell name and age
// apart that way, or there is no such line, the stem is the name part of the journal's own name.
std::string RecordStemOfJournal(const std::string& journalName, std::string_view lines,
                                std::size_t room = kRecordNameRoom);
// The timing file's stem for a timing journal whose record journal is gone: the name part of its
// own name, cut at the end of a character so that the timing file's name still fits.
std::string TimingStemOfJournal(const std::string& journalName);

// A record journal's complete lines: the bytes up to and with the last CR LF.
std::string_view CompleteLines(std::string_view bytes);
// A timing journal's complete rows: the bytes up to and with the last CR LF that ends a row, one
// outside a quoted field.
std::string_view CompleteRows(std::string_view bytes);

}  // namespace vantiro
