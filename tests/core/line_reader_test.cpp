// Lines read from raw bytes are the lines a loaded protocol holds.
#include "text/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "text/line_breaks.h"

namespace vantiro {
namespace {

// Collects lines until Next returns false. Each one is copied into its own string, because the
// same view is filled again on the next turn.
std::vector<std::string> ReadLines(std::string_view bytes) {
  std::vector<std::string> lines;
  LineReader reader(bytes);
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(line);
  return lines;
}

// Takes the other route to the lines: breaks become CR LF first, and the text enters the store
// after the protocol is built on it, so the protocol has to answer from text assigned later.
std::vector<std::string> ProtocolLines(std::string_view bytes) {
  TextLineStore store;
  Tprotocol protocol(store);
  store.Assign(NormaliseLineBreaks(bytes));
  std::vector<std::string> lines;
  for (std::int64_t i = 0; i < protocol.LineCount(); ++i) lines.push_back(protocol.LineAt(i));
  return lines;
}

// A break closes a line and a final break opens none: "\r\r\n\n" is CR, CR LF, LF and gives three
// empty lines.
struct Case {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(LineReader, ReadsTheLinesAProtocolHolds) {
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\n", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"\r", {""}},
      {"\r\r\n\n", {"", "", ""}},
      {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLines(c.bytes), c.lines) << "bytes: " << testing::PrintToString(c.bytes);
    EXPECT_EQ(ProtocolLines(c.bytes), c.lines) << "bytes: " << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace vantiro
