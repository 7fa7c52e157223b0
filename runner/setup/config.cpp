/*
 * Builds the session setup window and runs a session's start and end from it. One open button
 * loads a protocol into the editable box, the other keeps the path of an instruction picture. The
 * start button checks both, asks about doubtful settings, opens the journals, writes the header
 * and brings up the experiment screen. Closing saves the record and only then ends the program.
 * SetScreen has to come before the first start, which uses the screen and the view set there.
 */
#include "setup/config.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "files/path_resolver.h"
#include "gui/background.h"
#include "gui/cp1252_qstring.h"
#include "gui/error_box.h"
#include "gui/line_field.h"
#include "gui/pixel_font.h"
#include "gui/question_box.h"
#include "gui/warning_box.h"
#include "gui/window_frame.h"
#include "record/session_header.h"
#include "screen/participant_screen.h"
#include "session/screen.h"
#include "setup/background_picture.h"
#include "setup/config_layout.h"
#include "setup/journal_texts.h"
#include "setup/protocol_findings.h"

namespace vantiro::runner {
namespace {

namespace L = setuplayout;
using gui::FontFace;
using gui::PixelFont;

// Layout texts are Windows-1252 bytes; they are converted here both for showing and for comparing
// with what a label shows.
QString Text(std::string_view bytes) { return gui::QStringFromCp1252(bytes); }

QLabel* MakeLabel(QWidget* parent, const char* name, QPoint place, std::string_view text) {
  auto* label = new QLabel(Text(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text, so that a file name holding something like <b> is shown as it is and not read as
  // markup.
  label->setTextFormat(Qt::PlainText);
  label->move(place);
  // Fits the label to this text only. No layout manages it, so whoever changes the text later has
  // to call adjustSize again, as the open handlers do.
  label->adjustSize();
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& place, std::string_view text) {
  auto* button = new QPushButton(Text(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setAutoDefault(true);  // Enter presses the focused button
  return button;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QRect& place, std::string_view text) {
  auto* group = new QGroupBox(Text(text), parent);
  group->setObjectName(QString::fromLatin1(name));
  group->setGeometry(place);
  group->setFont(PixelFont(FontFace::kArial, L::kFont, true));
  // The caption sits on the frame's top line, so that the controls placed from the group's top
  // stand inside the frame.
  group->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: border; subcontrol-position: top left;"
      " left: 8px; top: -7px; padding: 0 2px; }"));
  return group;
}

// The setup window that hears the error boxes.
const Tconfig* listening = nullptr;

// Changes the Base role alone, on a copy of the entry's palette, so that its text and selection
// colours stay.
void SetEntryBackground(QWidget* entry) {
  QPalette palette = entry->palette();
  palette.setColor(QPalette::Base, L::kEntryBackground);
  entry->setPalette(palette);
}

}  // namespace

// The order of the body matters: BuildControls makes the widgets that SetTabOrder chains, the
// label that ShowInformation fills and the box whose store protocol_ is built on. FormCreate needs
// protopen_, so the dialogs are in place before it runs.
Tconfig::Tconfig(Trandom& random, const Tclock& clock, std::string basedir,
                 std::unique_ptr<gui::FileDialog> protocolDialog,
                 std::unique_ptr<gui::FileDialog> instructionsDialog)
    : random_(random),
      clock_(clock),
      basedir_(std::move(basedir)),
      files_(std::make_unique<Tsessionfiles>(SystemFiles(), basedir_, registro, tempos)) {
  // The real dialogs: the file-name box preset to the filter, the only file type offered.
  if (!protocolDialog) {
    auto dialog = std::make_unique<gui::QtFileDialog>(gui::FileDialogKind::kOpen,
                                                      Text(L::kProtocolFilter));
    dialog->SetPresetName(Text(L::kProtocolFilter));
    protocolDialog = std::move(dialog);
  }
  if (!instructionsDialog) {
    auto dialog = std::make_unique<gui::QtFileDialog>(gui::FileDialogKind::kOpen,
                                                      Text(L::kInstructionsFilter));
    dialog->SetPresetName(Text(L::kInstructionsFilter));
    instructionsDialog = std::move(dialog);
  }
  protopen_ = std::move(protocolDialog);
  insopen_ = std::move(instructionsDialog);
  setObjectName(QStringLiteral("config"));
  BuildControls();
  SetTabOrder();
  ShowInformation();
  // Comes after ShowInformation, which settles the window's height; centring any earlier would use
  // the wrong size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) PlaceOn(*screen);
  // The three signals have the same signature, so their pointers fit in one list. Each can make
  // the screen list in informacoes out of date.
  for (auto changed : {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved,
                       &QGuiApplication::primaryScreenChanged}) {
    connect(qApp, changed, this, [this] { gui::RunHandler(this, [this] { ShowInformation(); }); });
  }
  protocol_ = std::make_unique<Tprotocol>(protocolo->store());
  // Every error box of the run goes into the timing file, with the text it shows: the setup
  // window made last hears them, until it goes.
  gui::SetFailureListener(
      [this](const QString& text) { recorder_.Error(text.toUtf8().toStdString()); });
  listening = this;
  gui::RunHandler(this, [this] { FormCreate(); });
}

Tconfig::~Tconfig() {
  // With two windows made one after the other, listening points to the second. Destroying the
  // first then leaves the second's listener alone, while destroying the second clears it, so that
  // no error box calls into a window that is gone.
  if (listening == this) {
    gui::SetFailureListener(nullptr);
    listening = nullptr;
  }
}

// The former Tsessionfiles is destroyed here and nothing it had begun passes to the new one, which
// works on the same folder, record and times.
void Tconfig::SetFileLayer(FileLayer& files) {
  files_ = std::make_unique<Tsessionfiles>(files, basedir_, registro, tempos);
}

void Tconfig::BuildControls() {
  setWindowTitle(Text(L::kCaption));
  // A dialog's border: fixed size, a close button and nothing else.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(L::kClient);
  setFont(PixelFont(FontFace::kArial, L::kFont, false));
  gui::FillWithButtonFace(*this);

  // Made first because siblings stack in the order they are created: the backdrop has to lie
  // behind all the other controls.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(QRect(QPoint(0, 0), L::kClient));
  // Stretches the picture with the label, so that the gradient still fills the window when
  // ShowInformation changes its height.
  Image1->setScaledContents(true);
  Image1->setPixmap(QPixmap::fromImage(BackgroundPicture()));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(L::kPanel1);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  gui::FillWithButtonFace(*Panel1);
  Label4 = new QLabel(Text(L::kTitle), Panel1);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(L::kLabel4);
  Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label4->setFont(PixelFont(FontFace::kArialNarrow, L::kTitleFont, false));

  GroupBox1 = MakeGroup(this, "GroupBox1", L::kGroupBox1, L::kGroupBox1Caption);
  static constexpr std::array<const char*, 3> kLabelNames = {"Label1", "Label2", "Label3"};
  // kLabelNames, L::kEntries, entryLabels and entries run in parallel. Index 0 has to be nome, 1
  // idade and 2 experimentador, as the assignments after the loop take them, so a change of order
  // must be made in all of them.
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const L::Entry& entry = L::kEntries[k];
    entryLabels[k] = MakeLabel(GroupBox1, kLabelNames[k], entry.labelPlace, entry.label);
    entries[k] = new QLineEdit(GroupBox1);
    entries[k]->setObjectName(QString::fromLatin1(entry.name.data(), entry.name.size()));
    entries[k]->setGeometry(entry.place);
    SetEntryBackground(entries[k]);
    gui::KeepToOneLine(*entries[k]);
  }
  nome = entries[0];
  idade = entries[1];
  experimentador = entries[2];

  GroupBox2 = MakeGroup(this, "GroupBox2", L::kGroupBox2, L::kGroupBox2Caption);
  protcap = MakeLabel(GroupBox2, "protcap", L::kProtcap, L::kNoFile);
  protocolo = new gui::ProtocolBox(GroupBox2);
  protocolo->setObjectName(QStringLiteral("protocolo"));
  protocolo->setGeometry(L::kProtocolo);
  SetEntryBackground(protocolo);
  Button1 = MakeButton(GroupBox2, "Button1", L::kButton1, L::kOpenCaption);

  GroupBox3 = MakeGroup(this, "GroupBox3", L::kGroupBox3, L::kGroupBox3Caption);
  inscap = MakeLabel(GroupBox3, "inscap", L::kInscap, L::kNoFile);
  Button4 = MakeButton(GroupBox3, "Button4", L::kButton4, L::kOpenCaption);
  // A group box with a style sheet hands its font down no more: what lies inside a group takes
  // the group's bold font by hand, and the two file captions their own.
  for (QGroupBox* group : {GroupBox1, GroupBox2, GroupBox3}) {
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      child->setFont(group->font());
    }
  }
  // Has to follow the loop above, which has just given these two labels the group's font. The new
  // font changes the text's extent, hence the second adjustSize.
  for (QLabel* caption : {protcap, inscap}) {
    caption->setFont(PixelFont(FontFace::kArial, L::kCaptionFont, false));
    caption->adjustSize();
  }

  mostrarcontador = new QCheckBox(Text(L::kMostrarcontadorCaption), this);
  mostrarcontador->setObjectName(QStringLiteral("mostrarcontador"));
  mostrarcontador->setGeometry(L::kMostrarcontador);
  Button3 = MakeButton(this, "Button3", L::kButton3, L::kButton3Caption);
  // This button lies directly in the window and would inherit its regular font, so the bold one is
  // set by hand.
  Button3->setFont(PixelFont(FontFace::kArial, L::kFont, true));

  // Gets no geometry here: its height depends on the text, and ShowInformation sets both.
  informacoes = new QLabel(this);
  informacoes->setObjectName(QStringLiteral("informacoes"));
  informacoes->setTextFormat(Qt::PlainText);
  informacoes->setWordWrap(true);
  informacoes->setTextInteractionFlags(Qt::TextSelectableByMouse);
  informacoes->setFont(PixelFont(FontFace::kArial, L::kCaptionFont, false));

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  auto* showView = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), this);
  connect(showView, &QShortcut::activated, this, [this] {
    gui::RunHandler(this, [this] {
      // The shortcut exists from construction on, but view_ is made only in SetScreen and is null
      // until then.
      if (view_) view_->Reveal();
    });
  });
}

// Sizes the window from its text: the label's top, plus the height the wrapped text needs at the
// fixed width, plus the bottom margin. Were these 400, 60 and 10, the window would be 470 high. It
// can run at any time after BuildControls, and does so again when the screens change.
void Tconfig::ShowInformation() {
  QString text = Text(L::kRecordsFolder) + gui::ShownPath(files_->Folder()) +
                 QStringLiteral("\n") + Text(L::kScreensHead);
  // Trimming and SkipEmptyParts keep line breaks at the ends and blank lines between from adding
  // empty height to the window.
  const QString screens =
      QString::fromStdString(ScreenListText(QGuiApplication::screens())).trimmed();
  for (const QString& line : screens.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    text += QStringLiteral("\n  ") + line;
  }
  informacoes->setText(text);
  const int height = informacoes->heightForWidth(L::kInformacoesWidth);
  informacoes->setGeometry(QRect(L::kInformacoes, QSize(L::kInformacoesWidth, height)));
  const QSize client(L::kClient.width(), L::kInformacoes.y() + height + L::kInformacoesBottom);
  setFixedSize(client);
  // The backdrop is in no layout, so it has to be resized by hand along with the window.
  Image1->setGeometry(QRect(QPoint(0, 0), client));
}

void Tconfig::PlaceOn(const QScreen& screen) {
  // Centred on the work area, and within it where the area is smaller than the window: the
  // title bar and the controls first.
  const QRect area = screen.availableGeometry();
  QRect place(QPoint(0, 0), size());
  // Centring alone can push the top out of reach: a window 900 high on an area 800 high would
  // begin 50 pixels above it.
  place.moveCenter(area.center());
  move(gui::FrameWithin(place, area).topLeft());
}

void Tconfig::SetTabOrder() {
  // The start button comes before the instructions group.
  const std::array<QWidget*, 8> order = {nome, idade, experimentador, protocolo,
                                         Button1, Button3, Button4, mostrarcontador};
  // setTabOrder links one pair at a time, so eight controls take seven calls, made from front to
  // back so that each link builds on the one before.
  for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
  for (QWidget* widget : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label4)}) {
    widget->setFocusPolicy(Qt::NoFocus);
  }
}

void Tconfig::FormCreate() {
  // Only the real dialog has a starting folder to set; a dialog of another class fails the cast
  // and is left as it is. basedir_ ends in "/", so the folder's name is simply appended.
  if (auto* dialog = dynamic_cast<gui::QtFileDialog*>(protopen_.get())) {
    dialog->SetInitialFolder(gui::QStringFromPath(basedir_ + std::string(L::kProtocolFolder)));
  }
}

// The caption is itself the state: it holds kNoFile until an open handler writes a file's name
// into it. Showing anything else there would count as a choice.
bool Tconfig::Chosen(const QLabel& caption) const { return caption.text() != Text(L::kNoFile); }

void Tconfig::Button1Click() {
  gui::RunHandler(this, [this] {
    const std::optional<QString> path = protopen_->Execute(this);
    // No path means the dialog was cancelled; the protocol and its caption stay as they were.
    if (!path) return;
    // The caption names the protocol only once it is loaded, so that the record never names a
    // protocol other than the one running.
    const std::string file = ResolveLetterCase(gui::PathFromQString(*path));
    // The reading ends after this handler has returned, so the callback carries its own copy of
    // the name; the local variables are gone by then.
    loader_.Load(this, file, protocolo->store(),
                 [this, name = QFileInfo(gui::QStringFromPath(file)).fileName()](TextBuffer& text,
                                                                                 bool same) {
                   protocol_->AdoptText(text, same);
                   protcap->setText(name);
                   protcap->adjustSize();
                 });
  });
}

// Keeps only the path. The picture itself is loaded at the start, so a file that cannot be used is
// noticed there and not here.
void Tconfig::Button4Click() {
  gui::RunHandler(this, [this] {
    const std::optional<QString> path = insopen_->Execute(this);
    if (!path) return;
    instructionsPath_ = ResolveLetterCase(gui::PathFromQString(*path));
    inscap->setText(QFileInfo(gui::QStringFromPath(instructionsPath_)).fileName());
    inscap->adjustSize();
  });
}

// The checks come before anything is written, so going back at one of them leaves the record, the
// journals and the experiment screen untouched. mainform_ and view_ are null until SetScreen, and
// the steps after the checks use both without a test.
void Tconfig::Button3Click() {
  gui::RunHandler(this, [this] {
    if (!Chosen(*inscap) || !Chosen(*protcap)) {
      gui::ShowWarning(this, Text(L::kWarning));
      return;
    }
    // Takes the box's text as it stands now, edits by hand included, so the check is made anew at
    // each start.
    if (!ProtocolGoesAhead(this, protocol_->Text())) return;
    if (!ScreenGoesAhead()) return;
    // The picture is loaded first, so that a start that fails leaves no header in the record
    // for a session that never began.
    mainform_->SetInstructions(instructionsPath_);
    // A second start goes on in the journals of the first.
    StartJournals();
    // Read once, so that the header and the experiment screen agree on whether the points show.
    const bool visible = mostrarcontador->isChecked();
    // The clock is read once here too: the header, the timing recorder and the view all take their
    // start time from this one value.
    const Tsessionstart start{gui::Cp1252FromQString(nome->text()),
                              gui::Cp1252FromQString(idade->text()),
                              gui::Cp1252FromQString(experimentador->text()), clock_.Now(),
                              gui::Cp1252FromQString(protcap->text()),
                              gui::Cp1252FromQString(inscap->text()), visible};
    AppendSessionHeader(registro, start);
    recorder_.StartSession(start.startedAt.iso);
    // The view shows first, so that the experiment screen comes in front of it.
    view_->Start(start.participant, start.startedAt, *this);
    // The page and the points are set before Show, so that a second start does not first present
    // what the earlier session left on the screen.
    mainform_->ShowPage(pages::kInst);
    mainform_->SetPointsVisible(visible);
    mainform_->Show();
  });
}

// Asks only when the choice function is set, there are at least two screens and the one to be
// covered is this window's own; otherwise the start goes ahead unasked.
bool Tconfig::ScreenGoesAhead() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (!participantScreen_ || screens.size() < 2) return true;
  const QScreen* covered = participantScreen_();
  if (covered == nullptr || covered != screen()) return true;
  // indexOf counts from 0 and the number shown from 1, so the screen at index 1 is called 2.
  const QString number = QString::number(screens.indexOf(covered) + 1);
  // These two captions are UTF-8, unlike the layout's texts; Text would garble any accented letter
  // in them.
  const auto utf8 = [](std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  };
  return gui::AskToGoOn(this, {Text(L::kSameScreen).arg(number), utf8(kGoBackCaption),
                               utf8(kStartAnywayCaption)});
}

// Keeps a plain pointer and does not own the screen. The view is built on protocol_, which the
// constructor has already made.
void Tconfig::SetScreen(Tsessionscreen* screen) {
  mainform_ = screen;
  screen->SetDesk(this);
  view_ = std::make_unique<Tsessionview>(screen->Session(), *protocol_, *screen,
                                         SystemMonotonicClock());
  // Hands over a function and not the journals themselves, since they are null before the first
  // start and after the save; each call looks them up afresh.
  view_->FollowJournals([this] {
    return JournalsNotWrittenText(files_->recordJournal(), files_->timingJournal());
  });
}

// An error of 0 means the journal is in place. Neither warning stops the start: the session goes
// on without the journal that failed.
void Tconfig::StartJournals() {
  const Tsessionfiles::Tjournalerrors errors = files_->Start(gui::Cp1252FromQString(nome->text()));
  if (errors.record != 0) {
    gui::ShowWarning(this, JournalNotCreatedText(files_->Folder(), errors.record));
  }
  // Without the times' journal the times are still saved at the close.
  if (errors.timing != 0) {
    gui::ShowWarning(this, TimingJournalNotCreatedText(files_->Folder(), errors.timing));
  }
}

void Tconfig::RecoverJournals() {
  gui::RunHandler(this, [this] {
    const std::vector<JournalOutcome> outcomes = files_->Recover(random_);
    // With nothing left over from earlier runs the list is empty and no box appears.
    if (!outcomes.empty()) gui::ShowWarning(this, RecoveryText(files_->Folder(), outcomes));
  });
}

// Uses the name as it stands in the box at the close, which may have changed since the start. When
// Close gives no file, savedRecord_ becomes empty. A failed save must leave here as an exception,
// because closeEvent takes a normal return for success.
void Tconfig::FormClose() {
  savedRecord_ =
      files_->Close(gui::Cp1252FromQString(nome->text()), random_).value_or(std::string());
}

void Tconfig::closeEvent(QCloseEvent* event) {
  bool saved = false;
  // A failure inside RunHandler is reported there and does not come out to this method, so the
  // flag tells the two cases apart: it is set only if FormClose returned.
  gui::RunHandler(this, [this, &saved] {
    FormClose();
    saved = true;
  });
  if (!saved) {
    // Ignoring the event keeps the window open with the record still in memory, so that closing it
    // again tries the save again.
    event->ignore();
    return;
  }
  event->accept();
  // The view of the session goes with the window: a window left shown would hold the end back.
  if (view_) view_->hide();
  // Tested because calling an empty std::function throws, and a window may be used with no program
  // end set.
  if (programEnd_) programEnd_();
}

}  // namespace vantiro::runner
