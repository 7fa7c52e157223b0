#include "gui/reading_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace vantiro::gui {
namespace {

// The reading thread's niceness.
constexpr int kReadingNiceness = 15;

}  // namespace

void LowerThisThreadsPriority() {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kReadingNiceness);
}

}  // namespace vantiro::gui
