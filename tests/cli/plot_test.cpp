// The picture of a session: what it shows, worked out from a record and its replayed titration,
// and the PNG and SVG files drawn from it.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "failure.h"
#include "files/file_write.h"
#include "plot/plot_data.h"
#include "plot/session_chart.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

// A session of trials 1..n; condition starts (trial numbers) and the replay's values given.
struct SessionFixture {
  Trecordedsession session;
  std::vector<Treplayedtrial> replayed;

  void Add(std::int32_t condition, int choice, bool right, bool free, std::int32_t delay,
           bool known = true) {
    Trecordedtrial trial;
    trial.trialno = static_cast<std::int32_t>(session.trials.size()) + 1;
    trial.condition = condition;
    trial.choice = choice;
    trial.right = right;
    trial.delay = delay;
    session.trials.push_back(trial);
    replayed.push_back({known, free, 0, delay, 0, 0, free || choice == 2});
  }
};

TEST(PlotData, ConditionsPausesAndIndifferencePoints) {
  SessionFixture f;
  f.session.header.participant = "Jo\xE3o";
  f.session.header.date = "05/01/2026";
  f.session.header.time = "10:00:00";
  // Condition 1: a forced trial, then free trials at 8, 7, 7, 6.
  f.Add(1, 1, true, false, 10);
  f.Add(1, 2, true, true, 8);
  f.Add(1, 1, false, true, 7);
  f.Add(1, 1, true, true, 7);
  f.Add(1, 2, true, true, 6);
  // Condition 2: free trials at 3 and 4, then a forced one at 9.
  f.Add(2, 1, true, true, 3);
  f.Add(2, 2, false, true, 4);
  f.Add(2, 1, true, false, 9);
  // Condition 3: forced only.
  f.Add(3, 1, true, false, 5);

  const Tplotdata data = BuildPlotData(f.session, f.replayed, 3);
  EXPECT_EQ(data.title, "Participante: João — sessão de 05/01/2026, 10:00:00");
  ASSERT_EQ(data.points.size(), 9u);
  EXPECT_EQ(data.pauses, (std::vector<double>{5.5, 8.5}));
  ASSERT_EQ(data.conditions.size(), 3u);
  EXPECT_EQ(data.conditions[0].firstTrial, 1);
  EXPECT_EQ(data.conditions[0].lastTrial, 5);
  // The last three free choices of condition 1: 7, 7, 6.
  ASSERT_TRUE(data.conditions[0].indifference.has_value());
  EXPECT_DOUBLE_EQ(*data.conditions[0].indifference, 20.0 / 3.0);
  EXPECT_EQ(data.conditions[0].freeTrialsAveraged, 3);
  // Condition 2 has only two free choices; the forced trial at 9 does not count.
  ASSERT_TRUE(data.conditions[1].indifference.has_value());
  EXPECT_DOUBLE_EQ(*data.conditions[1].indifference, 3.5);
  EXPECT_EQ(data.conditions[1].freeTrialsAveraged, 2);
  EXPECT_FALSE(data.conditions[2].indifference.has_value());
}

// A control character in the record's header (a damaged or hand-edited record) is shown written
// out, as the command's other messages show it, never as a raw byte, which an SVG reader refuses.
TEST(PlotData, AControlCharacterInTheHeaderIsShownWrittenOut) {
  SessionFixture f;
  f.session.header.participant = "Ana\x1C";
  f.session.header.date = "05/01/2026";
  f.session.header.time = "10:00\x7F";
  f.Add(1, 1, true, true, 5);
  const Tplotdata data = BuildPlotData(f.session, f.replayed, 3);
  EXPECT_EQ(data.title, "Participante: Ana\\x1C — sessão de 05/01/2026, 10:00\\x7F");

  testing::TempFolder folder;
  const std::string svg = (folder / "s.svg").string();
  WriteSessionChart(data, svg, 640, 400);
  for (const char c : ReadWholeFile(svg)) {
    EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << static_cast<int>(c);
  }
}

// A record closed during the pause after its last trial: the condition ended there.
TEST(PlotData, AConditionThatEndedAfterTheLastTrialIsMarked) {
  SessionFixture f;
  f.Add(1, 1, true, true, 5);
  f.Add(1, 1, true, true, 5);
  EXPECT_EQ(BuildPlotData(f.session, f.replayed, 6).pauses, std::vector<double>{});
  f.session.summaries.push_back({20, 2, 0});
  EXPECT_EQ(BuildPlotData(f.session, f.replayed, 6).pauses, (std::vector<double>{2.5}));
  f.Add(2, 1, true, true, 5);
  EXPECT_EQ(BuildPlotData(f.session, f.replayed, 6).pauses, (std::vector<double>{2.5}))
      << "the next condition's first trial gives the same place";
}

TEST(PlotData, TrialsTheReplayDidNotReachHaveNoDelay) {
  SessionFixture f;
  f.Add(1, 2, true, true, 5);
  f.Add(1, 2, true, true, 5);
  f.Add(1, 2, true, true, 0, false);
  const Tplotdata data = BuildPlotData(f.session, f.replayed, 6);
  EXPECT_TRUE(data.points[1].known);
  EXPECT_FALSE(data.points[2].known);
  EXPECT_EQ(data.conditions[0].freeTrialsAveraged, 2);
  EXPECT_DOUBLE_EQ(*data.conditions[0].indifference, 5.0);
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

TEST(PlotData, ChoiceTimesInSecondsWhereTheTimingFileHasThem) {
  SessionFixture f;
  for (int i = 0; i < 3; ++i) f.Add(1, 1, true, true, 5);
  EXPECT_FALSE(BuildPlotData(f.session, f.replayed, 6).choiceTimes);
  const std::vector<Ttrialtimes> times = {{1'250'500, 10, 20, 30}, {}, {750, {}, {}, {}}};
  const Tplotdata data = BuildPlotData(f.session, f.replayed, 6, &times);
  EXPECT_TRUE(data.choiceTimes);
  ASSERT_EQ(data.points.size(), 3u);
  EXPECT_EQ(data.points[0].choiceSeconds, 1.2505);
  EXPECT_EQ(data.points[1].choiceSeconds, std::nullopt);
  EXPECT_EQ(data.points[2].choiceSeconds, 0.00075);
}

TEST(SessionChart, WritesPngOfTheSizeAskedAndSvgWithItsTexts) {
  SessionFixture f;
  f.session.header.participant = "Ana";
  for (int i = 0; i < 6; ++i) f.Add(1, 1 + i % 2, i != 3, true, 5 + i % 2);
  for (int i = 0; i < 4; ++i) f.Add(2, 2, true, true, 3);
  const Tplotdata data = BuildPlotData(f.session, f.replayed, 6);

  testing::TempFolder folder;
  const std::string png = (folder / "s.png").string();
  WriteSessionChart(data, png, 640, 400);
  const std::string bytes = ReadWholeFile(png);
  ASSERT_EQ(bytes.rfind("\x89PNG\r\n\x1A\n", 0), 0u);
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(bytes, 16), 640u);
  EXPECT_EQ(BigEndian(bytes, 20), 400u);

  const std::string svg = (folder / "s.svg").string();
  WriteSessionChart(data, svg, 640, 400);
  const std::string drawing = ReadWholeFile(svg);
  for (const char* text : {"Participante: Ana", "Tentativa", "Atraso ajustável (s)",
                           "indiferença, condição 1: 5,5 s", "indiferença, condição 2: 3,0 s",
                           "pausa entre condições", "FIXO, errado", "AJUSTÁVEL, certo"}) {
    EXPECT_NE(drawing.find(text), std::string::npos) << text;
  }
}

// The x of the centre of the leftmost marker drawn in colour between rows top and bottom, or -1.
int LeftmostMarkerCentre(const QImage& image, QRgb colour, int top, int bottom) {
  auto columnHas = [&](int x) {
    for (int y = top; y < bottom; ++y) {
      if (image.pixel(x, y) == colour) return true;
    }
    return false;
  };
  int first = 0;
  while (first < image.width() && !columnHas(first)) ++first;
  if (first == image.width()) return -1;
  int last = first;
  while (last + 1 < image.width() && columnHas(last + 1)) ++last;
  return (first + last) / 2;
}

TEST(SessionChart, TheChoiceTimesPanelPutsEachTrialUnderItsPlaceAbove) {
  // Trial 1 chosen FIXO, trial 2 AJUSTAVEL; the panel of delays has a longer legend than the
  // panel of times, so that laid out alone their plot areas would differ.
  SessionFixture f;
  for (int i = 0; i < 8; ++i) f.Add(i < 4 ? 1 : 2, 1 + i % 2, true, true, 5 + i % 3);
  const std::vector<Ttrialtimes> times(8, Ttrialtimes{1'000'000, {}, {}, {}});
  const Tplotdata data = BuildPlotData(f.session, f.replayed, 6, &times);
  ASSERT_TRUE(data.choiceTimes);

  testing::TempFolder folder;
  const std::string png = (folder / "s.png").string();
  WriteSessionChart(data, png, 1000, 600);
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(png)));
  image = image.convertToFormat(QImage::Format_RGB32);
  const int split = image.height() * 3 / 5;  // the panels' heights stand 3 to 2
  for (const QRgb colour : {qRgb(31, 119, 180), qRgb(230, 120, 20)}) {
    const int above = LeftmostMarkerCentre(image, colour, 0, split);
    const int below = LeftmostMarkerCentre(image, colour, split, image.height());
    ASSERT_GT(above, 0);
    ASSERT_GT(below, 0);
    EXPECT_NEAR(above, below, 1) << "marker colour " << std::hex << colour;
  }
}

TEST(SessionChart, AFolderThatIsMissingFailsWithTheFileName) {
  const Tplotdata data;
  try {
    WriteSessionChart(data, "/nonexistent/folder/s.png", 300, 200);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), "Cannot create file /nonexistent/folder/s.png");
  }
}

}  // namespace
}  // namespace vantiro::cli
