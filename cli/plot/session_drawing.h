#pragma once
// The picture of a session laid out as a drawing: the panel of adjustable delays (each trial
// marked, the line broken at each condition pause, the fixed alternative's delays as a band per
// condition, the indifference points), below it, when asked for, the panel of choice times on
// the same trial axis, and one legend beside both that shows each mark as it is drawn.
#include "chart/drawing.h"
#include "plot/plot_data.h"

namespace vantiro::cli {

Tdrawing DrawSession(const Tplotdata& data, double width, double height);

}  // namespace vantiro::cli
