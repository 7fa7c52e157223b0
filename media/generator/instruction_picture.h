#pragma once
// The instruction picture for a child, in Portuguese: choose one of the two pictures, wait, then
// click the two moving numbers whose sum is asked; click the picture to begin. It is 784 × 561,
// the page size, since the screen draws it centred at its own size.
#include <QImage>
#include <string>

namespace vantiro::media {

QImage InstructionPicture();

// Writes instrucoes.jpg into the folder protocolos.
void WriteInstructionPicture(const std::string& protocolos);

}  // namespace vantiro::media
