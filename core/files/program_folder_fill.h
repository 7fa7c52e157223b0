#pragma once
// A program folder of the user's own, given what tobrin and lusket need in it from the installed
// program folder: registro/ for the records, midia/ with every media file it lacks, and
// protocolos/ with the sample protocols when there is no protocolos/ at all. A file or a link
// that is there is never replaced, removed or written through: the user's own media and
// protocols stay theirs. Each copy takes its name only once it is whole and durable, so that no
// file cut short ever bears it.
#include <string>

#include "session_files/file_layer.h"

namespace vantiro {

// installed: the installed program folder, holding midia/ and protocolos/; folder: the user's
// program folder, which must exist. Both are UTF-8 paths without a trailing separator or with
// one. Fails with "Não foi possível criar a pasta PASTA" when a subfolder cannot be made (or a
// file or a broken link stands in its place), with "Não foi possível copiar ARQUIVO para a pasta
// PASTA" when a copy cannot be written whole, and with "Cannot open file ARQUIVO" when an
// installed file cannot be read. What was done before the failure stays.
void FillProgramFolder(const std::string& installed, const std::string& folder,
                       FileLayer& files = SystemFiles());

// As FillProgramFolder, after making folder itself (with the folders above it) when it is
// missing: the user's folder of the installed programs, made on first use.
void MakeProgramFolder(const std::string& installed, const std::string& folder,
                       FileLayer& files = SystemFiles());

}  // namespace vantiro
