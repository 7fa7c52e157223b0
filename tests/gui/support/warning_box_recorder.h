#pragma once
// Takes the warning box's place while it lives: records the text of every warning that would
// have been shown, and shows none.
#include <QStringList>

#include "gui/warning_box.h"

namespace vantiro::testing {

class WarningBoxRecorder {
 public:
  WarningBoxRecorder() {
    previous_ = gui::SetWarningBoxShower([this](QWidget*, const QString& text) { texts.append(text); });
  }
  ~WarningBoxRecorder() { gui::SetWarningBoxShower(std::move(previous_)); }
  WarningBoxRecorder(const WarningBoxRecorder&) = delete;
  WarningBoxRecorder& operator=(const WarningBoxRecorder&) = delete;

  QStringList texts;

 private:
  gui::WarningBoxShower previous_;
};

}  // namespace vantiro::testing
