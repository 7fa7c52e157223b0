#pragma once
// A session of several trials driven through a running tobrin with real input, and the timing
// file it leaves beside its record, read back: shared by the end-to-end test of the times and the
// benchmark of their accuracy.
#include <filesystem>
#include <string>
#include <vector>

#include "timing_rows.h"
#include "tobrin_driver.h"

namespace vantiro::testing {

// Blocks offering both alternatives: the fixed one waits 1 second, the adjustable one 2 (no
// titration moves it with these choices, which alternate).
std::string AlternatingProtocol(int trials);

// With the session started on the instruction picture: the participant clicks it, then in each
// trial chooses the alternative at choices[k] (kPictureA or kPictureB) once the choice page shows,
// and answers the task; then the feedback passes and the end page shows. Gives what went wrong,
// or nothing. With rights, each trial's answer is added to it: true when the participant saw it
// taken as right.
std::string PlayTrials(TobrinDriver& tobrin, const std::vector<TobrinDriver::Spot>& choices,
                       std::vector<bool>* rights = nullptr);

}  // namespace vantiro::testing
