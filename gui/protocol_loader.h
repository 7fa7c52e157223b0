#pragma once
// Reads protocol files away from the event thread, so that a window stays responsive (and a
// running session's timers on time) while a file of any size is read, its breaks turned into
// CR LF and its lines indexed. When the text read has the size of the box's text, the two are
// compared on the reading thread too. The text read comes back on the event thread, ready to be
// adopted in constant time; a failure comes back to the same window's one error path
// (RunHandler) with the read's own text. Requests are served one at a time, in order; a request
// made while an earlier one is pending replaces it: only the latest request's outcome comes back.
// The texts the windows give up are freed on the reading thread too. A loader that goes away
// abandons the read under way at its next piece of work (a few MiB), rather than waiting for it.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/text_line_store.h"
#include "stop_flag.h"
#include "text/text_buffer.h"

class QWidget;

namespace vantiro::gui {

class ProtocolLoader final : public QObject {
 public:
  // Called on the event thread, inside the window's RunHandler, with the text read and whether
  // it equals the box's text; it adopts the text (or not) and leaves in it whatever is to be
  // freed.
  using Adopt = std::function<void(TextBuffer& text, bool same)>;

  ProtocolLoader();
  // Abandons the read under way, if any; no outcome comes back any more.
  ~ProtocolLoader() override;
  ProtocolLoader(const ProtocolLoader&) = delete;
  ProtocolLoader& operator=(const ProtocolLoader&) = delete;

  // Reads path for window, whose box's text is store (which must outlive the loader).
  void Load(QWidget* window, std::string path, TextLineStore& store, Adopt adopt);
  // True from a request until its outcome (or a later request's) has come back.
  bool Busy() const { return latest_ != delivered_; }

 private:
  struct Request;
  using Task = std::function<void(const StopFlag&)>;

  void Run();
  void Post(Task task);
  // On the event thread: what the reading thread found, for the request to go on.
  void Deliver(const std::shared_ptr<Request>& request);
  void Compare(const std::shared_ptr<Request>& request);
  void Compared(const std::shared_ptr<Request>& request, bool same, bool whole);
  void Finish(const std::shared_ptr<Request>& request, bool same);
  // Runs before the box's text changes: the comparisons under way stop reading it.
  void Interrupt();
  void Discard(const std::shared_ptr<Request>& request);
  void Discard(TextBuffer&& text);

  std::atomic<std::uint64_t> latest_ = 0;  // the number of the latest request
  std::uint64_t delivered_ = 0;  // the number of the latest request answered (event thread)
  std::vector<std::shared_ptr<Request>> comparing_;  // requests compared now (event thread)
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable released_;  // a comparison stopped reading the box's text
  std::deque<Task> tasks_;
  bool stopping_ = false;
  StopFlag stop_;
  std::thread worker_;
};

}  // namespace vantiro::gui
