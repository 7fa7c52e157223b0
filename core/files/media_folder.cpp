/*
 * Picks a media file from the run folder, or from the program folder when another user's link
 * stands at its name. The constructor settles whether there is a second folder: an empty
 * programFolder_ turns off both the fallback in Path and the listing in Replaced.
 * ReplacedMediaText words that listing, one line per file.
 */
#include "files/media_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "files/foreign_link.h"
#include "files/path_resolver.h"
#include "files/system_path.h"

namespace vantiro {
namespace {

// The media's folder inside a program folder, as the media's paths begin.
constexpr std::string_view kMediaFolder = "midia/";

// Whether two folders are one, however they are spelled.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  // With the error argument, a folder that cannot be examined counts as different instead of
  // throwing.
  return a == b || std::filesystem::equivalent(SystemPath(a), SystemPath(b), error);
}

}  // namespace

Tmediafolder::Tmediafolder(std::string runFolder, std::string programFolder)
    : runFolder_(std::move(runFolder)), programFolder_(std::move(programFolder)) {
  if (SameFolder(runFolder_, programFolder_)) programFolder_.clear();
}

std::string Tmediafolder::Path(std::string_view relpath) const {
  // Joined without a separator, so the folder must bring its own: "/a/" and "midia/x" give
  // "/a/midia/x".
  std::string own = ResolveLetterCase(runFolder_ + std::string(relpath));
  if (programFolder_.empty() || !IsForeignLink(own)) return own;
  return ResolveLetterCase(programFolder_ + std::string(relpath));
}

std::vector<Treplacedmedia> Tmediafolder::Replaced() const {
  std::vector<Treplacedmedia> replaced;
  if (programFolder_.empty()) return replaced;
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path own = SystemPath(programFolder_ + std::string(kMediaFolder));
  // A missing folder sets error and yields an empty list.
  for (std::filesystem::directory_iterator entry(own, error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    names.push_back(CorePath(entry->path().filename()));
  }
  // Directory iteration has no specified order; sorting keeps the result repeatable.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string relpath = std::string(kMediaFolder) + name;
    const std::string link = ResolveLetterCase(runFolder_ + relpath);
    if (IsForeignLink(link)) replaced.push_back({link, Path(relpath)});
  }
  return replaced;
}

std::string ReplacedMediaText(const std::vector<Treplacedmedia>& replaced) {
  std::string text;
  for (const Treplacedmedia& file : replaced) {
    if (!text.empty()) text += '\n';
    // The literal is split because the d of "dia" would be read as another hex digit of \xAD.
    text += "O arquivo de m\xC3\xAD" "dia " + file.link +
            " \xC3\xA9 um link simb\xC3\xB3lico que pertence a outro usu\xC3\xA1rio e n\xC3\xA3o "
            "\xC3\xA9 lido: em seu lugar \xC3\xA9 usado " +
            file.bundled + ".";
  }
  return text;
}

}  // namespace vantiro
