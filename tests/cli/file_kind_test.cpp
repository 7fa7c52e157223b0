// Telling, from a file's first bytes, a session record or a protocol from any other file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/file_kind.h"
#include "protocol_bytes.h"
#include "record_bytes.h"

namespace vantiro::cli {
namespace {

// One table of byte strings goes through both KindOf and ReadsAsProtocol. The first sorts them
// into record, binary or protocol, where protocol also takes in plain text of other sorts and even
// an empty file; the second is the stricter answer, asking whether the lines have the form of a
// block.
TEST(FileKind, ProtocolsAndRecordsAreToldFromOtherFiles) {
  const std::string protocol = vantiro::testing::ProtocolBytes(
      {vantiro::testing::Block(true, true, "5", "15", "10"), vantiro::testing::Block(true, false, "5", "5", "8")});
  std::string otherHeader = protocol;
  // Only the header's 14 characters are replaced, so its line break and the lines of the block
  // stay where they were.
  otherHeader.replace(0, std::string("---tentativa 1").size(), "bloco um");
  // Grown to at least twice kProtocolStartBytes, so that the substr below yields exactly that many
  // bytes.
  std::string longer = protocol;
  while (longer.size() < 2 * kProtocolStartBytes) longer += protocol;
  struct Case {
    const char* name;
    std::string bytes;
    Tfilekind kind;
    bool protocol;
  };
  // Integers pass as "$A", " 3" and "-1", but "5 " with its trailing blank does not. The strings
  // holding NULs give their lengths, 16 and 17, or they would end at the first NUL.
  const std::vector<Case> cases = {
      {"as lusket writes it", protocol, Tfilekind::kProtocol, true},
      {"its start only", longer.substr(0, kProtocolStartBytes), Tfilekind::kProtocol, true},
      {"cut after the header", "---tentativa 1", Tfilekind::kProtocol, true},
      {"another header, the block in place", otherHeader, Tfilekind::kProtocol, true},
      {"LF breaks", "x\nsim\nnao\n$A\n 3\n-1\n", Tfilekind::kProtocol, true},
      {"a flag out of place", "x\r\nsim\r\ntalvez\r\n5\r\n5\r\n10\r\n", Tfilekind::kProtocol,
       false},
      {"a delay that is no integer", "x\r\nsim\r\nnao\r\n5\r\n5 \r\n10\r\n",
       Tfilekind::kProtocol, false},
      {"five lines only", "x\r\nsim\r\nnao\r\n5\r\n5\r\n", Tfilekind::kProtocol, false},
      {"a table", "arquivo,participante,idade\r\na.txt,Ana,9\r\n", Tfilekind::kProtocol, false},
      {"a check report", "P.txt: condição 1: tentativas 1 a 2\n", Tfilekind::kProtocol, false},
      {"empty", "", Tfilekind::kProtocol, false},
      {"a session record", testing::kExampleRecord, Tfilekind::kRecord, false},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), Tfilekind::kBinary, false},
      {"a header then a NUL", std::string("---tentativa 1\r\n\0", 17), Tfilekind::kBinary, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KindOf(c.bytes), c.kind);
    EXPECT_EQ(ReadsAsProtocol(c.bytes), c.protocol);
  }
}

}  // namespace
}  // namespace vantiro::cli
