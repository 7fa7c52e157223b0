/*
 * Runs an X server as a child process, starts other programs on it and drives them by running
 * xdotool. The constructor starts the server and learns its display number through a pipe; from
 * then on ChildEnvironment hands that number to each child, so nothing can be run on the display
 * before it is known. Spawn is the one place where processes are made: Start records the pid for
 * the destructor to stop, while Run waits for the program's end and collects its output. The
 * window waits are built on Run, searching again every 100 ms until a deadline.
 */
#include "x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "wait_until.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace vantiro::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Asks a child to end, and forces it when it has not done so after 50 waits of 100 ms, about 5
// seconds. Each way of ending it also reaps it, so no zombie stays behind.
void Stop(int pid) {
  // Needed as well as handy: kill takes 0 as the caller's whole process group and -1 as every
  // process it may signal.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// Reads from fd until end of file or until timeout passes.
std::string ReadAll(int fd, std::chrono::milliseconds timeout, bool untilNewline = false) {
  std::string out;
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Leaves the loop on a timeout (0) or an error (below 0). What has been read so far is still
    // returned, so a caller that needs a whole line has to look for the newline itself.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
    // Lets a caller that wants one line go on without waiting for the writer to close its end.
    if (untilNewline && out.find('\n') != std::string::npos) break;
  }
  return out;
}

}  // namespace

// The dummy driver's one output shows the whole virtual screen (the pointer can reach only what an
// output shows); RandR's monitors split it in two.
constexpr char kDummyConfiguration[] = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 32768
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "2048x768" 133.0 2048 2176 2392 2736 768 771 781 810 -hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 768
    Modes "2048x768"
  EndSubSection
EndSection
)";

XDisplay::XDisplay(Tmonitors monitors) {
  if (monitors == Tmonitors::kOne) {
    StartXvfb();
  } else {
    StartXorgWithTwoMonitors();
  }
}

void XDisplay::StartXvfb() {
  int pipe[2];
  if (::pipe(pipe) != 0) throw std::runtime_error("pipe");
  // Xvfb picks a free display number itself and writes it to the descriptor given.
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-noreset"},
                  {}, -1, {pipe[1]});
  ::close(pipe[1]);
  // The parent's copy of the write end is closed by now, so a server that dies early gives end of
  // file here instead of a wait of the full 20 seconds.
  const std::string number = ReadAll(pipe[0], std::chrono::seconds(20), true);
  ::close(pipe[0]);
  // The newline shows that the number is whole; digits without it might be only the first part.
  if (server_ <= 0 || number.empty() || number.find('\n') == std::string::npos) {
    Stop(server_);
    throw std::runtime_error("Xvfb did not start");
  }
  // For "12\n" the newline is at index 2, so two characters are taken and the display is ":12".
  display_ = std::string(":").append(number, 0, number.find('\n'));
}

void XDisplay::StartXorgWithTwoMonitors() {
  serverFolder_ = std::make_unique<TempFolder>();
  std::filesystem::create_directory(*serverFolder_ / "conf.d");
  std::ofstream(*serverFolder_ / "xorg.conf") << kDummyConfiguration;
  int pipe[2];
  if (::pipe(pipe) != 0) throw std::runtime_error("pipe");
  // Like Xvfb, Xorg picks a free display number and writes it to the descriptor given.
  server_ = Spawn({"/usr/lib/xorg/Xorg", "-displayfd", std::to_string(pipe[1]), "-config",
                   (*serverFolder_ / "xorg.conf").string(), "-configdir",
                   (*serverFolder_ / "conf.d").string(), "-logfile",
                   (*serverFolder_ / "xorg.log").string(), "-nolisten", "tcp", "-noreset"},
                  {}, -1, {pipe[1]});
  ::close(pipe[1]);
  const std::string number = ReadAll(pipe[0], std::chrono::seconds(20), true);
  ::close(pipe[0]);
  std::string failure;
  if (server_ <= 0 || number.empty() || number.find('\n') == std::string::npos) {
    failure = "Xorg did not start";
  } else {
    // Must be set before xrandr runs, since Run passes the display on through the child's
    // environment.
    display_ = std::string(":").append(number, 0, number.find('\n'));
    // The geometry is width/mm x height/mm + x + y. The first monitor covers columns 0 to 1023 and
    // the second starts at 1024, which together fill the 2048 of the virtual screen. The second is
    // given no output ("none"), because the driver's only one belongs to the first.
    if (!Run({"xrandr", "--setmonitor", "esquerda", "1024/270x768/200+0+0", "DUMMY0"}) ||
        !Run({"xrandr", "--setmonitor", "direita", "1024/270x768/200+1024+0", "none"})) {
      failure = "xrandr could not make the two monitors";
    }
  }
  if (!failure.empty()) {
    // The destructor does not run for an object whose constructor throws (its members' do).
    Stop(server_);
    throw std::runtime_error(failure);
  }
}

XDisplay::~XDisplay() {
  // Programs go before the server they are connected to, the latest started first. The server's
  // folder is a member, so it is removed only after this body has stopped the server.
  for (auto it = started_.rbegin(); it != started_.rend(); ++it) Stop(*it);
  Stop(server_);
}

std::vector<std::string> XDisplay::ChildEnvironment() const {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // rfind with position 0 matches only at the start, so this is a test for a prefix. Both
    // variables are dropped so that the test's own display and platform do not reach the child.
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
    env.push_back(entry);
  }
  // Still empty while the server itself is being started, which therefore gets no DISPLAY at all.
  if (!display_.empty()) env.push_back("DISPLAY=" + display_);
  return env;
}

// Starts argv[0], looked up on the PATH when it has no slash, and gives its pid or -1. An empty
// folder keeps the current one, and an outputFd below 0 leaves standard output as it is. The file
// actions take effect in the child only.
int XDisplay::Spawn(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                    int outputFd, const std::vector<int>& keepFds) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  for (const int fd : keepFds) {
    // A descriptor the child must keep: clear its close-on-exec flag in the child only.
    posix_spawn_file_actions_adddup2(&actions, fd, fd);
  }
  std::vector<char*> args;
  // posix_spawnp wants pointers to non-const characters but does not write through them. They
  // point into argv, which outlives the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Kept in a local of its own because envp holds pointers into these strings until the child has
  // been spawned.
  const std::vector<std::string> env = ChildEnvironment();
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, with 0 for success; pid has meaning only then.
  return rc == 0 ? pid : -1;
}

int XDisplay::Start(const std::filesystem::path& program, const std::filesystem::path& folder,
                    const std::vector<std::string>& args) {
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  const int pid = Spawn(argv, folder, -1);
  if (pid <= 0) throw std::runtime_error("cannot start " + program.string());
  started_.push_back(pid);
  return pid;
}

// With WNOHANG, waitpid gives 0 while the child still runs. The call that finds it ended gives its
// pid and reaps it, and later calls give -1; both read as false.
bool XDisplay::Running(int pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

void XDisplay::Kill(int pid) {
  const auto started = std::find(started_.begin(), started_.end(), pid);
  // Only programs begun with Start and not yet killed are touched; any other pid is ignored.
  if (started == started_.end()) return;
  // Taken off the list so that the destructor does not signal a pid which, once reaped, the system
  // may give to another process.
  started_.erase(started);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

std::optional<std::string> XDisplay::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv);
}

std::optional<std::string> XDisplay::Run(const std::vector<std::string>& argv) {
  int pipe[2];
  // Close-on-exec keeps both pipe ends out of the child except for the copy made as its standard
  // output. End of file then comes once the child, and whatever inherited that output from it, is
  // done.
  if (::pipe2(pipe, O_CLOEXEC) != 0) return std::nullopt;
  const int pid = Spawn(argv, {}, pipe[1]);
  ::close(pipe[1]);
  // Read before waiting: a child whose output fills the pipe would block on writing and never end
  // if waitpid came first. When the spawn failed there is no writer, and this returns at once.
  std::string out = ReadAll(pipe[0], std::chrono::seconds(30));
  ::close(pipe[0]);
  int status = 0;
  // The pid is tested first because waitpid takes -1 as any child and could reap another program.
  // A child ended by a signal fails WIFEXITED and counts as failed too.
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return out;
}

unsigned long XDisplay::WaitForWindow(const std::string& nameRegex, unsigned long except,
                                      std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    // A search that fails counts as no window yet, and is tried again until the deadline.
    if (const auto found = Xdotool({"search", "--onlyvisible", "--name", nameRegex})) {
      std::size_t start = 0;
      while (start < found->size()) {
        // The output holds one decimal id a line. With "41\n42\n" and except 41, the first newline
        // is at 2, so "41" is read and passed over; start becomes 3 and 42 is returned.
        const std::size_t end = found->find('\n', start);
        const std::string id = found->substr(start, end - start);
        if (!id.empty() && std::stoul(id) != except) return std::stoul(id);
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

bool XDisplay::WaitForNoWindow(const std::string& nameRegex, std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    const auto found = Xdotool({"search", "--onlyvisible", "--name", nameRegex});
    // A failed search is taken the same way as an empty one: no such window is visible.
    if (!found || found->empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool XDisplay::WaitForWindowGone(unsigned long window, const std::string& nameRegex,
                                 std::chrono::seconds timeout) {
  return WaitUntil(
      [&] {
        const auto found = Xdotool({"search", "--onlyvisible", "--name", nameRegex});
        if (!found) return true;
        std::istringstream ids(*found);
        for (std::string id; std::getline(ids, id);) {
          // Compares ids rather than names, so a new box with the same title does not keep the
          // wait going.
          if (!id.empty() && std::stoul(id) == window) return false;
        }
        return true;
      },
      std::chrono::duration_cast<std::chrono::milliseconds>(timeout), std::chrono::milliseconds(100));
}

bool XDisplay::DismissBox(const std::string& nameRegex, std::chrono::seconds appear) {
  // Passing 0 excludes no window; when no box shows in time there is nothing to dismiss, and that
  // counts as success.
  const unsigned long box = WaitForWindow(nameRegex, 0, appear);
  if (box == 0) return true;
  Click(box, 20, 20);
  Key("Return");
  // Waits for this box alone, so a second one of the same name that follows it is left for another
  // call.
  return WaitForWindowGone(box, nameRegex);
}

void XDisplay::Click(unsigned long window, int x, int y) {
  // Move and click are chained in one xdotool run, so the click comes right after the move. Button
  // 1 is the left one.
  Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
           "click", "1"});
}

// Leaves 30 ms between keystrokes.
void XDisplay::Type(const std::string& text) { Xdotool({"type", "--delay", "30", text}); }

void XDisplay::Key(const std::string& key) { Xdotool({"key", key}); }

}  // namespace vantiro::testing
