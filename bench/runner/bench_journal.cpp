// What the session record's journal costs tobrin's event thread, on this machine's disk:
//
// 1. One appended line: each AddLine timed alone (median, 99th percentile, maximum), for plain
//    lines and for the lines that end a step (an answer, with the durability it asks for), with
//    the journal's durability on its worker thread (as tobrin runs it), done on the appending
//    thread instead (to show what the worker saves), and with no journal at all.
// 2. Timer lateness with the journal on and off: the sequencer timer (1000 ms) and the motion
//    timer (50 ms) on one event loop, each sequencer event appending a trial's six lines and
//    ending a step, as the busiest moment of a trial does.
// 3. A 1,000-trial session journaled: the time on the appending thread, the time until the last
//    step is durable, the syncs made, the bytes, and the close (record saved, journal removed).
//
// The journals are written in a folder beside this program, on the disk the build is on.
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "random/random.h"
#include "record/record_lines.h"
#include "record/session_header.h"
#include "record/session_record.h"
#include "screen_timing/precise_timer.h"
#include "session_files/file_layer.h"
#include "session_files/line_journal.h"
#include "session_files/session_files.h"
#include "session_files/session_save.h"
#include "../support/figures.h"

namespace {

using vantiro::bench::Percentile;

namespace fs = std::filesystem;
namespace rl = vantiro::recordlines;
using Clock = std::chrono::steady_clock;
using Us = std::chrono::duration<double, std::micro>;
using Ms = std::chrono::duration<double, std::milli>;
using Durability = vantiro::LineJournal::Durability;

double Max(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The system's files, with the syncs counted.
class CountedFiles final : public vantiro::FileLayer {
 public:
  std::atomic<int> syncs{0};
  vantiro::FileLayer& real = vantiro::SystemFiles();

  int CreateNew(const std::string& p, int* fd) override { return real.CreateNew(p, fd); }
  int OpenForReading(const std::string& p, int* fd) override { return real.OpenForReading(p, fd); }
  int Describe(int fd, vantiro::FileFacts* f) override { return real.Describe(fd, f); }
  int TryLock(int fd) override { return real.TryLock(fd); }
  bool StillNamed(int fd, const std::string& p) override { return real.StillNamed(fd, p); }
  int Write(int fd, std::string_view b, std::size_t* written) override {
    return real.Write(fd, b, written);
  }
  int DataSync(int fd) override {
    ++syncs;
    return real.DataSync(fd);
  }
  int ReadAll(int fd, std::string* b) override { return real.ReadAll(fd, b); }
  void Close(int fd) override { real.Close(fd); }
  int Unlink(const std::string& p) override { return real.Unlink(p); }
  int SyncFolder(const std::string& f) override { return real.SyncFolder(f); }
  int ListFolder(const std::string& f, std::vector<std::string>* n) override {
    return real.ListFolder(f, n);
  }
  int WriteNewFile(const std::string& p, std::string_view b, bool* writing,
                   std::uint32_t access) override {
    return real.WriteNewFile(p, b, writing, access);
  }
  std::string RunPart() override { return real.RunPart(); }
};

// A program folder with an empty "registro/", removed at the end.
struct Folder {
  Folder() {
    const fs::path here = QCoreApplication::applicationDirPath().toStdString();
    base = (here / ("journal_bench_" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(base + "registro");
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(base, ignored);
  }
  std::string base;
};

// A record, journaled as asked (or not), with its session header.
struct Journaled {
  Journaled(const Folder& folder, CountedFiles& files, std::optional<Durability> durability,
            const std::string& run) {
    if (durability) {
      int error = 0;
      journal = vantiro::OpenRecordJournal(files, folder.base, "Bench", run, record, *durability,
                                           &error);
      if (!journal) std::printf("the journal could not be created: error %d\n", error);
    }
    vantiro::AppendSessionHeader(record, {"Bench", "9", "E", {"16/12/2026", "10:00:00", "2026-12-16T10:00:00"},
                                          "bench.txt", "instrucoes.jpg", true});
  }
  ~Journaled() { record.SetListener(nullptr); }
  vantiro::Tsessionrecord record;
  std::unique_ptr<vantiro::LineJournal> journal;
};

// Appends one trial's lines; the answer ends a step. Gives the time of each plain line and of
// the line that ends the step (with the step's end).
void AppendTrial(vantiro::Tsessionrecord& record, int trialno, std::vector<double>* plain,
                 std::vector<double>* stepEnds) {
  const std::string lines[5] = {rl::Separator(), rl::Trial(trialno), rl::Choice(1 + trialno % 2),
                                rl::Delay(10), rl::Sum(9)};
  for (const std::string& line : lines) {
    const auto t0 = Clock::now();
    record.AddLine(line);
    const auto t1 = Clock::now();
    if (plain) plain->push_back(Us(t1 - t0).count());
  }
  const std::string answer = rl::Answer(4, 5, true);
  const auto t0 = Clock::now();
  record.AddLine(answer);
  record.CompleteStep();
  const auto t1 = Clock::now();
  if (stepEnds) stepEnds->push_back(Us(t1 - t0).count());
}

void AppendCost(const Folder& folder, CountedFiles& files) {
  std::printf("\n1. one appended line on the event thread (microseconds), 2,000 trials each\n");
  std::printf("%-34s %10s %10s %10s   %-10s %10s %10s\n", "journal", "line med", "line p99",
              "line max", "", "step med", "step p99");
  struct Mode {
    const char* name;
    std::optional<Durability> durability;
  };
  const Mode modes[] = {{"none", std::nullopt},
                        {"on, durability on a worker", Durability::kOnWorker},
                        {"on, durability on this thread", Durability::kOnCaller}};
  int run = 0;
  for (const Mode& mode : modes) {
    Journaled session(folder, files, mode.durability, "append-" + std::to_string(++run));
    std::vector<double> plain;
    std::vector<double> stepEnds;
    for (int trial = 1; trial <= 2000; ++trial) {
      AppendTrial(session.record, trial, &plain, &stepEnds);
      // Trials are seconds apart in a session: the worker is given the time to keep up.
      if (mode.durability == Durability::kOnWorker && trial % 50 == 0) session.journal->WaitDurable();
    }
    std::printf("%-34s %10.2f %10.2f %10.2f   %-10s %10.2f %10.2f (max %.2f)\n", mode.name,
                Percentile(plain, 0.5), Percentile(plain, 0.99), Max(plain), "",
                Percentile(stepEnds, 0.5), Percentile(stepEnds, 0.99), Max(stepEnds));
  }
}

struct Series {
  std::vector<double> lateMs;
};

// The two timers for seconds, each sequencer event appending a trial to the record.
void Timers(vantiro::Tsessionrecord& record, int seconds, Series& tick, Series& motion) {
  QEventLoop loop;
  int trial = 0;
  std::unique_ptr<vantiro::Tprecisetimer> slow;
  std::unique_ptr<vantiro::Tprecisetimer> fast;
  slow = std::make_unique<vantiro::Tprecisetimer>(std::chrono::milliseconds(1000), [&] {
    tick.lateMs.push_back(Ms(Clock::now() - slow->EventDeadline()).count());
    AppendTrial(record, ++trial, nullptr, nullptr);
    if (trial == seconds) {
      slow->SwitchOff();
      fast->SwitchOff();
      loop.quit();
    }
  });
  fast = std::make_unique<vantiro::Tprecisetimer>(std::chrono::milliseconds(50), [&] {
    motion.lateMs.push_back(Ms(Clock::now() - fast->EventDeadline()).count());
  });
  slow->SwitchOn();
  fast->SwitchOn();
  loop.exec();
}

void TimerLateness(const Folder& folder, CountedFiles& files, int seconds) {
  std::printf("\n2. timer lateness (ms), %d s each; every 1000-ms event appends a trial\n",
              seconds);
  std::printf("%-34s %-14s %8s %10s %10s %10s\n", "journal", "timer", "events", "median",
              "p99", "max");
  struct Mode {
    const char* name;
    std::optional<Durability> durability;
  };
  const Mode modes[] = {{"off", std::nullopt}, {"on (worker)", Durability::kOnWorker}};
  int run = 0;
  for (const Mode& mode : modes) {
    Journaled session(folder, files, mode.durability, "timers-" + std::to_string(++run));
    Series tick;
    Series motion;
    Timers(session.record, seconds, tick, motion);
    for (const auto& [name, series] : {std::pair{"1000 ms", &tick}, std::pair{"50 ms", &motion}}) {
      std::printf("%-34s %-14s %8zu %10.3f %10.3f %10.3f\n", mode.name, name,
                  series->lateMs.size(), Percentile(series->lateMs, 0.5),
                  Percentile(series->lateMs, 0.99), Max(series->lateMs));
    }
  }
}

void ThousandTrials(const Folder& folder, CountedFiles& files) {
  std::printf("\n3. a 1,000-trial session journaled (condition summaries every 100 trials)\n");
  files.syncs = 0;
  const auto t0 = Clock::now();
  Journaled session(folder, files, Durability::kOnWorker, "thousand");
  for (int trial = 1; trial <= 1000; ++trial) {
    AppendTrial(session.record, trial, nullptr, nullptr);
    if (trial % 100 == 0 && trial < 1000) {
      for (const std::string& line : rl::ConditionSummary(50, 50)) session.record.AddLine(line);
      session.record.CompleteStep();
    }
  }
  for (const std::string& line : rl::SessionEnd("11:00:00")) session.record.AddLine(line);
  session.record.CompleteStep();
  const auto appended = Clock::now();
  session.journal->WaitDurable();
  const auto durable = Clock::now();
  std::ifstream in(session.journal->path(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const bool same = bytes == session.record.Bytes();
  vantiro::SeededRandom random(1);
  const auto c0 = Clock::now();
  vantiro::SaveRecord(session.record, "Bench", folder.base, random);
  session.record.SetListener(nullptr);
  session.journal->Remove();
  const auto closed = Clock::now();
  std::printf("lines %lld, bytes %zu, journal equal to the record: %s\n",
              static_cast<long long>(session.record.LineCount()), bytes.size(),
              same ? "yes" : "NO");
  std::printf("appending thread, whole session:  %10.3f ms\n", Ms(appended - t0).count());
  std::printf("until the last step is durable:   %10.3f ms (%d data syncs for %d steps)\n",
              Ms(durable - t0).count(), files.syncs.load(), 1 + 1000 + 9 + 1);
  std::printf("close (record saved, journal gone): %8.3f ms\n", Ms(closed - c0).count());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vantiro::bench::PrintLoadAverage();
  Folder folder;
  CountedFiles files;
  AppendCost(folder, files);
  TimerLateness(folder, files, 20);
  ThousandTrials(folder, files);
  return 0;
}
