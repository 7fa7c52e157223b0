#pragma once
// A file dialog that answers in the user's place: each Execute takes the next answer given (a
// path, or nothing for a cancel) and counts how often it was shown.
#include <deque>
#include <optional>

#include "gui/file_dialog.h"

namespace vantiro::testing {

class ScriptedFileDialog final : public gui::FileDialog {
 public:
  // Answers the next Execute with path, or with a cancel when path is nothing.
  void Answer(std::optional<QString> path) { answers_.push_back(std::move(path)); }
  int shown() const { return shown_; }

  std::optional<QString> Execute(QWidget*) override {
    ++shown_;
    if (answers_.empty()) return std::nullopt;
    const std::optional<QString> answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

 private:
  std::deque<std::optional<QString>> answers_;
  int shown_ = 0;
};

}  // namespace vantiro::testing
