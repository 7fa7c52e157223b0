#pragma once
// The report as one HTML page (UTF-8) that needs no other file: its style inside, its charts as
// inline SVG, no script and no font to fetch. In Portuguese; printed on A4, each session starts
// a page and no chart or table row is cut across pages. With several sessions, a summary table
// of every session and condition comes first; with more than one participant, a group page before
// it (the participants' points and k by age, the table per participant); with one participant of
// several sessions, the table per participant after it. Last, the method as a paragraph to cite
// and the definition of every term the page shows.
#include <cstdint>
#include <string>
#include <vector>

#include "report/reported_session.h"

namespace vantiro::cli {

// lastFree: the free trials the settling rule averages, as the page states the rule; madeOn: the
// date the report was made, as the methods paragraph writes it (methods_text.h).
std::string ReportHtml(const std::vector<Treportedsession>& sessions, std::int32_t lastFree,
                       const std::string& madeOn);

}  // namespace vantiro::cli
