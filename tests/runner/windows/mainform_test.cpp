// The experiment screen: its creation, pages, covers and points, pictures and their failures,
// the click rule, the timers, the music that could not be opened, and the close that only hides.
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <QStackedWidget>
#include <filesystem>
#include <string_view>
#include <utility>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

#include "no_sound_device.h"
#include "pictures/picture_file.h"
#include "program_title.h"
#include "qt_path.h"
#include "runner_windows.h"
#include "screen/page_area.h"
#include "screen_timing/press_time.h"
#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::RunnerWindows;

class Mainform : public RunnerWindows {
 protected:
  void SetUp() override { Create(); }

  // The task page shown with the numbers 0..4 loaded, standing still or moving (steps drawn).
  void ShowTask() {
    for (int i = 1; i <= kNumbers; ++i) {
      mainform->SetNumberPicture(i, "midia/" + std::to_string(i - 1) + ".bmp");
    }
    mainform->ShowPage("eloA");
    mainform->Show();
  }
};

TEST_F(Mainform, CreationLoadsTheMediaAndPlacesThePageAreaAndTheCovers) {
  const runner::Tbook& b = mainform->controls();
  EXPECT_EQ(random.asked, (std::vector<std::string>{"Reseed"}));
  EXPECT_TRUE(mainform->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(mainform->isVisible());
  EXPECT_EQ(mainform->basedir(), folder.basedir());
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  EXPECT_EQ(mainform->size(), screen);
  EXPECT_EQ(b.book->pos(), runner::PageAreaOrigin(screen));
  EXPECT_EQ(b.book->size(), QSize(784, 561));
  EXPECT_EQ(b.covers[0]->geometry(), QRect(104, 280, 225, 265));
  EXPECT_EQ(b.covers[1]->geometry(), QRect(456, 280, 225, 265));
  EXPECT_FALSE(b.covers[0]->isVisibleTo(mainform.get()));
  for (const runner::Tpicture* picture : {b.choices[0], b.choices[1], b.fundoa, b.certopic, b.fimpic}) {
    EXPECT_FALSE(picture->Picture().isNull()) << picture->objectName().toStdString();
  }
  EXPECT_TRUE(b.insimage->Picture().isNull());
  EXPECT_EQ(mainform->mplayer().IsOpen(), !testing::MachineMusicFailure());
  EXPECT_FALSE(mainform->contador().IsOn());
  EXPECT_FALSE(mainform->movetimer().IsOn());
  EXPECT_EQ(mainform->VisiblePage(), "elo1");
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
}

TEST_F(Mainform, ControlsStandWhereThePageTablesPutThem) {
  const runner::Tbook& b = mainform->controls();
  struct Place {
    const QWidget* control;
    QRect place;
    int font;  // character height in pixels, 0 for none
  };
  const std::vector<Place> places = {
      {b.insimage, {0, 0, 784, 561}, 0},       {b.enunciado, {40, 112, 705, 89}, 43},
      {b.panels[0], {128, 288, 177, 145}, 0},  {b.choices[0], {2, 2, 173, 141}, 0},
      {b.panels[1], {480, 288, 177, 145}, 0},  {b.pointsPanels[0], {128, 464, 177, 73}, 0},
      {b.points[0], {8, 32, 161, 32}, 27},     {b.pointsPanels[1], {480, 464, 177, 73}, 0},
      {b.fundoa, {0, 0, 784, 561}, 0},         {b.nump[0], {344, 96, 102, 102}, 0},
      {b.nump[1], {160, 208, 102, 102}, 0},    {b.nump[2], {528, 208, 102, 102}, 0},
      {b.nump[3], {232, 352, 102, 102}, 0},    {b.nump[4], {464, 352, 102, 102}, 0},
      {b.quaisdois, {16, 32, 753, 32}, 27},    {b.Label3, {8, 208, 769, 96}, 64},
      {b.Shape1, {0, 0, 784, 561}, 0},         {b.Label5, {8, 184, 761, 241}, 48},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.control->geometry(), p.place) << p.control->objectName().toStdString();
    if (p.font != 0) {
      EXPECT_EQ(p.control->font().pixelSize(), p.font) << p.control->objectName().toStdString();
    }
  }
  EXPECT_EQ(b.enunciado->text(), QString::fromUtf8("Escolha uma opção"));
  EXPECT_EQ(b.pointsCaptions[1]->text(), "Pontos obtidos:");
  EXPECT_TRUE(b.pointsCaptions[1]->font().bold());
  EXPECT_EQ(b.pointsCaptions[1]->pos(), QPoint(8, 8));
  EXPECT_EQ(b.quaisdois->text(), QString::fromUtf8("Quais dois números somados resultam em 0?"));
  EXPECT_EQ(b.Label3->text(), "Aguarde para jogar");
  EXPECT_EQ(b.Label5->text(), "AGUARDE");
  EXPECT_EQ(b.panels[0]->lineWidth(), 2);
  EXPECT_EQ(b.pointsPanels[0]->lineWidth(), 1);
}

TEST(PageArea, IsCentredByTruncatingDivision) {
  struct Case {
    QSize screen;
    QPoint origin;
  };
  for (const Case c : {Case{{800, 600}, {8, 19}}, Case{{1024, 768}, {120, 103}},
                       Case{{1920, 1080}, {568, 259}}, Case{{640, 480}, {-72, -40}},
                       Case{{785, 562}, {0, 0}}, Case{{783, 560}, {0, 0}}, Case{{781, 558}, {-1, -1}}}) {
    EXPECT_EQ(runner::PageAreaOrigin(c.screen), c.origin) << c.screen.width() << "x" << c.screen.height();
  }
}

TEST(ProgramTitle, IsTheFileNameWithTheLettersAfterTheFirstInLowerCase) {
  struct Case {
    const char* file;
    const char* title;
  };
  for (const Case c : {Case{"/opt/app/tobrin", "Tobrin"}, Case{"C:/LAB/TOBRIN.EXE", "Tobrin"},
                       Case{"/a/tObRiN.v2.bin", "Tobrin.v2"}, Case{"x", "X"}}) {
    EXPECT_EQ(runner::ProgramTitle(QString::fromUtf8(c.file)), QString::fromUtf8(c.title)) << c.file;
  }
}

TEST_F(Mainform, PagesAreChosenByNameWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* shown;
  };
  for (const Case c : {Case{"FIM", "fim"}, Case{"eloa", "eloA"}, Case{"nada", "eloA"},
                       Case{"", "eloA"}, Case{"Intercond", "intercond"}, Case{"inst ", "intercond"}}) {
    mainform->ShowPage(c.name);
    EXPECT_EQ(mainform->VisiblePage(), c.shown) << c.name;
  }
}

TEST_F(Mainform, CoversPointsAndTheirPanelsAreIndependent) {
  const runner::Tbook& b = mainform->controls();
  mainform->Show();
  mainform->SetPointsVisible(false);
  mainform->SetCover(1, true);
  EXPECT_TRUE(b.covers[0]->isVisible());
  EXPECT_FALSE(b.covers[1]->isVisible());
  EXPECT_FALSE(b.pointsPanels[0]->isVisible());
  mainform->SetPoints(2, -3);
  EXPECT_EQ(b.points[1]->text(), "-3");
  mainform->SetPointsVisible(true);
  EXPECT_TRUE(b.pointsPanels[1]->isVisible());
  EXPECT_TRUE(b.covers[0]->isVisible());
}

// A covered alternative takes no click; with both covered no click on the page calls anything.
TEST_F(Mainform, ACoverSwallowsTheClicksOnItsAlternative) {
  const std::string protocol = "---tentativa 1\r\nnao\r\nnao\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n";
  ChooseFiles("p.txt", protocol);
  QTest::mouseClick(config->Button3, Qt::LeftButton);
  ClickOn(mainform->controls().insimage);
  ASSERT_EQ(mainform->VisiblePage(), "elo1");
  for (const QPoint at : {QPoint(216, 360), QPoint(568, 360), QPoint(216, 500), QPoint(10, 10)}) {
    ClickPage(at);
    EXPECT_EQ(mainform->VisiblePage(), "elo1") << at.x() << "," << at.y();
  }
  EXPECT_FALSE(mainform->contador().IsOn());
}

// Every page lies over the whole page area: nothing of the pages under it shows, and none of
// their controls takes a click.
TEST_F(Mainform, ThePageShownCoversTheOthersAndTakesTheirClicks) {
  const runner::Tbook& b = mainform->controls();
  mainform->session.state.phase = Tphase::phNone;
  mainform->Show();
  for (const char* page : {"aguarde", "telabranca", "intercond", "correto", "fim", "eloA"}) {
    mainform->ShowPage(page);
    for (const QWidget* control : {static_cast<const QWidget*>(b.choices[0]),
                                   static_cast<const QWidget*>(b.choices[1])}) {
      ClickOn(control);
    }
    EXPECT_EQ(mainform->VisiblePage(), page);
    EXPECT_EQ(mainform->session.state.phase, Tphase::phNone) << page;
    EXPECT_FALSE(mainform->contador().IsOn()) << page;
  }
  // The blank page over the choice page: white from edge to edge.
  mainform->ShowPage("elo1");
  mainform->ShowPage("telabranca");
  const QImage area = b.book->grab().toImage();
  int others = 0;
  for (int y = 0; y < area.height(); ++y) {
    for (int x = 0; x < area.width(); ++x) others += area.pixel(x, y) != qRgb(255, 255, 255);
  }
  EXPECT_EQ(others, 0);
}

TEST_F(Mainform, PictureFailuresReportTheirTextAndKeepThePreviousPicture) {
  folder.Write("midia/ruim.bmp", "BM not really");
  folder.Write("midia/ruim.jpg", "not a jpeg");
  folder.Write("midia/foto.png", "whatever");
  struct Case {
    const char* relpath;
    QString text;
  };
  const std::vector<Case> cases = {
      {"midia/nada.jpg", "Cannot open file " + testing::ShownPath(folder.Path("midia/nada.jpg")) + "."},
      {"midia/foto.png", "Unknown picture file extension (.png)"},  // no stop after ")"
      {"midia/ruim.bmp",
       "Bitmap image is not valid " + testing::ShownPath(folder.Path("midia/ruim.bmp")) + "."},
  };
  const QImage before = mainform->controls().fundoa->Picture();
  for (const Case& c : cases) {
    errors.texts.clear();
    gui::RunHandler(mainform.get(), [&] { mainform->SetTaskBackground(c.relpath); });
    EXPECT_EQ(errors.texts, QStringList{c.text}) << c.relpath;
    EXPECT_EQ(mainform->controls().fundoa->Picture(), before) << c.relpath;
  }
  errors.texts.clear();
  gui::RunHandler(mainform.get(), [&] { mainform->SetTaskBackground("midia/ruim.jpg"); });
  ASSERT_EQ(errors.texts.size(), 1);
  EXPECT_TRUE(errors.texts[0].startsWith("JPEG error #")) << errors.texts[0].toStdString();
  const QString named = " " + testing::ShownPath(folder.Path("midia/ruim.jpg")) + ".";
  EXPECT_TRUE(errors.texts[0].endsWith(named))
      << errors.texts[0].toStdString();
  // An upper-case extension picks the same decoder.
  folder.Write("midia/B.JPG", testing::ReadBytes(folder.Path("midia/fundob.jpg")));
  mainform->SetTaskBackground("midia/B.JPG");
  EXPECT_NE(mainform->controls().fundoa->Picture(), before);
}

// A media set copied from a system that finds files regardless of letter case: each file is found
// under the name it has, unless two files match one name.
TEST_F(Mainform, MediaNamedInAnotherLetterCaseIsFound) {
  const std::pair<const char*, const char*> renames[] = {
      {"midia/fundob.jpg", "midia/FundoB.JPG"},
      {"midia/fimsessao.jpg", "midia/FIMSESSAO.jpg"},
      {"midia/certoA.jpg", "midia/certoa.jpg"},
      {"midia/3.bmp", "midia/3.BMP"},
      {"midia/musica.mid", "midia/Musica.MID"},
      {"midia/quica.wav", "midia/QUICA.wav"},
  };
  for (const auto& [from, to] : renames) {
    std::filesystem::rename(folder.Path(from), folder.Path(to));
  }
  Create();
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
  const runner::Tbook& b = mainform->controls();
  for (const runner::Tpicture* picture : {b.choices[1], b.certopic, b.fimpic}) {
    EXPECT_FALSE(picture->Picture().isNull()) << picture->objectName().toStdString();
  }
  EXPECT_EQ(mainform->mplayer().IsOpen(), !testing::MachineMusicFailure());
  gui::RunHandler(mainform.get(), [&] { mainform->SetNumberPicture(4, "midia/3.bmp"); });
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
  EXPECT_FALSE(b.nump[3]->Picture().isNull());
  mainform->PlaySound("midia/quica.wav");
  EXPECT_EQ(mainform->sounds().Sounding(), Tsounds::Tsounding::file) << "not the beep in its place";

#ifndef _WIN32
  // Two files whose names differ only in letter case (which Windows cannot hold): neither is
  // taken.
  folder.Write("midia/FUNDOC.jpg", testing::ReadBytes(folder.Path("midia/fundoa.jpg")));
  folder.Write("midia/FundoC.jpg", testing::ReadBytes(folder.Path("midia/fundoa.jpg")));
  gui::RunHandler(mainform.get(), [&] { mainform->SetTaskBackground("midia/fundoc.jpg"); });
  EXPECT_EQ(errors.texts, QStringList{"Cannot open file " + testing::ShownPath(folder.Path("midia/fundoc.jpg")) + "."});
#endif
}

TEST_F(Mainform, ANumberTakesItsBitmapsSizeAndKeepsItsCorner) {
  QImage big(130, 90, QImage::Format_RGB32);
  big.fill(Qt::white);
  big.save(QString::fromStdString(folder.Path("midia/big.bmp")), "BMP");
  mainform->MoveNumber(3, 40, -7);
  mainform->SetNumberPicture(3, "midia/big.bmp");
  const runner::Tpicture* number = mainform->controls().nump[2];
  EXPECT_EQ(number->geometry(), QRect(40, -7, 130, 90));
  // The bottom-left pixel's colour is transparent.
  EXPECT_EQ(qAlpha(number->Picture().pixel(0, 89)), 0);
}

TEST_F(Mainform, AnInstructionPictureIsCentredAtItsOwnSize) {
  QImage small(100, 51, QImage::Format_RGB32);
  small.fill(Qt::red);
  small.save(QString::fromStdString(folder.Path("midia/small.bmp")), "BMP");
  mainform->SetInstructions(folder.Path("midia/small.bmp"));
  mainform->ShowPage("inst");
  mainform->Show();
  const QImage shown = mainform->controls().book->grab().toImage();
  // (784 - 100) / 2 = 342, (561 - 51) / 2 = 255.
  EXPECT_EQ(shown.pixelColor(342, 255), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(441, 305), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(341, 255), QColor(Qt::white));
  EXPECT_EQ(shown.pixelColor(442, 306), QColor(Qt::white));
}

// A press on a picture and a release after it has moved from under the pointer is no click; the
// second press of a double click is none either.
TEST(ClickRule, CountsWhereThePictureStandsAtTheReleaseAndOnceForADoubleClick) {
  QWidget window;
  window.resize(400, 300);
  auto* picture = new runner::Tpicture(&window, runner::Tdisplay::kSized);
  picture->setGeometry(10, 10, 50, 50);
  int clicks = 0;
  picture->SetClickHandler([&] { ++clicks; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWindow* handle = window.windowHandle();

  QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(clicks, 1);
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(30, 30));
  picture->move(200, 200);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(clicks, 1);
  // Pressed where it stood, released where it stands now: still its own press, inside it.
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(210, 210));
  picture->move(190, 190);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(210, 210));
  EXPECT_EQ(clicks, 2);
  QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(210, 210));
  EXPECT_EQ(clicks, 3);
  QTest::mouseClick(handle, Qt::RightButton, {}, QPoint(210, 210));
  EXPECT_EQ(clicks, 3);
}

// Where two numbers overlap the higher-numbered one takes the click; the question's strip takes
// the clicks on the numbers beneath it.
TEST_F(Mainform, TheTopmostControlTakesTheClick) {
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  mainform->session.state.phase = Tphase::phDelay;
  mainform->Show();
  mainform->contadorTimer();
  ASSERT_EQ(mainform->VisiblePage(), "eloA");
  mainform->MoveNumber(2, 300, 300);
  mainform->MoveNumber(4, 320, 320);
  ClickPage(QPoint(330, 330));
  EXPECT_EQ(mainform->session.state.dx[3], 0);
  EXPECT_NE(mainform->session.state.dx[1], 0);
  mainform->MoveNumber(5, 100, 20);
  ClickPage(QPoint(150, 40));  // on the strip, above number 5
  EXPECT_NE(mainform->session.state.dx[4], 0);
  ClickPage(QPoint(150, 80));  // below the strip
  EXPECT_EQ(mainform->session.state.dx[4], 0);
}

TEST_F(Mainform, SwitchingOnARunningTimerKeepsItsPeriod) {
  mainform->StartTick();
  const auto deadline = mainform->contador().NextDeadline();
  mainform->StartTick();
  EXPECT_EQ(mainform->contador().NextDeadline(), deadline);
  mainform->StopTick();
  EXPECT_FALSE(mainform->contador().IsOn());
  mainform->StartMotion();
  EXPECT_TRUE(mainform->movetimer().IsOn());
  mainform->StopMotion();
  EXPECT_FALSE(mainform->movetimer().IsOn());
}

#ifndef _WIN32
// The stamps here are the X server's clock; Windows' message times: press_time_windows_test.cpp.
// A press and a release of the left button on control, as the window system delivers them, each
// with its own timestamp (milliseconds on the server's clock).
void ClickWithStamps(QWidget* control, std::uint64_t pressMs, std::uint64_t releaseMs) {
  const QPointF at = control->rect().center();
  const QPointF global = control->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  press.setTimestamp(pressMs);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  release.setTimestamp(releaseMs);
  QApplication::sendEvent(control, &press);
  QApplication::sendEvent(control, &release);
}

// The wait chosen counts from the click as the window system stamped its release, however late
// the program came to handle it; a wait started by a timer counts from its start.
TEST_F(Mainform, AWaitStartedByAClickCountsFromTheClicksRelease) {
  using namespace std::chrono;
  random.Push({0});  // which of the two fixed delays
  const std::int64_t nowMs = runner::MonotonicNs() / 1'000'000;
  ClickWithStamps(mainform->controls().choices[0], nowMs - 400, nowMs - 300);
  ASSERT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
  EXPECT_EQ(mainform->VisiblePage(), "aguarde");
  ASSERT_TRUE(mainform->contador().IsOn());
  EXPECT_EQ(mainform->contador().NextDeadline(),
            Tprecisetimer::Clock::time_point(milliseconds(nowMs - 300)) +
                mainform->contador().Period());

  mainform->StopTick();
  const auto before = Tprecisetimer::Clock::now();
  mainform->StartTick();
  EXPECT_GE(mainform->contador().NextDeadline(), before + mainform->contador().Period())
      << "outside a click's work the wait counts from now";
}
#endif  // _WIN32

// The task's pictures are decoded once, when the screen is made: a task start reads no file.
// One that could not be read is reported wherever it is asked for, each time.
TEST_F(Mainform, TaskPicturesAreReadWhenTheScreenIsMadeAndFailuresAreReportedEachTime) {
  const QImage three = LoadPictureFile(folder.Path("midia/3.bmp"));
  ASSERT_FALSE(three.isNull());
  std::filesystem::remove(folder.Path("midia/3.bmp"));
  gui::RunHandler(mainform.get(), [&] { mainform->SetNumberPicture(2, "midia/3.bmp"); });
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
  EXPECT_EQ(mainform->controls().nump[1]->Picture().size(), three.size());

  std::filesystem::remove(folder.Path("midia/4.bmp"));
  errors.texts.clear();
  Create();
  ASSERT_TRUE(errors.texts.isEmpty()) << "reported before it was asked for";
  const QString missing =
      "Cannot open file " + testing::ShownPath(folder.Path("midia/4.bmp")) + ".";
  for (int n = 0; n < 2; ++n) {
    gui::RunHandler(mainform.get(), [&] { mainform->SetNumberPicture(1, "midia/4.bmp"); });
  }
  EXPECT_EQ(errors.texts, (QStringList{missing, missing}));

  // The instruction picture, chosen in the setup window, is read from its file each time.
  const std::string instructions = folder.Path("protocolos/instrucoes.bmp");
  for (const int width : {30, 50}) {
    QImage picture(width, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(QString::fromStdString(instructions), "BMP"));
    mainform->SetInstructions(instructions);
    EXPECT_EQ(mainform->controls().insimage->Picture().width(), width);
  }
}

// The background of the task follows the choice trial after trial, whichever was drawn before.
TEST_F(Mainform, TheTaskBackgroundShowsThePictureSetLast) {
  mainform->ShowPage("eloA");
  mainform->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainform.get()));
  runner::Tpicture* background = mainform->controls().fundoa;
  const auto shown = [&](std::string_view relpath) {
    mainform->SetTaskBackground(relpath);
    return background->grab().toImage();
  };
  const QImage a = shown(media::kBackgroundA);
  const QImage b = shown(media::kBackgroundB);
  ASSERT_NE(a, b);
  for (int trial = 0; trial < 3; ++trial) {
    EXPECT_EQ(shown(media::kBackgroundA), a) << trial;
    EXPECT_EQ(shown(media::kBackgroundB), b) << trial;
    EXPECT_EQ(shown(media::kBackgroundB), b) << trial;
  }
}

// The task's music starts once the task page is drawn, not before; a stop before then cancels it.
// Where the machine cannot open the music, the task page is drawn all the same, in silence, and
// nothing is reported.
TEST_F(Mainform, TheMusicStartsOnceTheTaskPageIsDrawnAndAStopBeforeThenCancelsIt) {
  mainform->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainform.get()));
  mainform->ShowPage("eloA");
  mainform->StartMusic();
  if (testing::MachineMusicFailure()) {
    ASSERT_FALSE(mainform->mplayer().IsOpen());
    ASSERT_TRUE(testing::RunEventsUntil([&] { return !mainform->PagePending(); }));
    EXPECT_EQ(mainform->VisiblePage(), "eloA");
    mainform->StopMusic();
    EXPECT_FALSE(mainform->mplayer().IsPlaying());
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
    return;
  }
  ASSERT_TRUE(mainform->mplayer().IsOpen());
  EXPECT_FALSE(mainform->mplayer().IsPlaying()) << "started before the page was drawn";
  ASSERT_TRUE(testing::RunEventsUntil([&] { return mainform->mplayer().IsPlaying(); }));
  EXPECT_FALSE(mainform->PagePending());

  mainform->StopMusic();
  mainform->ShowPage("telabranca");
  mainform->StartMusic();
  mainform->StopMusic();
  ASSERT_TRUE(testing::RunEventsUntil([&] { return !mainform->PagePending(); }));
  testing::RunEventsFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(mainform->mplayer().IsPlaying()) << "started after it was stopped";
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
}

// A failure inside a session handler ends it at the failing step and shows the error box with
// its full stop; the session stands on the page then shown.
TEST_F(Mainform, AFailureInAClickIsReportedWithItsFullStop) {
  ChooseFiles("p.txt", "---tentativa 1\r\nsim\r\nsim\r\ncinco\r\n5\r\n10\r\nnao\r\nnao\r\n");
  QTest::mouseClick(config->Button3, Qt::LeftButton);
  ClickOn(mainform->controls().insimage);
  EXPECT_EQ(errors.texts, QStringList{"'cinco' is not a valid integer value."});
  EXPECT_EQ(mainform->VisiblePage(), "inst");
}

TEST_F(Mainform, TheSystemsCloseCommandOnlyHidesTheScreen) {
  mainform->Show();
  mainform->StartTick();
  EXPECT_TRUE(mainform->close() || !mainform->isVisible());
  EXPECT_FALSE(mainform->isVisible());
  EXPECT_TRUE(mainform->contador().IsOn());
  EXPECT_EQ(programEnds, 0);
}

class MissingMedia : public RunnerWindows {};

// A missing picture is reported, and the steps that need no media are done all the same: a
// withheld alternative stays covered. Music that cannot be opened is reported once; afterwards
// the tasks run in silence.
TEST_F(MissingMedia, CreationReportsAndStillPlacesTheCoversAndThePageArea) {
  folder.Remove("midia/fundob.jpg");
  folder.Remove("midia/musica.mid");
  MakeWindows();
  EXPECT_EQ(errors.texts,
            (QStringList{"Cannot open file " + testing::ShownPath(folder.Path("midia/fundob.jpg")) + ".",
                         "Cannot open file " + testing::ShownPath(folder.Path("midia/musica.mid")) + "."}));
  const runner::Tbook& b = mainform->controls();
  EXPECT_FALSE(b.choices[0]->Picture().isNull());
  EXPECT_TRUE(b.fundoa->Picture().isNull());  // after the failing one
  EXPECT_EQ(b.covers[0]->pos(), QPoint(104, 280));
  EXPECT_EQ(b.book->pos(), runner::PageAreaOrigin(mainform->size()));
  EXPECT_FALSE(mainform->mplayer().IsOpen());
  errors.texts.clear();
  mainform->StartMusic();
  mainform->StopMusic();
  EXPECT_TRUE(errors.texts.isEmpty());
}

#ifndef _WIN32
// A run folder shared with others, where another user's links hold the names of media files: one
// leads nowhere, one to a picture of that user's choice, one to a sound. None is read: the
// program's own file of each name is, and the experimenter is told which. The user's own link is
// followed. Another user's link is made as root (lchown to a user number no account has).
class OtherUsersMedia : public RunnerWindows {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) {
      GTEST_SKIP() << "not run: another user's link is made by giving it to another user "
                      "(lchown), which needs root";
    }
    folder.Write("escolhido.jpg", testing::ReadBytes(folder.Path("midia/certoA.jpg")));
    const std::pair<const char*, const char*> links[] = {
        {"midia/fundoa.jpg", "nenhum.jpg"},
        {"midia/fundob.jpg", "escolhido.jpg"},
        {"midia/certoa.wav", "nenhum.wav"},
        {"midia/fimsessao.jpg", "escolhido.jpg"},  // the user's own
    };
    uid_t other = 61000;
    while (::getpwuid(other) != nullptr || ::getgrgid(other) != nullptr) ++other;
    for (const auto& [name, target] : links) {
      folder.Remove(name);
      std::filesystem::create_symlink(folder.Path(target), folder.Path(name));
      if (std::string_view(name) != "midia/fimsessao.jpg") {
        ASSERT_EQ(::lchown(folder.Path(name).c_str(), other, other), 0) << name;
      }
    }
    programFolder = own.basedir();
    Create();
  }

  // The picture of a file of the program's own media.
  QImage Own(std::string_view relpath) const { return LoadPictureFile(own.Path(relpath)); }

  testing::ProgramFolder own;  // the program's own folder, with the default media
};

TEST_F(OtherUsersMedia, AreNotReadTheProgramsOwnFilesAreAndTheExperimenterIsTold) {
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
  EXPECT_TRUE(warnings.texts.isEmpty()) << "told before the program asked";
  const runner::Tbook& b = mainform->controls();
  EXPECT_TRUE(b.choices[0]->Picture() == Own("midia/fundoa.jpg")) << "fundoba";
  EXPECT_TRUE(b.choices[1]->Picture() == Own("midia/fundob.jpg")) << "fundobb";
  EXPECT_TRUE(b.fundoa->Picture() == Own("midia/fundoa.jpg")) << "fundoa";
  EXPECT_TRUE(b.fimpic->Picture() == LoadPictureFile(folder.Path("escolhido.jpg"))) << "fimpic";
  mainform->SetTaskBackground(media::kBackgroundB);
  EXPECT_TRUE(b.fundoa->Picture() == Own("midia/fundob.jpg")) << "fundoa after choosing B";
  mainform->PlaySound(media::kRightSound);
  EXPECT_EQ(mainform->sounds().Sounding(), Tsounds::Tsounding::file) << "not the beep in its place";

  mainform->WarnOfReplacedMedia(config.get());
  QStringList told;
  for (const char* name : {"certoa.wav", "fundoa.jpg", "fundob.jpg"}) {
    told.append(QString::fromStdString(
        "O arquivo de m\xC3\xAD" "dia " + folder.Path(std::string("midia/") + name) +
        " \xC3\xA9 um link simb\xC3\xB3lico que pertence a outro usu\xC3\xA1rio e n\xC3\xA3o "
        "\xC3\xA9 lido: em seu lugar \xC3\xA9 usado " +
        own.Path(std::string("midia/") + name) + "."));
  }
  EXPECT_EQ(warnings.texts, QStringList{told.join('\n')});
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
}
#endif

// Without an audio output the creation shows nothing: the program tells it once it has started,
// after the recovery, in one warning that says the sessions go on without sound and why; the
// tasks then run in silence without a word.
TEST_F(MissingMedia, NoAudioOutputIsToldOnceWhenTheProgramHasStarted) {
  testing::Tnosounddevice noDevice("nenhum");
  config = std::make_unique<runner::Tconfig>(random, clock, folder.basedir());
  mainform = std::make_unique<runner::Tmainform>(config->protocol(), config->registro, random,
                                                 clock, folder.basedir(), testing::kNeverElapse);
  EXPECT_FALSE(mainform->mplayer().IsOpen());
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
  EXPECT_TRUE(warnings.texts.isEmpty());
  mainform->ReportMusicFailure();
  EXPECT_EQ(warnings.texts,
            QStringList{QString::fromUtf8(
                "Não há saída de som neste computador: as sessões seguem sem som, sem a música e "
                "sem os sons. Motivo informado pelo sistema: Audio target 'nenhum' not available")});
  mainform->ReportMusicFailure();
  mainform->StartMusic();
  mainform->StopMusic();
  mainform->PlaySound("midia/certoa.wav");
  EXPECT_EQ(warnings.texts.size(), 1);
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
}

}  // namespace
}  // namespace vantiro
