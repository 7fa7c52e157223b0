#pragma once
// The kinds of the files and folders that Qt's own file dialog lists in its "Tipo" column, in
// Portuguese. Qt names them itself, apart from its translation: a folder in a text that Qt's
// Portuguese translation does not hold ("Folder"), a file by the comment of its type in the
// system's MIME database, in the language of the system's locale and only where the database
// carries one ("plain text document" on a system in English, or with Qt's own database). The
// dialogs name them here instead, the same on every system. The icons stay Qt's.
#include <QFileIconProvider>

namespace vantiro::gui {

class FileTypes final : public QFileIconProvider {
 public:
  // "Pasta", "Unidade" (a drive, a file system's root), "Documento de texto" (.txt), "Imagem JPEG"
  // (.jpg, .jpeg), else "Arquivo" followed by the extension in capitals ("Arquivo DOCX"), or alone.
  // Called on the dialog's own reading thread as well: it reads nothing but the name.
  QString type(const QFileInfo& info) const override;
};

}  // namespace vantiro::gui
