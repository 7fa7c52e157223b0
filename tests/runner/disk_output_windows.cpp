// The disk driver's output on Windows: the driver opens its file for itself alone, so it is
// given a pipe instead, whose reader keeps what comes through it. Each opening of the audio
// output connects to the pipe anew and starts the output afresh, as a file written anew would.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "disk_output.h"
#include "wait_until.h"

namespace vantiro::testing {

struct DiskOutput::Written {
  std::wstring name;
  HANDLE pipe = INVALID_HANDLE_VALUE;
  std::atomic<bool> ending{false};
  std::atomic<bool> ended{false};
  mutable std::mutex mutex;
  std::string bytes;
  std::thread reader;

  void Read() {
    while (!ending) {
      if (!::ConnectNamedPipe(pipe, nullptr) && ::GetLastError() != ERROR_PIPE_CONNECTED) break;
      if (ending) break;
      {
        std::lock_guard<std::mutex> lock(mutex);
        bytes.clear();
      }
      char buffer[16384];
      DWORD got = 0;
      while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        std::lock_guard<std::mutex> lock(mutex);
        bytes.append(buffer, got);
      }
      ::DisconnectNamedPipe(pipe);
    }
    ended = true;
  }
};

DiskOutput::DiskOutput(std::string) : written_(new Written) {
  static std::atomic<int> outputs{0};
  const QString name = QString("\\\\.\\pipe\\vantiro-disk-output-%1-%2")
                           .arg(::GetCurrentProcessId())
                           .arg(++outputs);
  written_->name = name.toStdWString();
  written_->pipe = ::CreateNamedPipeW(written_->name.c_str(), PIPE_ACCESS_INBOUND,
                                      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0,
                                      1 << 16, 0, nullptr);
  if (written_->pipe == INVALID_HANDLE_VALUE) {
    written_->ended = true;
  } else {
    written_->reader = std::thread([this] { written_->Read(); });
  }
  qputenv("SDL_DISKAUDIOFILE", name.toUtf8());
}

DiskOutput::~DiskOutput() {
  qunsetenv("SDL_DISKAUDIOFILE");
  written_->ending = true;
  // A reader waiting for the driver is let go by a connection of our own; one reading goes on
  // until the driver, closed with the audio output, lets go of the pipe.
  WaitUntil(
      [&] {
        if (written_->ended) return true;
        HANDLE client = ::CreateFileW(written_->name.c_str(), GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
        if (client != INVALID_HANDLE_VALUE) ::CloseHandle(client);
        return written_->ended.load();
      },
      std::chrono::seconds(30), std::chrono::milliseconds(1));
  if (written_->reader.joinable()) written_->reader.join();
  if (written_->pipe != INVALID_HANDLE_VALUE) ::CloseHandle(written_->pipe);
}

std::size_t DiskOutput::ByteCount() const {
  std::lock_guard<std::mutex> lock(written_->mutex);
  return written_->bytes.size();
}

std::string DiskOutput::Bytes() const {
  std::lock_guard<std::mutex> lock(written_->mutex);
  return written_->bytes;
}

}  // namespace vantiro::testing
