#pragma once
// The file dialogs of a window. A dialog answers the path chosen, or nothing when it is
// cancelled, and remembers the file last chosen in it for the rest of the run. Windows hold their
// dialogs through FileDialog so that tests can answer in the user's place.
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace vantiro::gui {

class FileTypes;

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // Shows the dialog, modal, over parent.
  virtual std::optional<QString> Execute(QWidget* parent) = 0;
};

enum class FileDialogKind { kOpen, kSave };

// The real dialog: the given filter and nothing else (no title of its own, no initial folder
// unless one is set, no extension added to a typed name); an open dialog does not demand that
// the file exist, and a save dialog replaces an existing file without asking. Its list names the
// kinds of files in Portuguese (FileTypes).
class QtFileDialog final : public FileDialog {
 public:
  QtFileDialog(FileDialogKind kind, QString filter);
  ~QtFileDialog() override;
  std::optional<QString> Execute(QWidget* parent) override;
  // The folder the dialog opens in until a file has been chosen in it.
  void SetInitialFolder(QString folder) { folder_ = std::move(folder); }
  // What the file-name box holds until a file has been chosen in it (a pattern such as "*.txt").
  void SetPresetName(QString name) { preset_ = std::move(name); }

 private:
  FileDialogKind kind_;
  QString filter_;
  QString folder_;
  QString preset_;
  QString last_;
  std::unique_ptr<FileTypes> types_;  // outlives each dialog shown
};

}  // namespace vantiro::gui
