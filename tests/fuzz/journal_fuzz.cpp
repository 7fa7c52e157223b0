// Record journals of any bytes, left behind in the record folder as a crashed run leaves them and
// recovered as the runner does at its start, through the system's files: a journal without a
// complete line stays as it is, listed, and nothing is made; any other becomes one record in the
// record folder holding exactly the journal's bytes up to and with its last CR LF, and the
// journal is gone. The same journal found again once its record exists is recognised as kept, and
// no second record is made. Nothing else may happen.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "random/random.h"
#include "session_files/file_layer.h"
#include "session_files/recovery.h"
#include "support/fuzz_check.h"
#include "support/scratch_file.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournal = "P01-20110314-100531-4242.parcial";

// The names in the record folder.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

std::string Bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  FUZZ_REQUIRE(file.good());
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The journal written afresh, then recovered.
std::vector<JournalOutcome> LeaveAndRecover(std::string_view bytes, Trandom& random) {
  fuzz::WriteScratchFile(std::string("registro/") + kJournal, bytes);
  return RecoverRecordJournals(SystemFiles(), fuzz::ScratchFolder() + "/", random);
}

}  // namespace
}  // namespace vantiro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantiro;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path folder = fs::path(fuzz::ScratchFolder()) / "registro";
  fs::remove_all(folder);
  fs::create_directory(folder);
  SeededRandom random(size);

  // The complete lines: everything up to and with the last CR LF.
  const std::size_t lastBreak = bytes.rfind("\r\n");
  const std::string_view complete =
      lastBreak == std::string_view::npos ? std::string_view() : bytes.substr(0, lastBreak + 2);

  const std::vector<JournalOutcome> first = LeaveAndRecover(bytes, random);
  if (complete.empty()) {
    FUZZ_REQUIRE(first.size() == 1);
    FUZZ_REQUIRE(first.front().kind == JournalOutcome::Kind::kIncomplete);
    FUZZ_REQUIRE(first.front().journal == kJournal);
    FUZZ_REQUIRE(Names(folder) == std::vector<std::string>{kJournal});
    FUZZ_REQUIRE(Bytes(folder / kJournal) == bytes);
    return 0;
  }
  FUZZ_REQUIRE(first.size() == 1);
  const JournalOutcome& recovered = first.front();
  if (recovered.kind == JournalOutcome::Kind::kNotKept) fuzz::Unexpected("failure", recovered.failure);
  FUZZ_REQUIRE(recovered.kind == JournalOutcome::Kind::kRecovered);
  FUZZ_REQUIRE(recovered.journal == kJournal);
  FUZZ_REQUIRE(recovered.removeError == 0);
  // One record, in the record folder itself whatever names its lines hold, with the lines.
  const fs::path kept(recovered.kept);
  FUZZ_REQUIRE(kept.parent_path() == folder);
  FUZZ_REQUIRE(kept.extension() == ".txt");
  FUZZ_REQUIRE(Names(folder) == std::vector<std::string>{kept.filename().string()});
  FUZZ_REQUIRE(Bytes(kept) == complete);

  // The journal outlived its record: it is recognised, removed, and nothing more is written.
  const std::vector<JournalOutcome> again = LeaveAndRecover(bytes, random);
  FUZZ_REQUIRE(again.size() == 1);
  FUZZ_REQUIRE(again.front().kind == JournalOutcome::Kind::kAlreadyKept);
  FUZZ_REQUIRE(again.front().kept == recovered.kept);
  FUZZ_REQUIRE(again.front().removeError == 0);
  FUZZ_REQUIRE(Names(folder) == std::vector<std::string>{kept.filename().string()});
  FUZZ_REQUIRE(Bytes(kept) == complete);
  return 0;
}
