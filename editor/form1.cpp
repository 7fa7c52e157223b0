/*
 * Ties the input fields, the editable protocol box and the file dialogs to one shared text.
 * Tprotocol works on the box's own store, so added blocks, loaded files and typing meet in the
 * same text, and its change handler refreshes the block count. The button handlers convert between
 * Qt strings and Windows-1252 at this boundary and run inside gui::RunHandler. Construction has a
 * fixed order: controls, tab order, protocol, first clearing, and the change handler last.
 */
#include "form1.h"

#include <algorithm>

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form1_layout.h"
#include "files/path_resolver.h"
#include "gui/background.h"
#include "gui/cp1252_qstring.h"
#include "gui/error_box.h"
#include "gui/line_field.h"
#include "gui/window_frame.h"
#include "protocol/integer_rule.h"

namespace vantiro::editor {
namespace {

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont FontOf(const std::array<std::string_view, 2>& families, bool bold) {
  QFont font;
  font.setFamilies({Text(families[0]), Text(families[1])});
  font.setPointSize(layout::kFontPoints);
  font.setBold(bold);
  return font;
}

// Measures with the font the label has at the moment of the call, so a later font change needs a
// new measurement.
int TextWidth(const QLabel& label) {
  return label.fontMetrics().horizontalAdvance(label.text());
}

QPushButton* MakeButton(QWidget* container, const char* name, const QRect& place,
                        std::string_view caption) {
  auto* button = new QPushButton(Text(caption), container);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setFont(FontOf(layout::kButtonFont, true));
  button->setAutoDefault(true);  // Enter presses the focused button
  return button;
}

// An editable combo box offering "sim" and "nao" that takes any typed text unchanged: a typed
// text is never added to the list, nor turned into an item of another case.
QComboBox* MakeFlagCombo(QWidget* container) {
  auto* combo = new QComboBox(container);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
  for (const std::string_view item : layout::kComboItems) combo->addItem(Text(item));
  for (int i = 0; i < combo->count(); ++i) {
    combo->setItemData(i, QSize(0, layout::kComboItemHeight), Qt::SizeHintRole);
  }
  return combo;
}

// A real file dialog of the window.
std::unique_ptr<gui::FileDialog> RealDialog(gui::FileDialogKind kind, const QString& folder) {
  auto dialog = std::make_unique<gui::QtFileDialog>(kind, Text(layout::kFileFilter));
  // With no folder given, the dialog keeps its own starting place.
  if (!folder.isEmpty()) dialog->SetInitialFolder(folder);
  return dialog;
}

}  // namespace

TForm1::TForm1(const QString& folder)
    : TForm1(RealDialog(gui::FileDialogKind::kOpen, folder),
             RealDialog(gui::FileDialogKind::kSave, folder)) {}

TForm1::TForm1(std::unique_ptr<gui::FileDialog> openDialog, std::unique_ptr<gui::FileDialog> saveDialog)
    : open(std::move(openDialog)), save(std::move(saveDialog)) {
  setObjectName(QStringLiteral("Form1"));
  BuildControls();
  SetTabOrder();
  // The protocol is given the box's store, so BuildControls must have made protmemo by now.
  protocol_ = std::make_unique<Tprotocol>(protmemo->store());
  FormCreate();
  // Set after FormCreate, so the first clearing of the box does not call protmemoChange through
  // it; ShowCount(0) has already put up the starting count.
  protocol_->SetChangeHandler([this] { protmemoChange(); });
}

// Members are destroyed before the QWidget base deletes its child controls, so protocol_ is gone
// before the box whose store it uses.
TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  setWindowTitle(Text(layout::kCaption));
  // Comes before the labels are made, because they take this font from the window and TextWidth
  // measures them with it further down.
  setFont(FontOf(layout::kWindowFont, false));
  gui::FillWithButtonFace(*this);
  gui::PlaceOuterFrame(*this, layout::kFrame);

  protmemo = new gui::ProtocolBox(this);
  protmemo->setObjectName(QStringLiteral("protmemo"));
  protmemo->setGeometry(layout::kProtmemo);

  GroupBox1 = new QGroupBox(Text(layout::kGroupBox1Caption), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(layout::kGroupBox1);

  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i] = new QLabel(Text(layout::kLabels[i].caption), GroupBox1);
    labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    labels[i]->setGeometry(layout::kLabels[i].place);
    // The table's widths are those of the texts; a substitute font never cuts a text short.
    labels[i]->resize(std::max(labels[i]->width(), TextWidth(*labels[i])), labels[i]->height());
  }
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const layout::FieldPlace& field = layout::kFields[k];
    if (field.kind == layout::FieldKind::kCombo) {
      QComboBox* combo = MakeFlagCombo(GroupBox1);
      fields[k] = combo;
      // fields serves placing, tooltips and tab order, while fieldLines serves reading and writing
      // text; for a plain edit both hold the same pointer.
      fieldLines[k] = combo->lineEdit();
    } else {
      auto* edit = new QLineEdit(GroupBox1);
      fields[k] = edit;
      fieldLines[k] = edit;
    }
    fields[k]->setObjectName(Text(field.name));
    fields[k]->setGeometry(field.place);
    fieldLines[k]->setText(Text(field.initial));
    gui::KeepToOneLine(*fieldLines[k]);
  }
  // The sixth label belongs to the seventh field, since af1 and af2 share the third label; from
  // there on the field index is one ahead of the label's.
  for (QWidget* misread : {static_cast<QWidget*>(labels[5]), fields[6]}) {
    misread->setToolTip(Text(layout::kEncerraHint));
  }
  Button1 = MakeButton(GroupBox1, "Button1", layout::kButton1, layout::kButton1Caption);

  ttext = new QLineEdit(Text(layout::kTtextInitial), this);
  ttext->setObjectName(QStringLiteral("ttext"));
  ttext->setGeometry(layout::kTtext);
  gui::KeepToOneLine(*ttext);
  Button2 = MakeButton(this, "Button2", layout::kButton2, layout::kButton2Caption);
  Button3 = MakeButton(this, "Button3", layout::kButton3, layout::kButton3Caption);
  Button4 = MakeButton(this, "Button4", layout::kButton4, layout::kButton4Caption);

  numerot = new QLabel(this);
  numerot->setObjectName(QStringLiteral("numerot"));
  numerot->move(layout::kNumerot.topLeft());
  // Gives the label its first text and its size, as only its position has been set so far.
  ShowCount(0);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm1::SetTabOrder() {
  // protmemo, then GroupBox1's controls, then ttext, Button2, Button3, Button4.
  std::vector<QWidget*> order{protmemo};
  order.insert(order.end(), fields.begin(), fields.end());
  order.insert(order.end(), {Button1, ttext, Button2, Button3, Button4});
  // Each call links one neighbouring pair: the box, seven fields, Button1, ttext and three more
  // buttons make 13 controls and 12 links. The pointers must be set already, hence the call after
  // BuildControls.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  protmemo->setFocus();
}

void TForm1::FormCreate() {
  gui::RunHandler(this, [this] {
    protmemo->Clear();
    nexttrial = 1;
  });
}

void TForm1::Button1Click() {
  gui::RunHandler(this, [this] {
    Tblocktexts texts;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      // The texts keep field order, which is the order in which Button2Click puts a block's values
      // back.
      texts[k] = gui::Cp1252FromQString(fieldLines[k]->text());
    }
    protocol_->AppendBlock(nexttrial, texts);
    // Counted up after the append, so an exception from AppendBlock leaves the number for the next
    // try. It follows the blocks added here, not the count that numerot shows.
    ++nexttrial;
    protmemo->MoveCaretToEnd();
  });
}

void TForm1::Button2Click() {
  gui::RunHandler(this, [this] {
    const std::int32_t block = StrToInt(gui::Cp1252FromQString(ttext->text()));
    // The whole block is fetched before the first field is written, so if the number or the lookup
    // throws, the fields keep what they held.
    const Tblocktexts texts = protocol_->BlockTexts(block);
    for (std::size_t k = 0; k < texts.size(); ++k) {
      fieldLines[k]->setText(gui::QStringFromCp1252(texts[k]));
    }
  });
}

void TForm1::Button3Click() {
  gui::RunHandler(this, [this] {
    const auto path = open->Execute(this);
    // A dialog closed without a choice gives no path, and the box stays as it is.
    if (!path) return;
    // Reading goes on after this handler returns, so the text comes back through the callback.
    // That captures the window and none of the locals here, which are gone by then.
    loader_.Load(this, ResolveLetterCase(gui::PathFromQString(*path)), protmemo->store(),
                 [this](TextBuffer& text, bool same) { protocol_->AdoptText(text, same); });
  });
}

void TForm1::Button4Click() {
  gui::RunHandler(this, [this] {
    if (const auto path = save->Execute(this)) protocol_->SaveProtocol(gui::PathFromQString(*path));
  });
}

void TForm1::protmemoChange() {
  // The count is taken afresh from the protocol at each change rather than kept up step by step,
  // so typing, adding and loading need no counting of their own.
  gui::RunHandler(this, [this] { ShowCount(protocol_->CompleteBlocks()); });
}

void TForm1::ShowCount(std::int64_t blocks) {
  // A count of 12 reads "12 tentativas"; the text is set first because the new width is measured
  // from it.
  numerot->setText(QString::number(blocks) + Text(layout::kCountSuffix));
  // The label's width follows its text; its left edge stays.
  numerot->resize(TextWidth(*numerot), layout::kNumerot.height());
}

}  // namespace vantiro::editor
