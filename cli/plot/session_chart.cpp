#include "plot/session_chart.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "files/file_write.h"

namespace vantiro::cli {
namespace {

// The chart's look, in one place.
namespace look {
const QColor kDelayLine(60, 60, 60);
const QColor kFixed(31, 119, 180);
const QColor kAdjustable(230, 120, 20);
const QColor kPause(150, 150, 150);
const QColor kIndifference(200, 30, 30);
constexpr qreal kMarkerSize = 11.0;
// How the picture's height is shared when it has the panel of choice times: 3 to 2.
constexpr int kDelaysStretch = 3;
constexpr int kTimesStretch = 2;
constexpr qreal kLineWidth = 2.0;
// At most this many labelled ticks along an axis.
constexpr double kMostTicks = 20.0;
}  // namespace look

// Charts are widgets: they need an application object, which this command line tool makes on
// the offscreen platform, so that no display is needed.
void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // Qt's own notes (about the runtime folder and the like) are no findings of this tool.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 3;
  static char program[] = "vantiro";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {program, platformOption, platform, nullptr};
  static QApplication application(argc, argv);
}

// A tick interval of 1, 2 or 5 times a power of ten that gives at most kMostTicks ticks.
double TickInterval(double span) {
  double step = 1.0;
  for (;;) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      if (span / (step * factor) <= look::kMostTicks) return step * factor;
    }
    step *= 10.0;
  }
}

void WholeNumberTicks(QValueAxis& axis, double anchor) {
  axis.setLabelFormat(QStringLiteral("%d"));
  axis.setTickType(QValueAxis::TicksDynamic);
  axis.setTickAnchor(anchor);
  axis.setTickInterval(TickInterval(axis.max() - axis.min()));
}

QString DecimalComma(double value) {
  return QString::number(value, 'f', 1).replace(u'.', u',');
}

// The marks of one choice and answer; value gives a point's height, or nothing to leave it out.
template <typename Value>
QScatterSeries* ChoiceSeries(const Tplotdata& data, int choice, bool right, Value value) {
  auto* series = new QScatterSeries;
  const QColor colour = choice == 1 ? look::kFixed : look::kAdjustable;
  series->setName(QString::fromUtf8(choice == 1 ? "FIXO" : "AJUSTÁVEL") +
                  (right ? QStringLiteral(", certo") : QStringLiteral(", errado")));
  series->setMarkerShape(choice == 1 ? QScatterSeries::MarkerShapeCircle
                                     : QScatterSeries::MarkerShapeRectangle);
  series->setMarkerSize(look::kMarkerSize);
  series->setPen(QPen(colour, look::kLineWidth));
  // A right answer is a filled mark, a wrong one a hollow mark.
  series->setBrush(right ? QBrush(colour) : QBrush(Qt::white));
  for (const Tplotpoint& point : data.points) {
    if (point.choice != choice || point.right != right) continue;
    if (const std::optional<double> height = value(point)) series->append(point.trialno, *height);
  }
  return series;
}

// The trials' range along the horizontal axis: the first and last trial numbers.
std::pair<double, double> TrialRange(const Tplotdata& data) {
  double first = 1.0;
  double last = 1.0;
  bool any = false;
  for (const Tplotpoint& point : data.points) {
    first = any ? std::min<double>(first, point.trialno) : point.trialno;
    last = any ? std::max<double>(last, point.trialno) : point.trialno;
    any = true;
  }
  return {first, last};
}

QValueAxis* TrialAxis(const Tplotdata& data) {
  const auto [first, last] = TrialRange(data);
  auto* axis = new QValueAxis;
  axis->setTitleText(QStringLiteral("Tentativa"));
  axis->setRange(first - 0.5, last + 0.5);
  WholeNumberTicks(*axis, first);
  return axis;
}

// The second panel: each trial's choice time, marked as in the first.
std::unique_ptr<QChart> BuildChoiceTimesChart(const Tplotdata& data) {
  auto chart = std::make_unique<QChart>();
  chart->setTitle(QString::fromUtf8("Tempo de escolha: da tela de escolha ao clique"));
  chart->legend()->setAlignment(Qt::AlignRight);
  double high = 1.0;
  for (const Tplotpoint& point : data.points) {
    if (point.choiceSeconds) high = std::max(high, *point.choiceSeconds);
  }
  auto* xAxis = TrialAxis(data);
  auto* yAxis = new QValueAxis;
  yAxis->setTitleText(QStringLiteral("Tempo (s)"));
  yAxis->setRange(0.0, std::ceil(high * 1.1));
  yAxis->setLabelFormat(QStringLiteral("%.1f"));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  for (const int choice : {1, 2}) {
    for (const bool right : {true, false}) {
      QScatterSeries* series = ChoiceSeries(
          data, choice, right, [](const Tplotpoint& point) { return point.choiceSeconds; });
      chart->addSeries(series);
      series->attachAxis(xAxis);
      series->attachAxis(yAxis);
    }
  }
  return chart;
}

void HideFromLegend(QChart& chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

std::unique_ptr<QChart> BuildChart(const Tplotdata& data) {
  auto chart = std::make_unique<QChart>();
  chart->setTitle(QString::fromStdString(data.title));
  chart->legend()->setAlignment(Qt::AlignRight);

  double low = 0.0;
  double high = 1.0;
  for (const Tplotpoint& point : data.points) {
    if (point.known) high = std::max<double>(high, point.adjustableDelay);
  }
  high = std::ceil(high * 1.1 + 0.5);

  auto* xAxis = TrialAxis(data);
  auto* yAxis = new QValueAxis;
  yAxis->setTitleText(QString::fromUtf8("Atraso ajustável (s)"));
  yAxis->setRange(low, high);
  WholeNumberTicks(*yAxis, low);
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);

  const auto add = [&](QAbstractSeries* series) {
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  };

  auto* delay = new QLineSeries;
  delay->setName(QString::fromUtf8("atraso ajustável"));
  delay->setPen(QPen(look::kDelayLine, look::kLineWidth));
  for (const Tplotpoint& point : data.points) {
    if (point.known) delay->append(point.trialno, point.adjustableDelay);
  }
  add(delay);

  for (std::size_t i = 0; i < data.pauses.size(); ++i) {
    auto* pause = new QLineSeries;
    pause->setName(QString::fromUtf8("pausa entre condições"));
    pause->setPen(QPen(look::kPause, look::kLineWidth, Qt::DashLine));
    pause->append(data.pauses[i], low);
    pause->append(data.pauses[i], high);
    add(pause);
    if (i > 0) HideFromLegend(*chart, pause);
  }

  for (const Tplotcondition& condition : data.conditions) {
    if (!condition.indifference) continue;
    auto* line = new QLineSeries;
    line->setName(QString::fromUtf8("indiferença, condição %1: %2 s")
                      .arg(condition.index)
                      .arg(DecimalComma(*condition.indifference)));
    line->setPen(QPen(look::kIndifference, look::kLineWidth, Qt::DotLine));
    line->append(condition.firstTrial - 0.5, *condition.indifference);
    line->append(condition.lastTrial + 0.5, *condition.indifference);
    add(line);
  }

  for (const int choice : {1, 2}) {
    for (const bool right : {true, false}) {
      add(ChoiceSeries(data, choice, right, [](const Tplotpoint& point) {
        return point.known ? std::optional<double>(point.adjustableDelay) : std::nullopt;
      }));
    }
  }
  return chart;
}

// The two panels share the trial axis: each laid out on its own, their plot areas start and end
// where their own axis labels and legends leave room, so that a trial stands at different places
// in the two. Both are given the horizontal extent they have in common, each keeping its height.
void AlignTrialAxes(QChart& above, QChart& below) {
  const QRectF a = above.plotArea();
  const QRectF b = below.plotArea();
  const qreal left = std::max(a.left(), b.left());
  const qreal right = std::min(a.right(), b.right());
  if (right <= left) return;
  above.setPlotArea(QRectF(left, a.top(), right - left, a.height()));
  below.setPlotArea(QRectF(left, b.top(), right - left, b.height()));
}

}  // namespace

void WriteSessionChart(const Tplotdata& data, const std::string& path, std::int32_t width,
                       std::int32_t height) {
  EnsureApplication();
  // The picture: the chart of delays, and below it the chart of choice times when asked for.
  QWidget picture;
  auto* layout = new QVBoxLayout(&picture);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* delays = new QChartView(BuildChart(data).release());
  delays->setRenderHint(QPainter::Antialiasing);
  layout->addWidget(delays, look::kDelaysStretch);
  QChartView* times = nullptr;
  if (data.choiceTimes) {
    times = new QChartView(BuildChoiceTimesChart(data).release());
    times->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(times, look::kTimesStretch);
  }
  QWidget& view = picture;
  view.resize(width, height);
  // Drawing the view once lays the charts out at their size, for the SVG as for the PNG.
  QPixmap pixels = view.grab();
  if (times != nullptr) {
    AlignTrialAxes(*delays->chart(), *times->chart());
    // The charts lay their axes out anew at the next turn of the event loop.
    QCoreApplication::processEvents();
    pixels = view.grab();
  }

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const bool svg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  if (svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setTitle(QString::fromStdString(data.title));
    QPainter painter(&generator);
    view.render(&painter);
  } else {
    pixels.toImage().save(&buffer, "PNG");
  }
  WriteFileReplacing(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace vantiro::cli
