// Figures of the protocol editor's window with large protocols: loading into the box, one
// "ADICIONAR" click and one keystroke with 100,000 blocks in the box (label update and repaint
// included), and the resident memory. Runs on Qt's offscreen platform.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "form1.h"
#include "scripted_file_dialog.h"

namespace {

using vantiro::editor::TForm1;
using vantiro::testing::ScriptedFileDialog;

// A protocol of blocks blocks, as the editor writes it.
QString WriteProtocol(const QTemporaryDir& folder, int blocks) {
  const QString path = folder.filePath(QStringLiteral("p%1.txt").arg(blocks));
  std::string text;
  for (int n = 1; n <= blocks; ++n) {
    text += "---tentativa " + std::to_string(n) + "\r\nsim\r\nnao\r\n5\r\n10\r\n8\r\nnao\r\nnao\r\n";
  }
  std::ofstream(path.toStdString(), std::ios::binary) << text;
  return path;
}

// Resident memory now and at its highest, in MB, from /proc/self/status.
std::pair<double, double> ResidentMb() {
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
  std::printf("%-58s %10.2f %s   (target < %g %s: %s)\n", what, value, unit, target, unit,
              value < target ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<char*> args(argv, argv + argc);
  char platform[] = "-platform";
  char offscreen[] = "offscreen";
  args.insert(args.begin() + 1, {platform, offscreen});
  int count = static_cast<int>(args.size());
  QApplication application(count, args.data());

  QTemporaryDir folder;
  const QString small = WriteProtocol(folder, 10'000);
  const QString large = WriteProtocol(folder, 100'000);

  auto openDialog = std::make_unique<ScriptedFileDialog>();
  ScriptedFileDialog* open = openDialog.get();
  TForm1 form(std::move(openDialog), std::make_unique<ScriptedFileDialog>());
  form.show();
  QApplication::processEvents();
  const double before = ResidentMb().first;

  const Spread emptyKey = Repeat(50, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  form.protmemo->clear();

  auto load = [&](const QString& path) {
    open->Answer(path);
    return TimeMs([&] { form.Button3->click(); });
  };
  Report("load 10,000 blocks", load(small), "ms", 500);
  Report("load 100,000 blocks (800,000 lines)", load(large), "ms", 5000);
  std::printf("   count label after the load: %s\n", qPrintable(form.numerot->text()));
  const auto [resident, peak] = ResidentMb();
  Report("resident memory with 100,000 blocks", resident, "MB", 500);
  Report("highest resident memory so far", peak, "MB", 500);
  std::printf("   (resident memory before any load: %.1f MB)\n", before);

  const Spread add = Repeat(20, [&] { form.Button1->click(); });
  Report("\"ADICIONAR\" with 100,000 blocks, mean of 20", add.mean, "ms", 10);
  Report("\"ADICIONAR\" with 100,000 blocks, slowest of 20", add.max, "ms", 10);
  std::printf("   count label after the clicks: %s\n", qPrintable(form.numerot->text()));

  form.protmemo->setFocus();
  form.protmemo->moveCursor(QTextCursor::End);
  const Spread keyEnd = Repeat(50, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  Report("keystroke at the end, 100,000 blocks, mean of 50", keyEnd.mean, "ms", 5);
  Report("keystroke at the end, 100,000 blocks, slowest of 50", keyEnd.max, "ms", 5);

  // A value changed by hand in the middle: "nao" retyped as "sim", in ten blocks.
  std::vector<double> retype;
  for (int block = 0; block < 10; ++block) {
    QTextCursor line(form.protmemo->document()->findBlockByNumber(8 * (50'000 + block) + 2));
    line.movePosition(QTextCursor::EndOfBlock);
    form.protmemo->setTextCursor(line);
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_S,
                              Qt::Key_I, Qt::Key_M}) {
      retype.push_back(TimeMs([&] { QTest::keyClick(form.protmemo, key); }));
    }
  }
  const Spread value = Summarise(retype);
  Report("keystroke retyping a value in the middle, mean of 60", value.mean, "ms", 5);
  Report("keystroke retyping a value in the middle, slowest of 60", value.max, "ms", 5);

  form.protmemo->moveCursor(QTextCursor::Start);
  const Spread keyStart = Repeat(8, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  Report("keystroke at the start, 100,000 blocks, slowest of 8", keyStart.max, "ms", 5);
  const Spread enter = Repeat(20, [&] { QTest::keyClick(form.protmemo, Qt::Key_Return); });
  Report("Enter at the start, 100,000 blocks, slowest of 20", enter.max, "ms", 5);
  std::printf("   count label after the edits: %s\n", qPrintable(form.numerot->text()));
  std::printf("   keystroke in the empty box for comparison: mean %.2f ms, slowest %.2f ms\n",
              emptyKey.mean, emptyKey.max);

  // Qt's own plain-text layout keeps the width of its widest line and, when that line narrows
  // (here the first line, typed at until it wraps), measures every line of the text anew, making a
  // layout for each the first time. The box's layout keeps no widest line; this is the case that
  // shows it. A fresh load puts the line that Qt would hold for the widest at the top.
  load(small);
  load(large);
  form.protmemo->setFocus();
  form.protmemo->moveCursor(QTextCursor::Start);
  const Spread wrap = Repeat(40, [&] { QTest::keyClick(form.protmemo, Qt::Key_A); });
  Report("keystrokes at the start until the first line wraps, slowest", wrap.max, "ms", 5);
  Report("keystrokes at the start until the first line wraps, mean of 40", wrap.mean, "ms", 5);
  const Spread unwrap = Repeat(40, [&] { QTest::keyClick(form.protmemo, Qt::Key_Delete); });
  Report("deleting them again, slowest", unwrap.max, "ms", 5);
  Report("resident memory after those", ResidentMb().first, "MB", 500);
  Report("highest resident memory of the run", ResidentMb().second, "MB", 500);
  return 0;
}
