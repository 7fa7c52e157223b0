#pragma once
// The report's table per participant as a tidy CSV table (UTF-8, RFC 4180, a header row): one row
// per participant, protocol and condition (report/participant_pool.h), numbers with a decimal
// point, empty cells where a figure is not known.
#include <vector>

#include "report/participant_pool.h"
#include "table/csv.h"

namespace vantiro::cli {

void WritePooledCsv(Tcsvwriter& csv, const std::vector<Tpooledrow>& rows);

}  // namespace vantiro::cli
