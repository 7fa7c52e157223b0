#pragma once
// A journal of an append-only list of lines: a file that holds the list's lines, each with CR
// LF, written as they are appended, so that what a crash interrupts can be recovered into the
// list's final file. Each line is written at once on the appending thread; the durability asked
// for at the end of a step is done either there or on a worker thread that keeps the lines'
// order, so that the appending thread never waits for the disk. The file is locked for as long
// as the journal lives: a journal whose lock is free belongs to no running program.
//
// A line that cannot be written (a full disk) stops the journal where it stands, never with a
// gap: what the disk refused waits in memory, and is written again, from the first byte refused,
// with each new line, so that once the cause is mended the journal holds every line again.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "session_files/file_layer.h"
#include "text/line_listener.h"

namespace vantiro {

class LineJournal final : public LineListener {
 public:
  enum class Durability {
    kOnCaller,  // the appending thread syncs at the end of each step
    kOnWorker,  // a worker thread syncs, in order, while the appending thread goes on
  };

  // Creates path (no file of that name may exist), locks it and writes the bytes the list
  // already holds. Gives no journal, and the error number in *error, when it cannot.
  static std::unique_ptr<LineJournal> Create(FileLayer& files, const std::string& folder,
                                             const std::string& name, std::string_view existing,
                                             Durability durability, int* error);
  ~LineJournal() override;
  LineJournal(const LineJournal&) = delete;
  LineJournal& operator=(const LineJournal&) = delete;

  void LineAdded(std::string_view line) override;
  void StepComplete() override;

  // Returns once every step completed so far is durable.
  void WaitDurable();
  // The list is kept in its final file, itself durable: the journal is removed and its folder
  // made durable. Gives the error number of the removal (0 when it was removed).
  int Remove();

  const std::string& path() const { return path_; }
  // Why the journal does not hold every line now, as an error number (0: it does): the last
  // write's error while lines wait to be written, else the first error met making it durable.
  int error() const;

 private:
  LineJournal(FileLayer& files, std::string folder, std::string path, int fd,
              Durability durability);
  // Syncs the file (and, the first time, its folder); gives the error number.
  int Sync();
  void SyncLoop();
  void SetWriteError(int error);

  FileLayer& files_;
  const std::string folder_;
  const std::string path_;
  int fd_;
  std::string unwritten_;  // the bytes the disk refused so far; touched by the appending thread
  bool folderSynced_ = false;  // touched by the syncing thread only

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable synced_;
  std::uint64_t requested_ = 0;
  std::uint64_t done_ = 0;
  bool stop_ = false;
  int writeError_ = 0;  // while unwritten_ holds bytes
  int syncError_ = 0;
  std::thread worker_;
};

}  // namespace vantiro
