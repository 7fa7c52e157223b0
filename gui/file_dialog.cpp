/*
 * Builds a new QFileDialog at every showing from the settings this object keeps; a cancelled one
 * leaves the remembered file as it was.
 */
#include "gui/file_dialog.h"

#include <QFileDialog>

#include "gui/file_types.h"

namespace vantiro::gui {

QtFileDialog::QtFileDialog(FileDialogKind kind, QString filter)
    : kind_(kind), filter_(std::move(filter)), types_(std::make_unique<FileTypes>()) {}

// Defined here, where FileTypes is complete: unique_ptr needs the whole type to delete it.
QtFileDialog::~QtFileDialog() = default;

std::optional<QString> QtFileDialog::Execute(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setIconProvider(types_.get());
  dialog.setAcceptMode(kind_ == FileDialogKind::kOpen ? QFileDialog::AcceptOpen
                                                       : QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter_);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Once a file has been chosen, its path gives both folder and name, so the initial folder and
  // preset no longer count.
  if (!last_.isEmpty()) {
    dialog.selectFile(last_);
  } else {
    if (!folder_.isEmpty()) dialog.setDirectory(folder_);
    if (!preset_.isEmpty()) dialog.selectFile(preset_);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  last_ = chosen.first();
  return last_;
}

}  // namespace vantiro::gui
