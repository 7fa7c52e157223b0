#pragma once
// vantiro report RECORD... [--protocol FILE] -o REPORT.html [--csv SUMMARY.csv] [--xlsx
// SUMMARY.xlsx] [--pooled-csv PARTICIPANTS.csv]: what each session found, per condition, as a
// page to read and print, as a summary table in CSV and as a spreadsheet, and pooled per
// participant.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/indifference.h"
#include "records/iso_date.h"

namespace vantiro::cli {

struct Treportoptions {
  // Records, and folders whose records (".txt" and ".parcial" files) are all taken.
  std::vector<std::string> records;
  std::optional<std::string> protocol;
  std::optional<std::string> html;  // at least one of html, csv, xlsx and pooledCsv
  std::optional<std::string> csv;
  std::optional<std::string> xlsx;
  std::optional<std::string> pooledCsv;  // the table per participant
  std::int32_t lastFree = kSettlingTrials;
  std::string madeOn;  // the date the methods paragraph gives; empty: today
  Tdateorder dateOrder = Tdateorder::kUnknown;  // how dates of three numbers read
};

// The records named: each file as given, and each folder's records in the order of their names.
std::vector<std::string> ReportRecords(const std::vector<std::string>& operands);

// Writes the files, all or none ("-" is out); warnings and errors on err. Returns 0 when every
// record read cleanly, 1 when there was a warning or a file could not be read.
int RunReport(const Treportoptions& options, std::ostream& out, std::ostream& err);

}  // namespace vantiro::cli
