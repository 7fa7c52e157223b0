#pragma once
// The program's one audio output: the sound library's audio part alone (no video, no input), with
// the mixer open on the system's default device. The music and the sounds each hold it: the first
// holder opens it, the last one to let go closes it. Used on the user-interface thread only; no
// function of the program ever runs on the audio thread.
#include <memory>
#include <string>

namespace vantiro {

class Taudiooutput {
 public:
  // The output, opened now or shared with those that hold it already. A failed opening is kept
  // for as long as someone holds it; the next acquisition after that tries again.
  static std::shared_ptr<Taudiooutput> Acquire();

  Taudiooutput(const Taudiooutput&) = delete;
  Taudiooutput& operator=(const Taudiooutput&) = delete;
  ~Taudiooutput();

  bool IsOpen() const { return open_; }
  // Why the output could not be opened, in the library's words (UTF-8); may be empty.
  const std::string& Error() const { return error_; }

 private:
  Taudiooutput();

  bool open_ = false;
  std::string error_;
};

}  // namespace vantiro
