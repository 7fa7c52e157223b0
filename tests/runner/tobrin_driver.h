#pragma once
// tobrin on a private X display, driven as the experimenter and the participant drive it: the
// setup window filled in through real input and real dialogs, clicks on the experiment screen,
// and the screen watched through its pixels. For end-to-end tests and benchmarks: either a copy
// of the staged program folder, or an installed command that finds its program folder itself.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "x_client.h"
#include "x_display.h"

namespace vantiro::testing {

class TobrinDriver {
 public:
  // A place on the experiment screen's page area, in page coordinates.
  struct Spot {
    int x;
    int y;
  };
  // The experiment screen's places.
  static constexpr Spot kInstructions{392, 280};
  static constexpr Spot kPictureA{128 + 88, 288 + 72};
  static constexpr Spot kPictureB{480 + 88, 288 + 72};

  // Copies the staged program folder into a fresh folder of its own, with no records in it; runs
  // the copied program, on a display of one monitor or of a lab's two (see XDisplay).
  explicit TobrinDriver(const std::filesystem::path& stagedApp,
                        Tmonitors monitors = Tmonitors::kOne);
  // Runs command (a program on the PATH, or a path) in workFolder; programFolder is the folder
  // where it keeps its media, protocols and records, which may not exist before the start. Copies
  // nothing and removes nothing.
  TobrinDriver(const std::filesystem::path& command, const std::filesystem::path& workFolder,
               const std::filesystem::path& programFolder);
  ~TobrinDriver();
  TobrinDriver(const TobrinDriver&) = delete;
  TobrinDriver& operator=(const TobrinDriver&) = delete;

  // The full path of relpath in the copied program folder.
  std::filesystem::path App(const std::string& relpath) const;
  // Writes a file into the copied program folder.
  void Write(const std::string& relpath, const std::string& bytes) const;

  // Starts the program with args, noting when; gives its process id. With "--pasta FOLDER" the
  // session's journals are looked for in FOLDER's "registro/".
  int Start(const std::vector<std::string>& args = {});
  // Waits until the setup window is mapped; gives the time from the start, or a negative time
  // when it did not show within the limit.
  std::chrono::duration<double, std::milli> WaitForSetupWindow();
  // Waits until the setup window has painted its background (the middle of its title panel is
  // no longer black); gives the time from the start, negative when it did not.
  std::chrono::duration<double, std::milli> WaitForSetupPainted();
  int pid() const { return pid_; }
  bool Running() { return x_.Running(pid_); }

  // The experimenter: the three fields, the two files chosen through the dialogs, the points
  // check box, the start button.
  void FillIn(const std::string& name, const std::string& age, const std::string& experimenter);
  // Each waits until the dialog has taken the file and closed; false when it did not.
  bool OpenProtocol(const std::filesystem::path& file);
  bool OpenInstructions(const std::filesystem::path& file);
  // Presses "COMEÇAR SESSÃO" and waits until the experiment screen shows the instruction page;
  // false when it did not. A protocol still being read when the button is pressed gives the
  // warning to load both files: it is closed and the button pressed again.
  bool StartSession();

  // The journal of the session under way (the record's lines so far); empty when there is none.
  std::string Journal() const;
  // Waits until the journal holds text; false when it did not within the limit.
  bool WaitForJournal(const std::string& text, std::chrono::milliseconds limit) const;
  // How many times the page (its name: "inst", "elo1", "aguarde", "eloA", "telabranca",
  // "correto", "intercond", "fim") has been on the screen in this run, by the rows of the
  // session's timing journal, which the program writes once a page is on the screen.
  int PagesShown(const std::string& page) const;
  // The names of the pages on the screen so far, in the order they showed.
  std::vector<std::string> PagesInOrder() const;
  // Waits until the page has been on the screen count times; false when it had not in time.
  bool WaitForPage(const std::string& page, int count, std::chrono::milliseconds limit) const;

  // Where the experiment screen is looked for: the whole display unless a monitor is given, in
  // the display's coordinates.
  void SetParticipantMonitor(int left, int top, int width, int height);

  // The participant: a click at a point of the page area.
  void ClickPage(Spot spot);
  // Waits for the number task to show; false when it did not within the limit.
  bool WaitForTask(std::chrono::milliseconds limit);
  // Waits for the page shown after a task (white where the task's background was).
  bool WaitForTaskEnd(std::chrono::milliseconds limit);
  // Clicks the middle of numbers 1 and 2 where every task starts them.
  void PickTwo();
  // Answers the task shown: picks two numbers where every task starts them, and, when the
  // numbers moved away meanwhile (a loaded machine), clicks over the page until two are picked.
  // False when the task did not end within the limit.
  bool AnswerTask(std::chrono::milliseconds limit);
  // After a task ended: whether the answer was right, as the participant sees it. A right
  // answer's blank page lasts a second and is followed by the feedback page with its star
  // ("correto"); a wrong answer's lasts three and is followed by the next trial's page, the pause
  // or the end. Waits for the page after the blank one, by the timing journal; true when it is
  // the feedback's.
  bool FeedbackShowsRight();

  // The colour of a place of the page area on the screen, as 0xRRGGBB.
  std::uint32_t PagePixel(Spot spot);
  // Runs a program to its end on the display (the copied tobrin is App("tobrin")); gives its
  // standard output, or nothing when it failed.
  std::optional<std::string> RunOnDisplay(const std::vector<std::string>& argv) {
    return x_.Run(argv);
  }
  // The setup window's top-left corner on the display, from the window system.
  std::optional<std::pair<int, int>> SetupWindowPlace();
  // A window's place on the screen.
  struct Place {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // The place of the first visible window whose name matches nameRegex, once one shows; its id
  // in window (when given). Nothing when none showed.
  std::optional<Place> WindowPlace(const std::string& nameRegex, unsigned long* window = nullptr);
  // The private display's name (":N"), for a connection of one's own.
  std::string display() const { return x_.display(); }
  // The display and the driver's own connection to it, for a test's own look at other windows.
  XDisplay& x() { return x_; }
  XClient& client() { return *client_; }

  // Kills the program at once (SIGKILL), as a crash would end it, and waits until it is gone.
  void Kill();
  // Stops the program where it stands (SIGSTOP): its timers run no more, until Kill.
  void Stop();
  // Waits for the warning box to show and closes it as a window manager's close button does;
  // false when none showed within the limit.
  bool DismissWarning(std::chrono::milliseconds limit);

  // Closes the setup window as a window manager's close button does; true once the program has
  // ended.
  bool CloseSetupWindow(std::chrono::milliseconds limit);
  // The peak resident memory of the running program so far, in MiB; negative when unknown.
  double PeakResidentMiB() const;

 private:
  bool OpenThrough(int x, int y, const std::filesystem::path& file);
  // The one file of "registro/" whose name ends in suffix but is not a timing journal's
  // (".parcial"), or a timing journal's (".tempos.parcial"); empty when there is not one.
  std::filesystem::path JournalFile(bool timing) const;
  bool Visible(unsigned long window);
  // Waits until window has the keyboard's focus; false when it did not.
  bool WaitForFocus(unsigned long window);
  void ClickSetup(int x, int y);
  // xdotool's words for a click at a place of the page area.
  std::vector<std::string> ClickArgs(Spot spot) const;
  // The page area's top-left corner on the display.
  int PageLeft() const;
  int PageTop() const;

  std::unique_ptr<TempFolder> copy_;  // holds the copied staged folder; none for a command
  std::filesystem::path command_;
  std::filesystem::path workFolder_;
  std::filesystem::path programFolder_;
  std::filesystem::path recordFolder_;  // where the running program keeps its records
  XDisplay x_;
  std::unique_ptr<XClient> client_;
  int pid_ = -1;
  unsigned long setup_ = 0;
  // The participant's monitor; a width of 0 for the whole display.
  int monitorLeft_ = 0;
  int monitorTop_ = 0;
  int monitorWidth_ = 0;
  int monitorHeight_ = 0;
  std::chrono::steady_clock::time_point started_{};
};

}  // namespace vantiro::testing
