// Running a staged program on a POSIX system: posix_spawn, its outputs to files.
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "files/file_write.h"
#include "temp_folder.h"

extern char** environ;

namespace vantiro::testing {

ProgramRun RunStagedProgram(const std::string& name, const std::vector<std::string>& args,
                            const std::string& folder,
                            const std::vector<std::string>& environment) {
  // Declared before anything else, so that the folder of the two output files lasts until both
  // have been read.
  TempFolder outputs;
  const std::string outPath = (outputs / "out").string();
  const std::string errPath = (outputs / "err").string();
  const std::string program = std::string(VANTIRO_APP_DIR) + "/" + name;

  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must not change or grow until
  // posix_spawn has returned.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The environment without a display or any Qt setting, and with the entries asked for.
  std::vector<std::string> kept;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // rfind at position 0 matches only the start of an entry: QT_SCALE_FACTOR=2 is dropped,
    // MY_QT_=1 stays.
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
        entry.rfind("XDG_SESSION_TYPE=", 0) == 0 || entry.rfind("QT_", 0) == 0) {
      continue;
    }
    kept.push_back(entry);
  }
  kept.insert(kept.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& entry : kept) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Files take a long output without a reader, so the child cannot block on a full pipe while
  // waitpid waits for it.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself instead of setting errno, so strerror is given
  // that value.
  if (spawned != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);

  ProgramRun run;
  // A child that exits with 2 gives 2; one ended by a signal has no exit status and gives -1.
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.out = ReadWholeFile(outPath);
  run.err = ReadWholeFile(errPath);
  return run;
}

}  // namespace vantiro::testing
