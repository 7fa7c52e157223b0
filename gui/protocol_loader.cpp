#include "gui/protocol_loader.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QPointer>
#include <QWidget>
#include <exception>

#include "gui/error_box.h"
#include "protocol/protocol.h"

namespace vantiro::gui {
namespace {

// The reading thread's niceness: far below the event thread's, above the idle class (so that a
// read still advances on a machine that is never idle).
constexpr int kReadingNiceness = 15;

}  // namespace

ProtocolLoader::ProtocolLoader() : worker_([this] { Run(); }) {}

ProtocolLoader::~ProtocolLoader() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_one();
  worker_.join();
}

void ProtocolLoader::Run() {
  // The reading thread yields the processor to the event thread whenever both want it, so that a
  // long read never makes a timer event late.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kReadingNiceness);
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

void ProtocolLoader::Post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void ProtocolLoader::Discard(TextBuffer&& text) {
  auto doomed = std::make_shared<TextBuffer>(std::move(text));
  Post([doomed]() mutable { doomed.reset(); });
}

void ProtocolLoader::Load(QWidget* window, std::string path, Adopt adopt) {
  const std::uint64_t number = ++latest_;
  QPointer<QWidget> target(window);
  Post([this, number, target, path = std::move(path), adopt = std::move(adopt)] {
    // A request replaced while it waited is not read at all.
    if (number != latest_.load()) return;
    auto text = std::make_shared<TextBuffer>();
    std::exception_ptr failure;
    try {
      *text = ReadProtocolFile(path);
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this,
        [this, number, target, adopt, text, failure] {
          if (number != latest_) {
            Discard(std::move(*text));
            return;
          }
          delivered_ = number;
          if (target.isNull()) return;
          RunHandler(target, [&] {
            if (failure) std::rethrow_exception(failure);
            adopt(*text);
          });
          Discard(std::move(*text));
        },
        Qt::QueuedConnection);
  });
}

}  // namespace vantiro::gui
