#pragma once
// The pictures of the two alternatives: each stands for its alternative on the choice page
// (scaled into 173 × 141) and, once chosen, is the background of the number task (784 × 561),
// under five moving dark numbers and a black question near the top. They are kept pale and calm
// so that both stay readable over them, and made clearly different in colour and motif: a
// sunny meadow for the fixed alternative A, a calm sea for the adjustable alternative B.
#include <QImage>
#include <string>

namespace vantiro::media {

QImage MeadowPicture();  // fundoa.jpg
QImage SeaPicture();     // fundob.jpg

// Writes fundoa.jpg and fundob.jpg into the folder midia.
void WriteChoicePictures(const std::string& midia);

}  // namespace vantiro::media
