#pragma once
// Whether an entry is a symbolic link that another user made. In a folder others may write in (a
// shared folder with the sticky bit), a link that another user left at a file's name can lead to a
// file of that user's choice, and it cannot be replaced by anyone else.
#include <string>

namespace vantiro {

// True when the entry at path (UTF-8), itself and not what it leads to, is a symbolic link whose
// owner is not the user the program runs as, whether it leads anywhere or not. False for anything
// else: a file, a folder, the user's own link, nothing at all. On Windows, where the programs'
// folders get no such links, always false.
bool IsForeignLink(const std::string& path);

}  // namespace vantiro
