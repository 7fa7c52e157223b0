// Figures of the protocol editor's window with large protocols, on Qt's offscreen platform:
// - loading protocols of ordinary lines (10,000 and 100,000 blocks; 50 MB and 100 MB) and files of
//   one line without a break (1 MB, 10 MB, 100 MB): the time from the click on "Carregar
//   protocolo..." until the box shows the file, the longest the event loop went without handling
//   an event meanwhile, and the memory (resident after, and the highest resident during the load);
// - one "ADICIONAR" click and single keystrokes with 100,000 blocks in the box (label update and
//   repaint included), and keystrokes in the middle and at the end of a 100 MB line.
// The event loop is watched by a precise 1 ms timer: its longest gap, less the 1 ms period, is the
// longest stall. On a loaded machine that gap also holds the time the scheduler gave to other
// programs, so the event thread's own work between two ticks (its CPU time) is given beside it.
// Figures vary with the machine's load (the load average is printed first); run it on a quiet
// machine.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../support/thread_cpu.h"
#include "form1.h"
#include "scripted_file_dialog.h"

namespace {

using vantiro::bench::ThreadCpuMs;

using vantiro::editor::TForm1;
using vantiro::testing::ScriptedFileDialog;

constexpr double kMiB = 1024.0 * 1024.0;

std::string Blocks(int blocks) {
  std::string text;
  for (int n = 1; n <= blocks; ++n) {
    text +=
        "---tentativa " + std::to_string(n) + "\r\nsim\r\nnao\r\n5\r\n10\r\n8\r\nnao\r\nnao\r\n";
  }
  return text;
}

// Blocks as the editor writes them, repeated up to about bytes.
std::string BlocksOfSize(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 64);
  for (int n = 1; text.size() < bytes; ++n) {
    text +=
        "---tentativa " + std::to_string(n) + "\r\nsim\r\nnao\r\n5\r\n10\r\n8\r\nnao\r\nnao\r\n";
  }
  return text;
}

// One line of words without any break.
std::string OneLine(std::size_t bytes) {
  std::string text;
  text.reserve(bytes);
  static const std::string kWords = "sim nao 5 10 palavra ";
  while (text.size() < bytes) text += kWords;
  text.resize(bytes);
  return text;
}

QString Write(const QTemporaryDir& folder, const QString& name, const std::string& text) {
  const QString path = folder.filePath(name);
  std::ofstream(path.toStdString(), std::ios::binary) << text;
  return path;
}

// Resident memory now and at its highest since the last ResetPeak, in MiB.
std::pair<double, double> ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  double now = 0;
  double peak = 0;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) now = std::stod(line.substr(6)) / 1024.0;
    if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024.0;
  }
  return {now, peak};
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Milliseconds that action takes, with the events it posts (repaints included) handled.
template <typename Action>
double TimeMs(Action action) {
  QElapsedTimer timer;
  timer.start();
  action();
  QApplication::processEvents();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Spread {
  double mean;
  double max;
};
Spread Summarise(const std::vector<double>& ms) {
  double sum = 0;
  for (const double m : ms) sum += m;
  return {sum / static_cast<double>(ms.size()), *std::max_element(ms.begin(), ms.end())};
}
template <typename Action>
Spread Repeat(int times, Action action) {
  std::vector<double> ms;
  for (int i = 0; i < times; ++i) ms.push_back(TimeMs(action));
  return Summarise(ms);
}

void Report(const char* what, double value, const char* unit, double target) {
  std::printf("%-62s %10.2f %s   (target < %g %s: %s)\n", what, value, unit, target, unit,
              value < target ? "met" : "NOT MET");
}

// The longest gap between the events of a precise 1 ms timer while it runs, less the period, and
// the most CPU time the thread used between two of its events.
class StallWatch {
 public:
  StallWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
      const double cpu = ThreadCpuMs();
      longest_ = std::max(longest_, now - last_);
      busiest_ = std::max(busiest_, cpu - lastCpu_);
      last_ = now;
      lastCpu_ = cpu;
    });
  }
  void Start() {
    longest_ = busiest_ = 0;
    clock_.start();
    last_ = 0;
    lastCpu_ = ThreadCpuMs();
    timer_.start(1);
  }
  // The longest stall and the event thread's most work between two ticks, in ms.
  std::pair<double, double> Stop() {
    timer_.stop();
    return {std::max(0.0, longest_ - 1.0), busiest_};
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  double last_ = 0;
  double lastCpu_ = 0;
  double longest_ = 0;
  double busiest_ = 0;
};

struct LoadFigures {
  double ms;
  double stallMs;
  double workMs;
  double residentMiB;
  double peakMiB;
};

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<char*> args(argv, argv + argc);
  char platform[] = "-platform";
  char offscreen[] = "offscreen";
  args.insert(args.begin() + 1, {platform, offscreen});
  int count = static_cast<int>(args.size());
  QApplication application(count, args.data());

  QTemporaryDir folder;
  auto openDialog = std::make_unique<ScriptedFileDialog>();
  ScriptedFileDialog* open = openDialog.get();
  TForm1 form(std::move(openDialog), std::make_unique<ScriptedFileDialog>());
  form.show();
  QApplication::processEvents();
  StallWatch watch;

  // Loads path through the window's button and waits until the box shows it.
  auto load = [&](const QString& path) {
    QApplication::processEvents();
    ResetPeak();
    open->Answer(path);
    watch.Start();
    QElapsedTimer timer;
    timer.start();
    form.Button3->click();
    // Waits as the program's event loop does, asleep until an event comes (processEvents with a
    // time limit never sleeps: the event thread would spin).
    while (form.Loading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    form.protmemo->repaint();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const auto [stall, work] = watch.Stop();
    const auto [resident, peak] = ResidentMiB();
    return LoadFigures{ms, stall, work, resident, peak};
  };
  auto loadFile = [&](const char* name, const QString& path, double fileMiB, double loadTarget) {
    const double before = ResidentMiB().first;
    const LoadFigures f = load(path);
    char what[200];
    std::snprintf(what, sizeof what, "load %s: time to shown", name);
    Report(what, f.ms, "ms", loadTarget);
    std::snprintf(what, sizeof what, "load %s: longest event-loop stall", name);
    Report(what, f.stallMs, "ms", 5);
    std::snprintf(what, sizeof what, "load %s: most event-thread CPU between two ticks", name);
    Report(what, f.workMs, "ms", 5);
    std::printf(
        "   resident %.1f MiB after (%.1f before), highest during the load %.1f MiB"
        " = %.2f x the file over what was resident before\n",
        f.residentMiB, before, f.peakMiB, (f.peakMiB - before) / fileMiB);
    return f;
  };

  double load1 = 0;
  std::ifstream("/proc/loadavg") >> load1;
  std::printf("load average over the last minute: %.2f\n", load1);
  const double empty = ResidentMiB().first;
  std::printf("resident memory before any load: %.1f MiB\n\n", empty);
  const Spread emptyKey = Repeat(50, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  form.protmemo->Clear();

  std::printf("Files of one line without a break:\n");
  for (const std::size_t mib : {1, 10, 100}) {
    const std::string text = OneLine(mib * 1024 * 1024);
    const QString path = Write(folder, QStringLiteral("line%1.txt").arg(mib), text);
    const std::string name = std::to_string(mib) + " MiB, one line";
    loadFile(name.c_str(), path, static_cast<double>(mib), 2000);
    QFile::remove(path);
  }
  // Editing the 100 MiB line: in its middle and at its end.
  form.protmemo->setFocus();
  form.protmemo->SetCaret(form.protmemo->store().Buffer().Size() / 2);
  const Spread midLine = Repeat(20, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  Report("keystroke in the middle of the 100 MiB line, slowest of 20", midLine.max, "ms", 100);
  form.protmemo->MoveCaretToEnd();
  const Spread endLine = Repeat(20, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  Report("keystroke at the end of the 100 MiB line, slowest of 20", endLine.max, "ms", 5);
  const Spread pageDown = Repeat(20, [&] { QTest::keyClick(form.protmemo, Qt::Key_PageUp); });
  Report("PageUp in the 100 MiB line, slowest of 20", pageDown.max, "ms", 5);
  form.protmemo->Clear();

  std::printf("\nProtocols of ordinary lines (8-line blocks as the editor writes them):\n");
  for (const std::size_t mib : {50, 100}) {
    const std::string text = BlocksOfSize(mib * 1024 * 1024);
    const QString path = Write(folder, QStringLiteral("blocks%1.txt").arg(mib), text);
    const std::string name = std::to_string(mib) + " MiB of blocks";
    const LoadFigures f = loadFile(name.c_str(), path, static_cast<double>(mib), 2000);
    (void)f;
    std::printf("   count label after the load: %s\n", qPrintable(form.numerot->text()));
    QFile::remove(path);
  }
  form.protmemo->Clear();

  std::printf("\n100,000 blocks in the box:\n");
  const QString small = Write(folder, QStringLiteral("p10000.txt"), Blocks(10'000));
  const QString large = Write(folder, QStringLiteral("p100000.txt"), Blocks(100'000));
  Report("load 10,000 blocks", load(small).ms, "ms", 500);
  Report("load 100,000 blocks (800,000 lines)", load(large).ms, "ms", 5000);
  std::printf("   count label after the load: %s\n", qPrintable(form.numerot->text()));

  const Spread add = Repeat(20, [&] { form.Button1->click(); });
  Report("\"ADICIONAR\" with 100,000 blocks, mean of 20", add.mean, "ms", 10);
  Report("\"ADICIONAR\" with 100,000 blocks, slowest of 20", add.max, "ms", 10);
  std::printf("   count label after the clicks: %s\n", qPrintable(form.numerot->text()));

  form.protmemo->setFocus();
  form.protmemo->MoveCaretToEnd();
  const Spread keyEnd = Repeat(50, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  Report("keystroke at the end, 100,000 blocks, mean of 50", keyEnd.mean, "ms", 5);
  Report("keystroke at the end, 100,000 blocks, slowest of 50", keyEnd.max, "ms", 5);

  // A value changed by hand in the middle: "nao" retyped as "sim", in ten blocks.
  std::vector<double> retype;
  for (int block = 0; block < 10; ++block) {
    form.protmemo->SetCaret(form.protmemo->store().Buffer().SegmentEnd(8 * (50'000 + block) + 2));
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_S,
                              Qt::Key_I, Qt::Key_M}) {
      retype.push_back(TimeMs([&] { QTest::keyClick(form.protmemo, key); }));
    }
  }
  const Spread value = Summarise(retype);
  Report("keystroke retyping a value in the middle, mean of 60", value.mean, "ms", 5);
  Report("keystroke retyping a value in the middle, slowest of 60", value.max, "ms", 5);

  form.protmemo->SetCaret(0);
  const Spread keyStart = Repeat(8, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  Report("keystroke at the start, 100,000 blocks, slowest of 8", keyStart.max, "ms", 5);
  const Spread enter = Repeat(20, [&] { QTest::keyClick(form.protmemo, Qt::Key_Return); });
  Report("Enter at the start, 100,000 blocks, slowest of 20", enter.max, "ms", 5);
  std::printf("   count label after the edits: %s\n", qPrintable(form.numerot->text()));
  std::printf("   keystroke in the empty box for comparison: mean %.2f ms, slowest %.2f ms\n",
              emptyKey.mean, emptyKey.max);

  // The first line typed at until it wraps, and deleted again.
  load(small);
  load(large);
  form.protmemo->setFocus();
  form.protmemo->SetCaret(0);
  const Spread wrap = Repeat(40, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  Report("keystrokes at the start until the first line wraps, slowest", wrap.max, "ms", 5);
  const Spread unwrap = Repeat(40, [&] { QTest::keyClick(form.protmemo, Qt::Key_Delete); });
  Report("deleting them again, slowest", unwrap.max, "ms", 5);
  Report("resident memory at the end", ResidentMiB().first, "MB", 500);
  return 0;
}
