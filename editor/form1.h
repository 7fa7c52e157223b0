#pragma once
// The protocol editor's window: seven fields holding one block's values and "ADICIONAR", which
// appends them to the protocol as a new block; the protocol itself in an editable box; the
// recall of a block's values into the fields; the block count; loading and saving files.
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "gui/file_dialog.h"
#include "gui/protocol_box.h"
#include "gui/protocol_loader.h"
#include "protocol/protocol.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantiro::editor {

class TForm1 final : public QWidget {
 public:
  // The window with the real file dialogs, which open in folder until a file has been chosen in
  // them (with no folder given, wherever the dialog itself starts).
  explicit TForm1(const QString& folder = QString());
  // The window with the given dialogs (tests answer in the user's place).
  TForm1(std::unique_ptr<gui::FileDialog> openDialog, std::unique_ptr<gui::FileDialog> saveDialog);
  ~TForm1() override;

  // Event handlers.
  void FormCreate();
  void Button1Click();  // "ADICIONAR": appends the fields as a new block
  void Button2Click();  // "Recuperar tentativa": copies block ttext's values into the fields
  void Button3Click();  // "Carregar protocolo...": loads a file into the box, off the event thread
  void Button4Click();  // "Salvar protocolo como...": saves the box into a file
  void protmemoChange();  // the protocol changed: recount the blocks

  // True while a file chosen with "Carregar protocolo..." is being read; the box keeps the text it
  // had until the file is read.
  bool Loading() const { return loader_.Busy(); }

  // The number the header line of the next added block carries.
  std::int32_t nexttrial = 1;

  // Controls.
  gui::ProtocolBox* protmemo = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* ttext = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QLabel* numerot = nullptr;
  std::array<QLabel*, 6> labels{};  // Label1 to Label6
  // The seven value fields in field order (mostrafixo, mostraaju, af1, af2, ajubase, resetat,
  // encerra): the control, and the line holding its text (a combo box's own edit line).
  std::array<QWidget*, kBlockValues> fields{};
  std::array<QLineEdit*, kBlockValues> fieldLines{};

 private:
  void BuildControls();
  void SetTabOrder();
  void ShowCount(std::int64_t blocks);

  std::unique_ptr<gui::FileDialog> open;
  std::unique_ptr<gui::FileDialog> save;
  std::unique_ptr<Tprotocol> protocol_;  // its text is protmemo's
  gui::ProtocolLoader loader_;
};

}  // namespace vantiro::editor
