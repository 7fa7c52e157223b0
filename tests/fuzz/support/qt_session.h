#pragma once
// The Qt application a fuzz target needs for the window edge (text boxes, picture readers): made
// once, on Qt's offscreen platform, and kept for the life of the target.
namespace vantiro::fuzz {

// Makes the application on the first call; later calls do nothing.
void StartQtApplication();

}  // namespace vantiro::fuzz
