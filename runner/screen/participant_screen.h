#pragma once
// Which screen the experiment screen covers, the participant's: the one chosen by number on the
// command line; else, with two or more screens, the first that does not hold the setup window
// (the experimenter's); else the only one. Screens are numbered from 1 in the window system's
// order, which tobrin --telas lists.
#include <QList>
#include <functional>
#include <optional>
#include <string>

class QScreen;
class QWidget;

namespace vantiro::runner {

// One line a screen, "1: esquerda, 1024 x 768, na posição 0, 0", the primary one followed by
// ", principal". UTF-8.
std::string ScreenListText(const QList<QScreen*>& screens);

// Null only when there are no screens, or when chosen names a screen that does not exist.
QScreen* ParticipantScreen(const QList<QScreen*>& screens, const QScreen* setupScreen,
                           std::optional<int> chosen);

// The screen the setup window first shows on: the primary one, unless chosen names it and there
// is another, where the experiment would cover the setup window: then the first other one.
QScreen* SetupScreen(const QList<QScreen*>& screens, QScreen* primary, std::optional<int> chosen);

// The choice as the experiment screen makes it when it is shown: among the screens of that
// moment, with the setup window where it stands then.
std::function<QScreen*()> ParticipantScreenChoice(const QWidget& setupWindow,
                                                  std::optional<int> chosen);

}  // namespace vantiro::runner
