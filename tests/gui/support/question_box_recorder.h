#pragma once
// Takes the question box's place while it lives: records every question that would have been
// asked, shows none, and answers each as told (by default: go on).
#include <QList>

#include "gui/question_box.h"

namespace vantiro::testing {

class QuestionBoxRecorder {
 public:
  QuestionBoxRecorder() {
    previous_ = gui::SetQuestionBoxShower([this](QWidget*, const gui::Tquestion& question) {
      questions.append(question);
      return goOn;
    });
  }
  ~QuestionBoxRecorder() { gui::SetQuestionBoxShower(std::move(previous_)); }
  QuestionBoxRecorder(const QuestionBoxRecorder&) = delete;
  QuestionBoxRecorder& operator=(const QuestionBoxRecorder&) = delete;

  QList<gui::Tquestion> questions;
  bool goOn = true;  // the answer to the next questions

 private:
  gui::QuestionBoxShower previous_;
};

}  // namespace vantiro::testing
