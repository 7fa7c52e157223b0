#pragma once
// Reads protocol files away from the event thread, so that a window stays responsive (and a
// running session's timers on time) while a file of any size is read, its breaks turned into
// CR LF and its lines indexed. The text read comes back on the event thread, ready to be adopted
// in constant time; a failure comes back to the same window's one error path (RunHandler) with
// the read's own text. Requests are served one at a time, in order; a request made while an
// earlier one is pending replaces it: only the latest request's outcome comes back. The texts
// the windows give up are freed on the reading thread too.
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "text/text_buffer.h"

class QWidget;

namespace vantiro::gui {

class ProtocolLoader final : public QObject {
 public:
  // Called on the event thread, inside the window's RunHandler, with the text read; it adopts the
  // text and leaves in it whatever is to be freed.
  using Adopt = std::function<void(TextBuffer& text)>;

  ProtocolLoader();
  // Waits for the read under way, if any; no outcome comes back any more.
  ~ProtocolLoader() override;
  ProtocolLoader(const ProtocolLoader&) = delete;
  ProtocolLoader& operator=(const ProtocolLoader&) = delete;

  void Load(QWidget* window, std::string path, Adopt adopt);
  // True from a request until its outcome (or a later request's) has come back.
  bool Busy() const { return latest_ != delivered_; }

 private:
  void Run();
  void Post(std::function<void()> task);
  void Discard(TextBuffer&& text);

  std::atomic<std::uint64_t> latest_ = 0;  // the number of the latest request
  std::uint64_t delivered_ = 0;  // the number of the latest request answered (event thread)
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace vantiro::gui
