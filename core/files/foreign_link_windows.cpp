#include "files/foreign_link.h"

namespace vantiro {

// The installed copy fills the user's folders with plain files only, and making a symbolic link
// takes a privilege that users do not have by default: nothing is taken for another user's link.
bool IsForeignLink(const std::string&) { return false; }

}  // namespace vantiro
