/*
 * Numbers the screens for display and picks one for the experiment and one for the setup window.
 * ScreenListText prints list positions plus one and ParticipantScreen turns such a number back
 * into an index, so both need the list in the same order.
 */
#include "screen/participant_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vantiro::runner {

std::string ScreenListText(const QList<QScreen*>& screens) {
  std::string text;
  int number = 0;
  for (const QScreen* screen : screens) {
    const QRect place = screen->geometry();
    const QString name = screen->name().isEmpty() ? QStringLiteral("(sem nome)") : screen->name();
    text += std::to_string(++number) + ": " + name.toStdString() + ", " +
            std::to_string(place.width()) + " x " + std::to_string(place.height()) +
            ", na posição " + std::to_string(place.x()) + ", " + std::to_string(place.y());
    if (screen == QGuiApplication::primaryScreen()) text += ", principal";
    text += '\n';
  }
  return text;
}

QScreen* ParticipantScreen(const QList<QScreen*>& screens, const QScreen* setupScreen,
                           std::optional<int> chosen) {
  if (chosen) {
    // A number outside the list gives null, not some other screen: of two screens, 2 gives
    // screens[1] and 3 gives null.
    return *chosen >= 1 && *chosen <= screens.size() ? screens[*chosen - 1] : nullptr;
  }
  for (QScreen* screen : screens) {
    if (screen != setupScreen) return screen;
  }
  return screens.isEmpty() ? nullptr : screens.front();
}

QScreen* SetupScreen(const QList<QScreen*>& screens, QScreen* primary, std::optional<int> chosen) {
  // With a number given, ParticipantScreen does not read its setupScreen, so null will do here.
  if (!chosen || ParticipantScreen(screens, nullptr, chosen) != primary) return primary;
  for (QScreen* screen : screens) {
    if (screen != primary) return screen;
  }
  return primary;
}

std::function<QScreen*()> ParticipantScreenChoice(const QWidget& setupWindow,
                                                  std::optional<int> chosen) {
  // The window is held by reference and must outlive the returned function.
  return [&setupWindow, chosen] {
    return ParticipantScreen(QGuiApplication::screens(), setupWindow.screen(), chosen);
  };
}

}  // namespace vantiro::runner
