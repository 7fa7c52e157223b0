#pragma once
// The report as one HTML page (UTF-8) that needs no other file: its style inside, its charts as
// inline SVG, no script and no font to fetch. In Portuguese; printed on A4, each session starts
// a page and no chart or table row is cut across pages. With several sessions, a summary table
// of every session and condition comes first.
#include <cstdint>
#include <string>
#include <vector>

#include "report/reported_session.h"

namespace vantiro::cli {

// lastFree: the free trials the settling rule averages, as the page states the rule.
std::string ReportHtml(const std::vector<Treportedsession>& sessions, std::int32_t lastFree);

}  // namespace vantiro::cli
