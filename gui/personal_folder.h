#pragma once
// The folder under which an installed copy of tobrin and lusket keeps each user's program folder
// "Vantiro": the user's Documents folder on Windows ("Documentos"), the home folder elsewhere.
// One file per platform (personal_folder_<platform>.cpp, chosen in CMake).
#include <string>

namespace vantiro::gui {

// UTF-8, without a trailing separator. Fails (vantiro::Failure) with the reason when the system
// does not tell it.
std::string PersonalFolder();

}  // namespace vantiro::gui
