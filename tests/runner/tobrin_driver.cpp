#include "tobrin_driver.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "wait_until.h"

namespace vantiro::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Ms = std::chrono::duration<double, std::milli>;

// The setup window's controls, in its client coordinates (no window manager frames it on the
// test display): the middle of each, inside its group box.
constexpr int kNomeX = 16 + 16 + 92, kNomeY = 80 + 40 + 11;
constexpr int kIdadeX = 16 + 216 + 52, kIdadeY = 80 + 40 + 11;
constexpr int kExperimentadorX = 16 + 16 + 152, kExperimentadorY = 80 + 88 + 11;
constexpr int kProtocolOpenX = 16 + 16 + 152, kProtocolOpenY = 216 + 144 + 12;
constexpr int kInstructionsOpenX = 16 + 16 + 152, kInstructionsOpenY = 408 + 32 + 12;
constexpr int kStartX = 16 + 168, kStartY = 520 + 12;
constexpr int kTitlePanelX = 16 + 8, kTitlePanelY = 8 + 8;
// Near the page's bottom-left corner: white on the waiting and blank pages, the task's
// background during a task.
constexpr TobrinDriver::Spot kProbe{4, 556};
// The middle of numbers 1 and 2 where every task starts them.
constexpr TobrinDriver::Spot kNumber1{344 + 51, 96 + 51};
constexpr TobrinDriver::Spot kNumber2{160 + 51, 208 + 51};
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr const char* kSetupWindow = "Vantiro 2.0";
// The last line of a session's header in the record.
constexpr const char* kHeaderEnd = "Marcardor de pontos";

}  // namespace

TobrinDriver::TobrinDriver(const fs::path& stagedApp, Tmonitors monitors) : x_(monitors) {
  copy_ = std::make_unique<TempFolder>();
  fs::copy(stagedApp, *copy_ / "app", fs::copy_options::recursive);
  command_ = *copy_ / "app" / "tobrin";
  workFolder_ = programFolder_ = *copy_ / "app";
  for (const auto& record : fs::directory_iterator(App("registro"))) fs::remove(record.path());
  client_ = std::make_unique<XClient>(x_.display());
}

TobrinDriver::TobrinDriver(const fs::path& command, const fs::path& workFolder,
                           const fs::path& programFolder)
    : command_(command), workFolder_(workFolder), programFolder_(programFolder) {
  client_ = std::make_unique<XClient>(x_.display());
}

TobrinDriver::~TobrinDriver() { client_.reset(); }

fs::path TobrinDriver::App(const std::string& relpath) const { return programFolder_ / relpath; }

void TobrinDriver::Write(const std::string& relpath, const std::string& bytes) const {
  std::ofstream out(App(relpath), std::ios::binary | std::ios::trunc);
  out << bytes;
}

int TobrinDriver::Start(const std::vector<std::string>& args) {
  client_->WatchMaps();
  recordFolder_ = programFolder_ / "registro";
  for (std::size_t k = 0; k + 1 < args.size(); ++k) {
    if (args[k] == "--pasta") recordFolder_ = fs::path(args[k + 1]) / "registro";
  }
  started_ = Clock::now();
  pid_ = x_.Start(command_, workFolder_, args);
  return pid_;
}

Ms TobrinDriver::WaitForSetupWindow() {
  setup_ = client_->WaitForMapped(kSetupWindow, std::chrono::seconds(20));
  if (setup_ == 0) return Ms(-1);
  return Ms(Clock::now() - started_);
}

Ms TobrinDriver::WaitForSetupPainted() {
  // No window manager: the client area stands where Qt put it.
  const std::optional<std::pair<int, int>> place = SetupWindowPlace();
  if (!place) return Ms(-1);
  const auto [left, top] = *place;
  if (!client_->WaitForPixelNot(left + kTitlePanelX, top + kTitlePanelY, kBlack,
                                std::chrono::seconds(20))) {
    return Ms(-1);
  }
  return Ms(Clock::now() - started_);
}

void TobrinDriver::ClickSetup(int x, int y) { x_.Click(setup_, x, y); }

void TobrinDriver::FillIn(const std::string& name, const std::string& age,
                          const std::string& experimenter) {
  ClickSetup(kNomeX, kNomeY);
  x_.Type(name);
  ClickSetup(kIdadeX, kIdadeY);
  x_.Type(age);
  ClickSetup(kExperimentadorX, kExperimentadorY);
  x_.Type(experimenter);
}

bool TobrinDriver::Visible(unsigned long window) {
  const auto shown = x_.Xdotool({"search", "--onlyvisible", "--name", "."});
  if (!shown) return true;
  std::istringstream ids(*shown);
  for (unsigned long id = 0; ids >> id;) {
    if (id == window) return true;
  }
  return false;
}

bool TobrinDriver::OpenThrough(int x, int y, const fs::path& file) {
  // A click that comes while a dialog that has just closed still holds the program is not
  // taken: when no dialog shows, the button is clicked again.
  unsigned long dialog = 0;
  for (int tries = 0; dialog == 0 && tries < 5; ++tries) {
    ClickSetup(x, y);
    dialog = x_.WaitForWindow(".", setup_, std::chrono::seconds(4));
  }
  if (dialog == 0) return false;
  // Keys typed before the dialog has the keyboard's focus would be lost.
  if (!WaitForFocus(dialog)) return false;
  x_.Key("ctrl+a");
  x_.Type(file.string());
  x_.Key("Return");
  return WaitUntil([&] { return !Visible(dialog); }, milliseconds(10000), milliseconds(20));
}

bool TobrinDriver::WaitForFocus(unsigned long window) {
  return WaitUntil(
      [&] {
        const auto focus = x_.Xdotool({"getwindowfocus"});
        return focus && std::strtoul(focus->c_str(), nullptr, 10) == window;
      },
      milliseconds(10000), milliseconds(20));
}

bool TobrinDriver::OpenProtocol(const fs::path& file) {
  return OpenThrough(kProtocolOpenX, kProtocolOpenY, file);
}

bool TobrinDriver::OpenInstructions(const fs::path& file) {
  return OpenThrough(kInstructionsOpenX, kInstructionsOpenY, file);
}

namespace {

// How many session headers a record or its journal holds.
int Headers(const std::string& lines) {
  int count = 0;
  for (std::size_t at = lines.find(kHeaderEnd); at != std::string::npos;
       at = lines.find(kHeaderEnd, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

bool TobrinDriver::StartSession() {
  const int headers = Headers(Journal());
  const int shown = PagesShown("inst");
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < deadline) {
    ClickSetup(kStartX, kStartY);
    // The button appends the header at once. A click that came while a dialog that had just
    // closed still held the program was not taken: it is made again. One that found a file not
    // yet read gives the warning to load both files, which is closed before it is made again.
    unsigned long warning = 0;
    const bool answered = WaitUntil(
        [&] {
          if (Headers(Journal()) > headers) return true;
          const auto found = x_.Xdotool({"search", "--onlyvisible", "--name", "^Aviso$"});
          if (found && !found->empty()) warning = std::strtoul(found->c_str(), nullptr, 10);
          return warning != 0;
        },
        milliseconds(2000), milliseconds(20));
    if (answered && warning == 0) return WaitForPage("inst", shown + 1, std::chrono::seconds(10));
    if (warning != 0) {
      client_->RequestClose(warning);
      if (!WaitUntil([&] { return !Visible(warning); }, milliseconds(10000), milliseconds(20))) {
        return false;
      }
    }
  }
  return false;
}

fs::path TobrinDriver::JournalFile(bool timing) const {
  fs::path found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(recordFolder_, error)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".parcial") continue;
    if ((path.stem().extension() == ".tempos") != timing) continue;
    if (!found.empty()) return {};
    found = path;
  }
  return found;
}

std::string TobrinDriver::Journal() const {
  const fs::path journal = JournalFile(false);
  return journal.empty() ? std::string() : ReadBytes(journal);
}

bool TobrinDriver::WaitForJournal(const std::string& text, milliseconds limit) const {
  return WaitUntil([&] { return Journal().find(text) != std::string::npos; }, limit,
                   milliseconds(20));
}

std::vector<std::string> TobrinDriver::PagesInOrder() const {
  const fs::path journal = JournalFile(true);
  if (journal.empty()) return {};
  // Rows "sessao,tentativa,pagina,t_ms,fonte,NAME" followed by CR LF; a page's name holds no
  // comma or quote, so the row is its six fields as they stand.
  std::istringstream rows(ReadBytes(journal));
  std::vector<std::string> pages;
  for (std::string row; std::getline(rows, row);) {
    if (row.empty() || row.back() != '\r') continue;  // a row still being written
    row.pop_back();
    std::vector<std::string> fields;
    std::istringstream line(row);
    for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
    if (!row.empty() && row.back() == ',') fields.emplace_back();
    if (fields.size() == 6 && fields[2] == "pagina") pages.push_back(fields[5]);
  }
  return pages;
}

int TobrinDriver::PagesShown(const std::string& page) const {
  const std::vector<std::string> pages = PagesInOrder();
  return static_cast<int>(std::count(pages.begin(), pages.end(), page));
}

bool TobrinDriver::WaitForPage(const std::string& page, int count, milliseconds limit) const {
  return WaitUntil([&] { return PagesShown(page) >= count; }, limit, milliseconds(10));
}

void TobrinDriver::SetParticipantMonitor(int left, int top, int width, int height) {
  monitorLeft_ = left;
  monitorTop_ = top;
  monitorWidth_ = width;
  monitorHeight_ = height;
}

int TobrinDriver::PageLeft() const {
  return monitorLeft_ + ((monitorWidth_ > 0 ? monitorWidth_ : client_->Width()) - 784) / 2;
}

int TobrinDriver::PageTop() const {
  return monitorTop_ + ((monitorWidth_ > 0 ? monitorHeight_ : client_->Height()) - 561) / 2;
}

std::vector<std::string> TobrinDriver::ClickArgs(Spot spot) const {
  return {"mousemove", std::to_string(PageLeft() + spot.x), std::to_string(PageTop() + spot.y),
          "click", "1"};
}

std::optional<std::pair<int, int>> TobrinDriver::SetupWindowPlace() {
  const std::optional<std::string> shell =
      x_.Xdotool({"getwindowgeometry", "--shell", std::to_string(setup_)});
  if (!shell) return std::nullopt;
  const auto value = [&](const std::string& name) -> std::optional<int> {
    const std::size_t at = shell->find(name + "=");
    if (at == std::string::npos) return std::nullopt;
    return std::stoi(shell->substr(at + name.size() + 1));
  };
  const std::optional<int> x = value("X");
  const std::optional<int> y = value("Y");
  if (!x || !y) return std::nullopt;
  return std::make_pair(*x, *y);
}

std::optional<TobrinDriver::Place> TobrinDriver::WindowPlace(const std::string& nameRegex,
                                                             unsigned long* window) {
  const unsigned long found = x_.WaitForWindow(nameRegex);
  if (window != nullptr) *window = found;
  if (found == 0) return std::nullopt;
  const std::optional<std::string> shell =
      x_.Xdotool({"getwindowgeometry", "--shell", std::to_string(found)});
  if (!shell) return std::nullopt;
  Place place;
  std::istringstream lines(*shell);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t is = line.find('=');
    if (is == std::string::npos) continue;
    const std::string key = line.substr(0, is);
    const int value = std::atoi(line.c_str() + is + 1);
    if (key == "X") place.x = value;
    if (key == "Y") place.y = value;
    if (key == "WIDTH") place.width = value;
    if (key == "HEIGHT") place.height = value;
  }
  return place;
}

void TobrinDriver::ClickPage(Spot spot) { x_.Xdotool(ClickArgs(spot)); }

std::uint32_t TobrinDriver::PagePixel(Spot spot) {
  return client_->Pixel(PageLeft() + spot.x, PageTop() + spot.y);
}

bool TobrinDriver::WaitForTask(milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  const auto left = [&] { return std::chrono::duration_cast<milliseconds>(deadline - Clock::now()); };
  // First the white waiting page, then the task's background.
  return WaitUntil([&] { return PagePixel(kProbe) == kWhite; }, left()) &&
         WaitUntil([&] { return PagePixel(kProbe) != kWhite; }, left());
}

bool TobrinDriver::WaitForTaskEnd(milliseconds limit) {
  return WaitUntil([&] { return PagePixel(kProbe) == kWhite; }, limit);
}

void TobrinDriver::PickTwo() {
  // Both clicks in one run of xdotool: the numbers move on while a run starts, which takes long
  // on a busy machine.
  std::vector<std::string> args = ClickArgs(kNumber1);
  const std::vector<std::string> second = ClickArgs(kNumber2);
  args.insert(args.end(), second.begin(), second.end());
  x_.Xdotool(args);
}

void TobrinDriver::Kill() { x_.Kill(pid_); }

void TobrinDriver::Stop() { ::kill(pid_, SIGSTOP); }

bool TobrinDriver::DismissWarning(milliseconds limit) {
  const unsigned long box = x_.WaitForWindow("^Aviso", setup_,
      std::chrono::duration_cast<std::chrono::seconds>(limit));
  if (box == 0) return false;
  client_->RequestClose(box);
  // That box: the next warning may show at once in its place.
  return x_.WaitForWindowGone(box, "^Aviso",
                              std::chrono::duration_cast<std::chrono::seconds>(limit));
}

bool TobrinDriver::AnswerTask(milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  PickTwo();
  if (WaitForTaskEnd(milliseconds(500))) return true;
  // A grid over the page area, finer than a number's 102 pixels.
  while (Clock::now() < deadline) {
    for (int y = 60; y < 560; y += 90) {
      for (int x = 60; x < 784; x += 90) {
        ClickPage({x, y});
        if (PagePixel(kProbe) == kWhite) return true;
      }
    }
  }
  return WaitForTaskEnd(milliseconds(0));
}

bool TobrinDriver::FeedbackShowsRight() {
  // The page that followed the blank page after the last task page: the feedback with its star
  // ("correto") after a right answer; after a wrong one, whatever comes next.
  std::optional<bool> right;
  WaitUntil(
      [&] {
        const std::vector<std::string> pages = PagesInOrder();
        const auto task = std::find(pages.rbegin(), pages.rend(), "eloA");
        if (task == pages.rend()) return false;
        const auto blank = std::find(pages.end() - (task - pages.rbegin()), pages.end(), "telabranca");
        if (blank == pages.end() || blank + 1 == pages.end()) return false;
        right = blank[1] == "correto";
        return true;
      },
      milliseconds(20000), milliseconds(20));
  return right.value_or(false);
}

bool TobrinDriver::CloseSetupWindow(milliseconds limit) {
  client_->RequestClose(setup_);
  return WaitUntil([&] { return !x_.Running(pid_); }, limit, milliseconds(50));
}

double TobrinDriver::PeakResidentMiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      double kib = 0;
      fields >> kib;
      return kib / 1024.0;
    }
  }
  return -1;
}

}  // namespace vantiro::testing
