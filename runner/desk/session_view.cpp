/*
 * Shows the running session in a window of its own beside the setup window and lets the session be
 * held or continued. The watch follows the session's events and reports changes; each report posts
 * at most one pending refresh event, and Refresh then rewrites the fields, table, chart and
 * notices from the watch. The duration also moves with a one-second timer. Start must come before
 * Reveal has any effect, and it sets the start time that the durations are counted from.
 */
#include "desk/session_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "desk/delay_chart.h"
#include "desk/journal_notice.h"
#include "desk/view_place.h"
#include "desk/view_texts.h"
#include "gui/cp1252_qstring.h"
#include "gui/error_box.h"

namespace vantiro::runner {
namespace {

namespace T = viewtexts;

QString Text(std::string_view bytes) { return gui::QStringFromCp1252(bytes); }

QString Seconds(std::int32_t seconds) { return QString::number(seconds) + Text(T::kSeconds); }

// A page without an entry in the table is shown under its own name.
QString PageInWords(const std::string& page) {
  for (const T::Tpagewords& words : T::kPageWords) {
    if (words.page == page) return Text(words.words);
  }
  return Text(page);
}

// h:mm:ss
QString Duration(std::int64_t ns) {
  // Parts of a second are dropped and a negative span counts as zero. For example, 3725.9 seconds
  // become 3725 and are shown as 1:02:05.
  const std::int64_t seconds = std::max<std::int64_t>(ns, 0) / 1'000'000'000;
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600)
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Where and why the session stopped, in words.
QString StopText(const Tsessionstop& stop) {
  QString text = Text(T::kStopped) + QString::number(stop.block);
  if (stop.line != 0) {
    text += Text(T::kStoppedLine) + QString::number(stop.line) + Text(T::kOfProtocol);
  }
  return text + ": " + QString::fromUtf8(stop.text) + ' ' + Text(T::kSaveByClosing);
}

// The size without the window frame; PlaceBeside adds the frame.
constexpr QSize kSize{460, 560};
// Registered with Qt, so that the number does not clash with other registered event types.
const QEvent::Type kRefreshEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr int kGap = 8;  // between the view and the setup window

}  // namespace

Tsessionview::Tsessionview(Tsequencer& session, const Tprotocol& protocol,
                           Tsessionscreen& screen, const Tmonotonicclock& clock)
    : QWidget(nullptr, Qt::Window),
      session_(session),
      protocol_(protocol),
      screen_(screen),
      clock_(clock),
      watch_(session.state) {
  setObjectName(QStringLiteral("acompanhamento"));
  setWindowTitle(Text(T::kCaption));
  // Shown or changed, the view leaves the focus where it is: on the participant's screen.
  setAttribute(Qt::WA_ShowWithoutActivating);
  BuildControls();
  resize(kSize);
  session_.AddEvents(&watch_);
  screen_.SetHoldChord([this] { holdChordPressed(); });
  // The view changes once the handler that changed the session is over, and after the pages of
  // the experiment screen it asked for are drawn: those are asked for at the same low priority,
  // and come first.
  watch_.SetChanged([this] {
    // Several changes in a row share one event. Refresh clears the flag, so a later change posts a
    // new one.
    if (refreshDue_) return;
    refreshDue_ = true;
    QCoreApplication::postEvent(this, new QEvent(kRefreshEvent), Qt::LowEventPriority);
  });
  seconds_ = new QTimer(this);
  // The timer runs only from Start on. It updates the duration alone, because the other fields
  // change with the session and not with time.
  seconds_->setInterval(1000);
  connect(seconds_, &QTimer::timeout, this,
          [this] { gui::RunHandler(this, [this] { ShowDuration(); }); });
}

// The session core goes before the view (the setup window that owns the view outlives the
// experiment screen), so the view need not leave its followers.
Tsessionview::~Tsessionview() = default;

void Tsessionview::BuildControls() {
  // Compact, so that the view fits beside the setup window on a small screen (800 x 600).
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(4);
  auto* facts = new QGridLayout();
  facts->setVerticalSpacing(2);
  layout->addLayout(facts);
  int row = 0;
  // Adds one row of caption and value and returns the value label for Refresh to fill. The row
  // counter is captured by reference, so the order of the calls is the order on screen.
  auto fact = [&](std::string_view caption, const char* name) {
    auto* label = new QLabel(Text(caption), this);
    auto* value = new QLabel(this);
    value->setObjectName(QString::fromLatin1(name));
    // Plain text, so that a value containing "<" is shown as it is and not read as markup.
    value->setTextFormat(Qt::PlainText);
    facts->addWidget(label, row, 0);
    facts->addWidget(value, row, 1);
    ++row;
    return value;
  };
  participante = fact(T::kParticipant, "participante");
  inicio = fact(T::kStart, "inicio");
  duracao = fact(T::kDuration, "duracao");
  tentativa = fact(T::kTrial, "tentativa");
  condicao = fact(T::kCondition, "condicao");
  pagina = fact(T::kPage, "pagina");
  atrasoagora = fact(T::kAdjustableNow, "atrasoagora");
  pontos = fact(T::kPoints, "pontos");
  facts->setColumnStretch(1, 1);

  auto heading = [this](std::string_view text) {
    auto* label = new QLabel(Text(text), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
  };
  layout->addWidget(heading(T::kLastTrials));
  ultimas = new QTableWidget(kLastTrials, 4, this);
  ultimas->setObjectName(QStringLiteral("ultimas"));
  ultimas->setHorizontalHeaderLabels({Text(T::kColumnTrial), Text(T::kColumnChoice),
                                      Text(T::kColumnDelay), Text(T::kColumnAnswer)});
  ultimas->verticalHeader()->hide();
  ultimas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ultimas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ultimas->setSelectionMode(QAbstractItemView::NoSelection);
  ultimas->setFocusPolicy(Qt::NoFocus);
  // Every row in sight, no scroll bar.
  ultimas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ultimas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ultimas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have a fixed height taken from the font, so that the table's height can be computed next:
  // a font 16 pixels high gives rows of 22.
  ultimas->verticalHeader()->setDefaultSectionSize(ultimas->fontMetrics().height() + 6);
  // Header, all rows, and the frame above and below. Leaving out any of them would cut off the
  // last row, as there is no scroll bar.
  ultimas->setFixedHeight(ultimas->horizontalHeader()->sizeHint().height() +
                          kLastTrials * ultimas->verticalHeader()->defaultSectionSize() +
                          2 * ultimas->frameWidth());
  layout->addWidget(ultimas);

  layout->addWidget(heading(T::kChart));
  grafico = new Tdelaychart(this);
  grafico->setObjectName(QStringLiteral("grafico"));
  // The chart is the only widget here with a stretch factor, so it takes the spare height when the
  // window grows.
  layout->addWidget(grafico, 1);

  aviso = new QLabel(this);
  aviso->setObjectName(QStringLiteral("aviso"));
  aviso->setTextFormat(Qt::PlainText);
  aviso->setWordWrap(true);
  QFont bold = aviso->font();
  bold.setBold(true);
  aviso->setFont(bold);
  layout->addWidget(aviso);
  diario = new Tjournalnotice(this);
  layout->addWidget(diario);

  auto* buttons = new QHBoxLayout();
  pausar = new QPushButton(Text(T::kPause), this);
  pausar->setObjectName(QStringLiteral("pausar"));
  mostrartela = new QPushButton(Text(T::kShowScreen), this);
  mostrartela->setObjectName(QStringLiteral("mostrartela"));
  buttons->addWidget(pausar);
  buttons->addWidget(mostrartela);
  layout->addLayout(buttons);
  connect(pausar, &QPushButton::clicked, this, [this] { pausarClick(); });
  connect(mostrartela, &QPushButton::clicked, this, [this] { mostrartelaClick(); });
  // Must come last: Refresh writes to the labels, table, chart, notices and buttons made above.
  // Before a session starts, it leaves the session's fields blank and both buttons disabled.
  Refresh();
}

void Tsessionview::Start(const std::string& participant, const Tstamp& startedAt,
                         QWidget& setup) {
  // The times and the watch are set before Refresh, which shows the duration from them. Clearing
  // the end time keeps an earlier session's end from freezing the new count.
  startNs_ = clock_.NowNs();
  endNs_ = 0;
  watch_.Start(participant, startedAt);
  Refresh();
  seconds_->start();
  show();
  // Placed once shown, when its frame is known.
  if (!placed_) {
    PlaceBeside(setup);
    placed_ = true;
  }
}

void Tsessionview::Reveal() {
  // Before a session there is nothing to reveal. Unlike Start, this also activates the window, so
  // it takes the focus.
  if (!watch_.Started()) return;
  show();
  raise();
  activateWindow();
}

void Tsessionview::FollowJournals(std::function<QString()> notice) {
  diario->Follow(std::move(notice));
}

void Tsessionview::PlaceBeside(QWidget& setup) {
  const QScreen* screen = setup.screen();
  // Falls back to the primary screen; with no screen at all the view stays where it is.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect desk = setup.frameGeometry();
  // The window manager's frame around the view; until it has framed the view, as thick as the
  // setup window's.
  QSize frame = frameGeometry().size() - size();
  if (frame.isNull()) frame = desk.size() - setup.size();
  // The placing works on outer sizes, frames included. With a frame of 16 by 39 the wanted size is
  // 476 by 599, and the least size grows by the same amount.
  const Tviewplace place = PlaceViewBeside(screen->availableGeometry(), desk, kSize + frame,
                                           minimumSizeHint() + frame, kGap);
  if (place.setup != desk.topLeft()) setup.move(place.setup);
  // The frame comes off again, because resize takes the size without it while move takes the
  // corner of the frame.
  resize(place.view.size() - frame);
  move(place.view.topLeft());
}

void Tsessionview::Refresh() {
  // Cleared first, so that a change reported during this refresh posts another one and is not
  // lost.
  refreshDue_ = false;
  const bool started = watch_.Started();
  participante->setText(gui::QStringFromCp1252(watch_.Participant()));
  inicio->setText(started ? gui::QStringFromCp1252(watch_.StartedAt().date + ", " +
                                                   watch_.StartedAt().time)
                          : QString());
  // The duration stands at the end page and while a failure has stopped the session.
  if (watch_.Ended() || watch_.Stop()) {
    // Only the first refresh that sees the end or the stop takes the time; later ones keep it. If
    // the session goes on after a failure, the end is cleared and the count includes the time
    // stopped: halted at 10 minutes and resumed at 12, it shows 12.
    if (endNs_ == 0) endNs_ = clock_.NowNs();
  } else {
    endNs_ = 0;
  }
  ShowDuration();
  const QString blocks = QString::number(protocol_.CompleteBlocks());
  // Trial 0 means that no trial has begun, so the trial, the condition and the adjustable delay
  // stay blank.
  tentativa->setText(started && watch_.Trial() > 0
                         ? QString::number(watch_.Trial()) + Text(T::kOf) + blocks
                         : QString());
  condicao->setText(started && watch_.Trial() > 0 ? QString::number(watch_.Condition())
                                                  : QString());
  pagina->setText(started ? PageInWords(watch_.Page()) : QString());
  atrasoagora->setText(started && watch_.Trial() > 0 ? Seconds(watch_.AdjustableNow())
                                                     : QString());
  pontos->setText(started ? QStringLiteral("A %1, B %2").arg(watch_.PointsA()).arg(watch_.PointsB())
                          : QString());

  const std::vector<Twatchedtrial>& answered = watch_.Answered();
  const std::size_t shown = std::min<std::size_t>(answered.size(), kLastTrials);
  // Empties all rows first, so that rows beyond the answered trials do not keep old text.
  ultimas->clearContents();
  for (std::size_t k = 0; k < shown; ++k) {
    // The latest on top.
    const Twatchedtrial& trial = answered[answered.size() - 1 - k];
    const QString cells[] = {QString::number(trial.trial),
                             Text(trial.choice == 1 ? T::kChoiceA : T::kChoiceB),
                             Seconds(trial.delay), Text(trial.right ? T::kRight : T::kWrong)};
    for (int column = 0; column < 4; ++column) {
      // The table takes ownership of the item and deletes it when the contents are cleared.
      ultimas->setItem(static_cast<int>(k), column, new QTableWidgetItem(cells[column]));
    }
  }
  grafico->SetPoints(watch_.Delays(), protocol_.CompleteBlocks(), watch_.ConditionStarts());

  // A stop is told before the end if both hold.
  QString notice = watch_.Stop()     ? StopText(*watch_.Stop())
                   : watch_.Ended()  ? Text(T::kEnded)
                                     : QString();
  // Held, the hold is said first.
  if (watch_.Paused()) notice = Text(T::kPaused) + (notice.isEmpty() ? QString() : '\n' + notice);
  aviso->setText(notice);
  pausar->setText(Text(watch_.Paused() ? T::kContinue : T::kPause));
  pausar->setEnabled(HoldAllowed());
  mostrartela->setEnabled(started);
  // The journals are asked at once, without waiting for the notice's own timer.
  diario->Update();
}

bool Tsessionview::event(QEvent* event) {
  // Other events keep their usual handling; without this call the window would no longer paint or
  // respond.
  if (event->type() != kRefreshEvent) return QWidget::event(event);
  gui::RunHandler(this, [this] { Refresh(); });
  return true;
}

void Tsessionview::ShowDuration() {
  if (!watch_.Started()) return duracao->clear();
  // A recorded end freezes the duration; 0 means that the session is still counting.
  const std::int64_t until = endNs_ != 0 ? endNs_ : clock_.NowNs();
  duracao->setText(Duration(until - startNs_));
}

bool Tsessionview::HoldAllowed() const {
  // A held session can be continued even at the end page, but a new hold cannot begin there.
  return watch_.Started() && (watch_.Paused() || !watch_.Ended());
}

// The chord does not pass through the button, so a disabled button would not stop it. The same
// condition is therefore checked here.
void Tsessionview::holdChordPressed() {
  if (HoldAllowed()) pausarClick();
}

void Tsessionview::pausarClick() {
  gui::RunHandler(this, [this] {
    // The choice rests on the session's own state and not on the button's text, which may lag
    // until a pending refresh has run.
    if (session_.state.paused) {
      session_.Continue();
    } else {
      session_.Pause();
    }
    // Refreshes directly, so that the button and the notice change with the click and not after
    // the posted event.
    Refresh();
  });
}

void Tsessionview::mostrartelaClick() {
  gui::RunHandler(this, [this] { screen_.Show(); });
}

}  // namespace vantiro::runner
