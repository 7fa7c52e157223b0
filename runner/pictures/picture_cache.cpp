/*
 * Decodes a picture at its first successful request and keeps it under the path as asked for,
 * before its letter case is resolved.
 */
#include "pictures/picture_cache.h"

#include <exception>

#include "files/path_resolver.h"
#include "pictures/picture_file.h"

namespace vantiro {

QImage Tpicturecache::Load(const std::string& path) {
  if (const auto kept = pictures_.find(path); kept != pictures_.end()) return kept->second;
  QImage picture = LoadPictureFile(ResolveLetterCase(path));
  // A failed load throws before this, so it is tried again.
  pictures_.emplace(path, picture);
  return picture;
}

void Tpicturecache::Preload(const std::string& path) noexcept {
  try {
    Load(path);
  } catch (const std::exception&) {
    // Reported when the picture is asked for.
  }
}

}  // namespace vantiro
