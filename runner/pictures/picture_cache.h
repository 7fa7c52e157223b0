#pragma once
// The pictures of a run, each decoded once. The experiment screen shows the same few pictures
// trial after trial (the two backgrounds, the eleven numbers); decoding them again at every task
// start would come between the end of the wait and the task page reaching the screen. Files are
// read when first asked for, or ahead of need, and not again in the same run: a picture changed on
// disk during a session shows from the next run on. A picture that fails to load is not kept, so
// its failure is reported again wherever it is asked for, exactly as if nothing were kept.
#include <QImage>
#include <string>
#include <unordered_map>

namespace vantiro {

class Tpicturecache {
 public:
  // The picture in the file at path (a full path, its letter case resolved as the program's
  // media are), decoded at the first request. Fails as LoadPictureFile does.
  QImage Load(const std::string& path);
  // Decodes the file at path now, if it can be; a failure is left for Load to report.
  void Preload(const std::string& path) noexcept;

 private:
  std::unordered_map<std::string, QImage> pictures_;
};

}  // namespace vantiro
