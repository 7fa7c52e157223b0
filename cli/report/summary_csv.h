#pragma once
// The report's summary as a tidy CSV table (UTF-8, RFC 4180, a header row): one row per session
// and condition, numbers with a decimal point, empty cells where a figure is not known.
#include <vector>

#include "report/reported_session.h"
#include "table/sheet_writer.h"

namespace vantiro::cli {

void WriteSummaryCsv(SheetWriter& csv, const std::vector<Treportedsession>& sessions);

}  // namespace vantiro::cli
