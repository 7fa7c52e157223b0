#include "gui/protocol_loader.h"

#include <QWidget>
#include <algorithm>
#include <cstring>
#include <optional>

#include "gui/error_box.h"
#include "gui/reading_priority.h"
#include "protocol/protocol.h"

namespace vantiro::gui {
namespace {

// The bytes compared between two looks at whether the comparison is to stop: a change of the box
// waits at most for this much.
constexpr std::size_t kComparePiece = 1024 * 1024;

}  // namespace

struct ProtocolLoader::Request {
  std::uint64_t number = 0;
  QPointer<QWidget> target;
  std::string path;
  TextLineStore* store = nullptr;
  Adopt adopt;
  TextBuffer text;  // what was read
  std::exception_ptr failure;
  // A comparison with the box's text: the text's revision when it began; interrupted when the
  // text is about to change; reading (under mutex_) while the comparison reads the text.
  std::uint64_t revision = 0;
  std::atomic<bool> interrupted = false;
  bool reading = false;
};

ProtocolLoader::ProtocolLoader() : worker_([this] { Run(); }) {}

ProtocolLoader::~ProtocolLoader() {
  if (!comparing_.empty()) comparing_.front()->store->SetChangeGuard(nullptr);
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The read or comparison under way stops at its next piece, those waiting are dropped at once,
  // and the texts given up are freed; nothing comes back any more.
  stop_.RequestStop();
  wake_.notify_one();
  worker_.join();
}

void ProtocolLoader::Run() {
  // The reading thread yields the processor to the event thread whenever both want it, so that a
  // long read never makes a timer event late.
  LowerThisThreadsPriority();
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task(stop_);
  }
}

void ProtocolLoader::Post(Task task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void ProtocolLoader::Discard(TextBuffer&& text) {
  // Given back a piece at a time: freeing 100 MB at once would hold the process's memory map for
  // milliseconds, and the event thread, mapping memory of its own meanwhile, would wait (spinning)
  // as long.
  auto doomed = std::make_shared<TextBuffer>(std::move(text));
  Post([doomed](const StopFlag&) { doomed->Release(); });
}

void ProtocolLoader::Discard(const std::shared_ptr<Request>& request) {
  Discard(std::move(request->text));
}

void ProtocolLoader::Load(QWidget* window, std::string path, TextLineStore& store, Adopt adopt) {
  auto request = std::make_shared<Request>();
  request->number = ++latest_;
  request->target = window;
  request->path = std::move(path);
  request->store = &store;
  request->adopt = std::move(adopt);
  Post([this, request](const StopFlag& stop) {
    // A request replaced while it waited is not read at all.
    if (request->number != latest_.load() || stop.StopRequested()) return;
    try {
      std::optional<TextBuffer> text = ReadProtocolFile(request->path, stop);
      if (!text) return;
      request->text = std::move(*text);
    } catch (...) {
      request->failure = std::current_exception();
    }
    if (stop.StopRequested()) return;
    QMetaObject::invokeMethod(this, [this, request] { Deliver(request); }, Qt::QueuedConnection);
  });
}

void ProtocolLoader::Deliver(const std::shared_ptr<Request>& request) {
  if (request->number != latest_) {
    Discard(request);
    return;
  }
  if (request->target.isNull()) {
    delivered_ = request->number;
    Discard(request);
    return;
  }
  // Texts of different sizes differ; texts of the same size are compared on the reading thread.
  if (!request->failure && request->text.Size() == request->store->Buffer().Size()) {
    Compare(request);
    return;
  }
  Finish(request, false);
}

void ProtocolLoader::Compare(const std::shared_ptr<Request>& request) {
  TextLineStore& store = *request->store;
  request->revision = store.Revision();
  request->interrupted = false;
  // Until the comparison is over, a change of the box's text first makes it stop reading.
  if (comparing_.empty()) store.SetChangeGuard([this] { Interrupt(); });
  comparing_.push_back(request);
  Post([this, request, held = store.Buffer().View()](const StopFlag& stop) {
    {
      const std::lock_guard lock(mutex_);
      request->reading = !request->interrupted;
    }
    bool same = false;
    bool whole = false;
    if (request->reading) {
      const std::string_view read = request->text.View();
      same = true;
      whole = true;
      for (std::size_t at = 0; at < held.size() && same; at += kComparePiece) {
        if (stop.StopRequested() || request->interrupted) {
          whole = false;
          break;
        }
        const std::size_t length = std::min(kComparePiece, held.size() - at);
        same = std::memcmp(held.data() + at, read.data() + at, length) == 0;
      }
      {
        const std::lock_guard lock(mutex_);
        request->reading = false;
      }
      released_.notify_all();
    }
    if (stop.StopRequested()) return;
    QMetaObject::invokeMethod(
        this, [this, request, same, whole] { Compared(request, same, whole); },
        Qt::QueuedConnection);
  });
}

void ProtocolLoader::Interrupt() {
  std::unique_lock lock(mutex_);
  for (const std::shared_ptr<Request>& request : comparing_) {
    request->interrupted = true;
    released_.wait(lock, [&] { return !request->reading; });
  }
}

void ProtocolLoader::Compared(const std::shared_ptr<Request>& request, bool same, bool whole) {
  std::erase(comparing_, request);
  if (comparing_.empty()) request->store->SetChangeGuard(nullptr);
  // A comparison cut short, or one the box's text changed after, tells nothing: the request goes
  // on as if just read.
  if (!whole || request->store->Revision() != request->revision || request->number != latest_ ||
      request->target.isNull()) {
    Deliver(request);
    return;
  }
  Finish(request, same);
}

void ProtocolLoader::Finish(const std::shared_ptr<Request>& request, bool same) {
  delivered_ = request->number;
  RunHandler(request->target, [&] {
    if (request->failure) std::rethrow_exception(request->failure);
    request->adopt(request->text, same);
  });
  Discard(request);
}

}  // namespace vantiro::gui
