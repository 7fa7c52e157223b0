/*
 * Appends lines to a locked file and makes them durable step by step. Create hands out a journal
 * only once the file holds the starting bytes; LineAdded then writes on the caller's thread, and
 * StepComplete either syncs there or raises requested_ for the worker in SyncLoop. The worker
 * answers by raising done_, which WaitDurable and Remove wait on. mutex_ guards the counters,
 * stop_ and both errors, but is not held during disk calls.
 */
#include "session_files/line_journal.h"

#include <cerrno>

#include "text/line_breaks.h"

namespace vantiro {

std::unique_ptr<LineJournal> LineJournal::Create(FileLayer& files, const std::string& folder,
                                                 const std::string& name,
                                                 std::string_view existing,
                                                 Durability durability, int* error) {
  const std::string path = folder + "/" + name;
  int fd = -1;
  *error = files.CreateNew(path, &fd);
  if (*error != 0) return nullptr;
  *error = files.TryLock(fd);
  std::size_t written = 0;
  if (*error == 0) *error = files.Write(fd, existing, &written);
  if (*error != 0) {
    // The file was made by this call, so a failed lock or write removes it rather than leaving a
    // partial journal.
    files.Close(fd);
    files.Unlink(path);
    return nullptr;
  }
  return std::unique_ptr<LineJournal>(new LineJournal(files, folder, path, fd, durability));
}

LineJournal::LineJournal(FileLayer& files, std::string folder, std::string path, int fd,
                         Durability durability)
    : files_(files), folder_(std::move(folder)), path_(std::move(path)), fd_(fd) {
  if (durability == Durability::kOnWorker) worker_ = std::thread([this] { SyncLoop(); });
}

LineJournal::~LineJournal() {
  if (worker_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  if (fd_ >= 0) files_.Close(fd_);
}

void LineJournal::LineAdded(std::string_view line) {
  // One write a line (with what waits before it), so that a crash cuts at most the line being
  // written.
  unwritten_.append(line).append(kLineBreak);
  std::size_t written = 0;
  const int error = files_.Write(fd_, unwritten_, &written);
  // Bytes accepted before an error go too: if 4 of 10 were written, the other 6 lead the next
  // write, with no gap or repeat.
  unwritten_.erase(0, written);
  // A short write that reports no error counts as EIO.
  SetWriteError(unwritten_.empty() ? 0 : (error != 0 ? error : EIO));
}

void LineJournal::StepComplete() {
  if (!worker_.joinable()) {
    if (const int error = Sync(); error != 0) {
      std::lock_guard lock(mutex_);
      if (syncError_ == 0) syncError_ = error;
    }
    return;
  }
  {
    std::lock_guard lock(mutex_);
    ++requested_;
  }
  wake_.notify_one();
}

int LineJournal::Sync() {
  int error = files_.DataSync(fd_);
  if (error == 0 && !folderSynced_) {
    // The journal's name in its folder must survive too.
    error = files_.SyncFolder(folder_);
    // After a failure this stays false, so the next step tries the folder again.
    folderSynced_ = error == 0;
  }
  return error;
}

void LineJournal::SyncLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || requested_ > done_; });
    // A stop with requests pending still syncs them first, so the destructor's join waits for
    // that.
    if (requested_ == done_) return;  // stopped with nothing left to sync
    // Steps completed during the sync are not covered by it: with target 3 and requested_ grown to
    // 5, done_ becomes 3 and one more pass covers both.
    const std::uint64_t target = requested_;
    lock.unlock();
    const int error = Sync();
    lock.lock();
    if (error != 0 && syncError_ == 0) syncError_ = error;
    // Advances after a failed sync too, so that waiters wake; error() tells of the failure.
    done_ = target;
    synced_.notify_all();
  }
}

void LineJournal::WaitDurable() {
  std::unique_lock lock(mutex_);
  synced_.wait(lock, [this] { return done_ >= requested_; });
}

int LineJournal::Remove() {
  WaitDurable();
  const int error = files_.Unlink(path_);
  if (error == 0) files_.SyncFolder(folder_);
  return error;
}

void LineJournal::SetWriteError(int error) {
  std::lock_guard lock(mutex_);
  writeError_ = error;
}

int LineJournal::error() const {
  std::lock_guard lock(mutex_);
  return writeError_ != 0 ? writeError_ : syncError_;
}

}  // namespace vantiro
