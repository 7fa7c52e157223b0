#pragma once
// Takes the error box's place while it lives: records the caption, text and parent window of
// every box that would have been shown, and shows none.
#include <QList>
#include <QString>
#include <QStringList>

#include "gui/error_box.h"

namespace vantiro::testing {

class ErrorBoxRecorder {
 public:
  ErrorBoxRecorder() {
    previous_ = gui::SetErrorBoxShower(
        [this](QWidget* parent, const QString& caption, const QString& text) {
          captions.append(caption);
          texts.append(text);
          parents.append(parent);
        });
  }
  ~ErrorBoxRecorder() { gui::SetErrorBoxShower(std::move(previous_)); }
  ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
  ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

  QStringList captions;
  QStringList texts;
  QList<QWidget*> parents;  // the windows the boxes would stand above

 private:
  gui::ErrorBoxShower previous_;
};

}  // namespace vantiro::testing
