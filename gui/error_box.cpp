/*
 * Turns whatever a handler throws into one message and passes it along a fixed path. RunHandler
 * catches it, the window's told callback hears the bare message, ErrorBoxText completes it, the
 * listener hears the completed text, and the shower displays it. Shower and listener are shared by
 * the whole process and replaced through setters that hand back the previous one. Steps that may
 * throw while reporting are caught here, since an exception leaving a noexcept function would end
 * the program.
 */
#include "gui/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <exception>

#include "failure.h"
#include "files/system_path.h"

namespace vantiro::gui {
namespace {

void ShowMessageBox(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  // Left to itself Qt guesses the format, and a message that holds tags could be read as rich
  // text.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

ErrorBoxShower& Shower() {
  static ErrorBoxShower shower = ShowMessageBox;
  return shower;
}

// The window the box stands on: the active one (a full-screen window included), else the
// window whose handler failed.
QWidget* BoxParent(QWidget* window) {
  if (QWidget* active = QApplication::activeWindow()) return active;
  return window != nullptr ? window->window() : nullptr;
}

FailureListener& Listener() {
  static FailureListener listener;
  return listener;
}

}  // namespace

void SetApplicationTitle(const QString& title) { QCoreApplication::setApplicationName(title); }

QString ApplicationTitle() { return QCoreApplication::applicationName(); }

ErrorBoxShower SetErrorBoxShower(ErrorBoxShower shower) {
  ErrorBoxShower previous = std::move(Shower());
  // An empty function brings back the real message box, so Shower() can be called without a check,
  // unlike Listener().
  Shower() = shower ? std::move(shower) : ErrorBoxShower(ShowMessageBox);
  return previous;
}

FailureListener SetFailureListener(FailureListener listener) {
  FailureListener previous = std::move(Listener());
  Listener() = std::move(listener);
  return previous;
}

std::string ShownFailureText(const Failure& failure) {
  const std::string& message = failure.Message();
  const std::string& path = failure.Path();
  // The last occurrence is the one respelled: for path "a/b" in "a/b: a/b", at is 5. An empty path
  // is ruled out first, because rfind would find it at the end of the message.
  const std::size_t at = path.empty() ? std::string::npos : message.rfind(path);
  if (at == std::string::npos) return message;
  const std::string shown = ShownPath(path);
  return message.substr(0, at) + shown + message.substr(at + path.size());
}

namespace {

void ReportFailureAbove(QWidget* parent, std::string_view utf8Message) noexcept {
  try {
    const QString text = QString::fromUtf8(ErrorBoxText(utf8Message));
    if (Listener()) Listener()(text);
    Shower()(parent, ApplicationTitle(), text);
  } catch (...) {
    // Nothing is left to report with: the failure is dropped rather than let out.
  }
}

}  // namespace

void ReportFailure(QWidget* window, std::string_view utf8Message) noexcept {
  ReportFailureAbove(BoxParent(window), utf8Message);
}

void RunHandler(QWidget* window, const std::function<void()>& work) noexcept {
  RunHandler(window, work, FailureHandling{});
}

void RunHandler(QWidget* window, const std::function<void()>& work,
                const FailureHandling& handling) noexcept {
  const auto report = [&](std::string_view message) noexcept {
    try {
      if (handling.told) handling.told(message);
    } catch (...) {
      // The box shows all the same.
    }
    ReportFailureAbove(handling.boxWindow != nullptr ? handling.boxWindow : BoxParent(window),
                       message);
  };
  try {
    work();
  } catch (const Failure& failure) {
    // The whole text, even one quoting a line that holds a NUL byte.
    std::string shown;
    // Respelling the path may itself throw; shown is then empty and the failure's own message is
    // reported, so the first failure is not lost to a second.
    try {
      shown = ShownFailureText(failure);
    } catch (...) {
      shown.clear();
    }
    report(shown.empty() ? std::string_view(failure.Message()) : std::string_view(shown));
  } catch (const std::exception& failure) {
    report(failure.what());
  } catch (...) {
    report("Unknown error");
  }
}

}  // namespace vantiro::gui
