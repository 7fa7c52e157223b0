/*
 * Checks the files one after another and writes each report before reading the next file. A file
 * that throws is reported to err and skipped, so the others are still checked. Such a failure or
 * any finding, a warning included, makes the status 1.
 */
#include "check/check_command.h"

#include <exception>

#include "check/check_report.h"
#include "text/shown_text.h"
#include "checker/protocol_check.h"
#include "failure.h"
#include "records/record_inputs.h"

namespace vantiro::cli {

int RunCheck(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
  bool found = false;
  for (const std::string& path : paths) {
    Tcheckreport report;
    try {
      report = CheckProtocol(ReadInputFile(path));
    } catch (const Failure& failure) {
      ReportFileError(err, path, failure.Message());
      found = true;
      continue;
    } catch (const std::exception& failure) {  // e.g. a file too large for the memory
      ReportFileError(err, path, failure.what());
      found = true;
      continue;
    }
    WriteCheckReport(out, path, report);
    if (!report.findings.empty()) found = true;
  }
  return found ? 1 : 0;
}

}  // namespace vantiro::cli
