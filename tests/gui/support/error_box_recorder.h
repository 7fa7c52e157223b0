#pragma once
// Takes the error box's place while it lives: records the caption and text of every box that
// would have been shown, and shows none.
#include <QString>
#include <QStringList>

#include "gui/error_box.h"

namespace vantiro::testing {

class ErrorBoxRecorder {
 public:
  ErrorBoxRecorder() {
    previous_ = gui::SetErrorBoxShower([this](QWidget*, const QString& caption, const QString& text) {
      captions.append(caption);
      texts.append(text);
    });
  }
  ~ErrorBoxRecorder() { gui::SetErrorBoxShower(std::move(previous_)); }
  ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
  ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

  QStringList captions;
  QStringList texts;

 private:
  gui::ErrorBoxShower previous_;
};

}  // namespace vantiro::testing
