#pragma once
// The two full-page message pictures, each shown stretched over the 784 × 561 page: the
// feedback after a right answer (certoA.jpg) and the end of the session (fimsessao.jpg), with
// large friendly Portuguese text.
#include <QImage>
#include <string>

namespace vantiro::media {

QImage RightAnswerPicture();  // certoA.jpg
QImage EndPicture();          // fimsessao.jpg

// Writes certoA.jpg and fimsessao.jpg into the folder midia.
void WriteMessagePictures(const std::string& midia);

}  // namespace vantiro::media
