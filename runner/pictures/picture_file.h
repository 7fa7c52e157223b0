#pragma once
// Picture files as the experiment screen loads them. The decoder is chosen by the file name's
// extension alone, compared in lower case, never by the file's content: "jpg" and "jpeg" are
// JPEG, "bmp" a Windows bitmap, "ico" an icon; "emf" and "wmf" (metafiles) are known but cannot be
// shown on this system. The picture is decoded whole at loading, so a load either gives the whole
// picture or fails; a file cut short fails. A caller that keeps its previous picture on failure
// loses nothing.
#include <QImage>
#include <string>

namespace vantiro {

// The picture in the file at path (a full path). Fails, checking in this order, with:
//   "Unknown picture file extension (.%s)"  the extension as written in the name, without its dot
//   "Cannot open file %s"                   the full path: missing, unreadable or a folder
//   "Bitmap image is not valid %s"          a .bmp whose content is no bitmap, is damaged or is
//                                           cut short; the full path
//   "Icon image is not valid %s"            the same for a .ico
//   "JPEG error #%d %s"                     a .jpg or .jpeg whose content the JPEG library refuses
//                                           or that is cut short; the full path
//   "Metafile pictures are not supported (.%s)"  an .emf or .wmf that exists
// A two-colour bitmap gives a picture of depth 1 (see transparent_corner.h).
QImage LoadPictureFile(const std::string& path);

}  // namespace vantiro
