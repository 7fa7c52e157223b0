/*
 * Builds the widget tree of the page area once and finds its pages by name. BuildBook makes the
 * pages in the order of kPageNames, fills each through a builder or a single control, and records
 * the controls in a Tbook, whose pages array PageNamed later searches by the same index. Pictures,
 * click handlers and the covers' final places are left to Tmainform. Creation order matters
 * throughout, since among siblings the later widget lies on top.
 */
#include "screen/book.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QStackedWidget>

#include "gui/background.h"
#include "gui/cp1252_qstring.h"
#include "gui/pixel_font.h"
#include "screen/mainform_layout.h"
#include "session/screen.h"

namespace vantiro::runner {
namespace {

using gui::FontFace;
using gui::PixelFont;

// The position here is the index into Tbook::pages as well, so BuildBook and PageNamed must both
// go by this one table.
constexpr std::array<std::string_view, kPageCount> kPageNames = {
    pages::kInst, pages::kChoice, pages::kTask,  pages::kBlank,
    pages::kRight, pages::kEnd,   pages::kWait,  pages::kPause};

// A text drawn from the top of its box, on one line and cut at the box's edges unless it wraps.
QLabel* MakeText(QWidget* parent, const char* name, const QRect& box, std::string_view text,
                 int pixels, bool bold, Qt::Alignment horizontal) {
  auto* label = new QLabel(gui::QStringFromCp1252(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(box);
  label->setFont(PixelFont(FontFace::kArial, pixels, bold));
  label->setAlignment(horizontal | Qt::AlignTop);
  // By default a QLabel guesses the format, and a text that looked like markup would be rendered
  // as such; the question's text is replaced at run time by Tmainform::SetQuestion.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QFrame* MakePanel(QWidget* parent, const QString& name, const QRect& place, int bevel) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setGeometry(place);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(bevel);
  gui::FillWithButtonFace(*panel);
  return panel;
}

Tpicture* MakePicture(QWidget* parent, const QString& name, const QRect& place, Tdisplay display) {
  auto* picture = new Tpicture(parent, display);
  picture->setObjectName(name);
  picture->setGeometry(place);
  return picture;
}

// The pause page's rectangle: filled, with a one-pixel black line along its edges.
class Tshape final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(layout::kPauseColour);
    // A one-pixel pen draws one pixel beyond the given width and height: for a widget 100 wide, 99
    // puts the right edge on column 99, the last one visible.
    painter.drawRect(0, 0, width() - 1, height() - 1);
  }
};

const QRect kWholePage{QPoint(0, 0), layout::kPageArea};

void BuildChoicePage(QWidget* page, Tbook& b) {
  b.enunciado = MakeText(page, "enunciado", layout::kEnunciado, layout::kEnunciadoText,
                         layout::kEnunciadoFont, false, Qt::AlignHCenter);
  b.enunciado->setWordWrap(true);
  static constexpr std::array<const char*, 2> kSuffix = {"a", "b"};
  static constexpr std::array<const char*, 2> kPoints = {"pontosA", "pontosB"};
  for (std::size_t k = 0; k < 2; ++k) {
    const layout::Alternative& alt = layout::kAlternatives[k];
    // k = 0 gives "pa" with the picture "fundoba", k = 1 "pb" with "fundobb". The picture is a
    // child of its panel, so one kAlternativePicture, relative to the panel, serves both.
    b.panels[k] = MakePanel(page, QStringLiteral("p%1").arg(QLatin1String(kSuffix[k])), alt.panel,
                            layout::kPanelBevel);
    b.choices[k] = MakePicture(b.panels[k], QStringLiteral("fundob%1").arg(QLatin1String(kSuffix[k])),
                               layout::kAlternativePicture, Tdisplay::kScaled);
  }
  // A loop of its own, so that both points panels are made after both picture panels and lie above
  // either where they overlap.
  for (std::size_t k = 0; k < 2; ++k) {
    const layout::Alternative& alt = layout::kAlternatives[k];
    b.pointsPanels[k] = MakePanel(page, QStringLiteral("pp%1").arg(QLatin1String(kSuffix[k])),
                                  alt.pointsPanel, layout::kPointsPanelBevel);
    const std::string label = "Label" + std::to_string(k + 1);
    b.pointsCaptions[k] =
        MakeText(b.pointsPanels[k], label.c_str(), QRect(layout::kPointsCaption, QSize(1, 1)),
                 layout::kPointsCaptionText, layout::kPointsCaptionFont, true, Qt::AlignLeft);
    // The caption was made 1 by 1 pixel, with only its corner given; this grows it to fit its text
    // in the font set.
    b.pointsCaptions[k]->adjustSize();
    b.points[k] = MakeText(b.pointsPanels[k], kPoints[k], layout::kPoints, "0",
                           layout::kPointsFont, true, Qt::AlignHCenter);
  }
  // blockB first: blockA lies above it.
  static constexpr std::array<const char*, 2> kCovers = {"blockA", "blockB"};
  for (const std::size_t k : {std::size_t{1}, std::size_t{0}}) {
    auto* cover = new QWidget(page);
    cover->setObjectName(QLatin1String(kCovers[k]));
    // Only the size is final: Tmainform::FormCreate moves the cover from this place to its
    // alternative's cover position.
    cover->setGeometry(QRect(layout::kAlternatives[k].coverStored, layout::kCover));
    gui::FillWith(*cover, Qt::white);
    // An explicit hide outlasts the showing of the page, so the cover stays away until
    // Tmainform::SetCover shows it.
    cover->hide();
    b.covers[k] = cover;
  }
}

void BuildTaskPage(QWidget* page, Tbook& b) {
  // Made first, so that the numbers and the question lie above the background.
  b.fundoa = MakePicture(page, QStringLiteral("fundoa"), kWholePage, Tdisplay::kScaled);
  for (int i = 0; i < kNumbers; ++i) {
    // nump[0] is named "nump1": names and click numbers count from 1, the array from 0. Being
    // kSized also makes Tmainform::ShowPicture give these pictures their transparent colour.
    b.nump[i] = MakePicture(page, QStringLiteral("nump%1").arg(i + 1),
                            QRect(QPoint(kStartLeft[i], kStartTop[i]), layout::kNumberBeforeLoad),
                            Tdisplay::kSized);
  }
  b.quaisdois = MakeText(page, "quaisdois", layout::kQuaisdois, layout::kQuaisdoisText,
                         layout::kQuaisdoisFont, false, Qt::AlignHCenter);
}

void BuildPausePage(QWidget* page, Tbook& b) {
  // Made before Label5, which would otherwise be hidden behind the filled rectangle.
  b.Shape1 = new Tshape(page);
  b.Shape1->setObjectName(QStringLiteral("Shape1"));
  b.Shape1->setGeometry(kWholePage);
  b.Label5 = MakeText(page, "Label5", layout::kPauseText, layout::kPauseTextText,
                      layout::kPauseTextFont, true, Qt::AlignHCenter);
  QPalette white = b.Label5->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  b.Label5->setPalette(white);
}

}  // namespace

Tbook BuildBook(QWidget* window) {
  // The pointers own nothing: each widget belongs to its Qt parent and in the end to window, so a
  // copy of the Tbook is good only while window lives.
  Tbook b;
  b.book = new QStackedWidget(window);
  b.book->setObjectName(QStringLiteral("book"));
  b.book->setGeometry(kWholePage);
  gui::FillWith(*b.book, Qt::white);
  // Every page stays shown and the current one is raised above the rest, each page covering the
  // others whole. A page switch then shows and hides nothing: a control shown or hidden while the
  // pointer is over the window makes Qt ask the window system where the pointer is, a round trip
  // on the way to every new page.
  static_cast<QStackedLayout*>(b.book->layout())->setStackingMode(QStackedLayout::StackAll);
  for (int p = 0; p < kPageCount; ++p) {
    // Made without a parent; addWidget below hands it to the book.
    QWidget* page = new QWidget;
    page->setObjectName(QString::fromLatin1(kPageNames[p].data(), kPageNames[p].size()));
    gui::FillWith(*page, Qt::white);
    b.book->addWidget(page);
    b.pages[p] = page;
    // The pages::kBlank page matches no branch and stays plain white.
    const std::string_view name = kPageNames[p];
    if (name == pages::kInst) {
      b.insimage = MakePicture(page, QStringLiteral("insimage"), kWholePage, Tdisplay::kCentred);
    } else if (name == pages::kChoice) {
      BuildChoicePage(page, b);
    } else if (name == pages::kTask) {
      BuildTaskPage(page, b);
    } else if (name == pages::kRight) {
      b.certopic = MakePicture(page, QStringLiteral("certopic"), kWholePage, Tdisplay::kScaled);
    } else if (name == pages::kEnd) {
      b.fimpic = MakePicture(page, QStringLiteral("fimpic"), kWholePage, Tdisplay::kScaled);
    } else if (name == pages::kWait) {
      b.Label3 = MakeText(page, "Label3", layout::kAguarde, layout::kAguardeText,
                          layout::kAguardeFont, false, Qt::AlignHCenter);
    } else if (name == pages::kPause) {
      BuildPausePage(page, b);
    }
  }
  // Without this the first page added, pages::kInst, would be the current one. PageNamed can be
  // used here because the loop has filled every entry of b.pages.
  b.book->setCurrentWidget(PageNamed(b, pages::kChoice));
  return b;
}

QWidget* PageNamed(const Tbook& book, std::string_view name) {
  // Folds the letters A to Z only, whatever the locale: "ELOA" finds "eloA", while an accented
  // letter must match exactly.
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (int p = 0; p < kPageCount; ++p) {
    const std::string_view page = kPageNames[p];
    // Equal lengths are what keeps name[k] within bounds in the loop below; an empty or longer
    // name is passed over here.
    if (page.size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < page.size() && same; ++k) same = lower(name[k]) == lower(page[k]);
    if (same) return book.pages[p];
  }
  // Tmainform::ShowPage takes null as a request to ignore, leaving the current page as it is.
  return nullptr;
}

}  // namespace vantiro::runner
