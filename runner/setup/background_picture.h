#pragma once
// The setup window's background: a diagonal gradient from a pale grey-blue at the top left to a
// slate blue at the bottom right, made by the program.
#include <QImage>

namespace vantiro::runner {

QImage BackgroundPicture();

}  // namespace vantiro::runner
