#pragma once
// Where tobrin reads its media from: the folder midia/ of the program folder it runs on, and, for
// a file there that is another user's link, the media set that came with the program. A program
// folder shared with others (a lab's folder with the sticky bit) may hold, at the name of a media
// file, a link that another user left: the start could not put the file there, and the link may
// lead to a picture or a sound of that user's choice, or nowhere. Such a link is never read
// through; the file of the same name in the program's own midia/ is read in its place. A link the
// user made is followed, as is every entry of the program's own folder.
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// A media file of the run folder that another user's link holds, and the file read in its place.
struct Treplacedmedia {
  std::string link;     // the full path of the link in the run folder's midia/
  std::string bundled;  // the file of the program's own midia/ read in its place
};

class Tmediafolder {
 public:
  // runFolder: the program folder the run uses, ending in "/"; programFolder: the folder of the
  // program file, ending in "/", whose midia/ holds the media set that came with the program, or
  // empty. When both are the same folder (a copy that runs on its own folder), every entry is
  // read as it is; so it is for a run folder alone.
  Tmediafolder(std::string runFolder, std::string programFolder = {});

  // The full path of the file to read for relpath (a media file's path relative to the program
  // folder, "midia/fundoa.jpg"), its letter case resolved (ResolveLetterCase): the run folder's,
  // or the program folder's when the run folder's is another user's link.
  std::string Path(std::string_view relpath) const;

  // Every file of the program's own midia/ whose name in the run folder's midia/ another user's
  // link holds, in the order of their names; none when there is no program folder apart.
  std::vector<Treplacedmedia> Replaced() const;

  const std::string& runFolder() const { return runFolder_; }

 private:
  std::string runFolder_;
  std::string programFolder_;  // empty when it is the run folder
};

// The warning of the files replaced, a line each, UTF-8: "O arquivo de mídia LINK é um link
// simbólico que pertence a outro usuário e não é lido: em seu lugar é usado BUNDLED."
std::string ReplacedMediaText(const std::vector<Treplacedmedia>& replaced);

}  // namespace vantiro
