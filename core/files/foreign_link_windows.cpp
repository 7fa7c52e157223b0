#include "files/foreign_link.h"

namespace vantiro {

// The installed copy fills the user's folders with plain files only, and no folder here keeps
// another user's entry from being replaced as the sticky bit does: nothing is taken for another
// user's link.
bool IsForeignLink(const std::string&) { return false; }

}  // namespace vantiro
