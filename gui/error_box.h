#pragma once
// The application's error box: every failure of an event handler ends here. The box is
// application-modal, shows the error icon, one OK button, the application's title as caption and
// the failure's text as plain text, followed by a full stop by the rule of ErrorBoxText.
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace vantiro {
class Failure;
}  // namespace vantiro

namespace vantiro::gui {

// The application's title: the caption of its error boxes (and the program's name in the task
// bar).
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Runs an event handler's work. A failure (vantiro::Failure or any other exception) ends the work
// at the failing step and is shown in the error box; nothing ever leaves this function. window is
// the window whose handler runs; the box appears above the active window, or above it.
void RunHandler(QWidget* window, const std::function<void()>& work) noexcept;

// What a window does with its handlers' failures besides showing the box.
struct FailureHandling {
  // Told the failure's message (UTF-8, without the full stop) before its box shows; must not
  // throw.
  std::function<void(std::string_view utf8Message)> told;
  // The window the box stands above instead of the active one; null: as RunHandler places it.
  QWidget* boxWindow = nullptr;
};

// As RunHandler, a failure handled as handling says.
void RunHandler(QWidget* window, const std::function<void()>& work,
                const FailureHandling& handling) noexcept;

// A failure's text as the windows show it: the path it names, if any, with the system's own
// separators (QDir::toNativeSeparators); UTF-8.
std::string ShownFailureText(const Failure& failure);

// Shows the error box for a failure's message (UTF-8, without the full stop) and returns once it
// is dismissed.
void ReportFailure(QWidget* window, std::string_view utf8Message) noexcept;

// What shows the error box: by default the real message box. parent is the window the box is
// placed above; text already carries its full stop. Tests put in a hook that records the text;
// the previous hook is returned.
using ErrorBoxShower = std::function<void(QWidget* parent, const QString& caption, const QString& text)>;
ErrorBoxShower SetErrorBoxShower(ErrorBoxShower shower);

// Who hears every failure reported, before its box shows: text is the box's text, with its full
// stop. A program sets one to keep its own account of the failures; none by default. The
// listener must not throw. The previous listener is returned.
using FailureListener = std::function<void(const QString& text)>;
FailureListener SetFailureListener(FailureListener listener);

}  // namespace vantiro::gui
