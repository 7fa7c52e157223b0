#pragma once
// Qt's own texts in Brazilian Portuguese: the file dialogs' labels and the message boxes' standard
// buttons, from the translation Qt installs beside itself (on Debian, qt6-translations-l10n).
class QCoreApplication;

namespace vantiro::gui {

// Installs the translation in app; false when it is not installed, and Qt's texts stay English.
bool LoadQtPortuguese(QCoreApplication& app);

}  // namespace vantiro::gui
