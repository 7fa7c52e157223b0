// The protocol of two blocks as the editor writes it, built in memory and read from files with
// every kind of line break.
#include <gtest/gtest.h>

#include <string>

#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

// Holds one 16-line text and the two blocks it must read as, and brings that text into a protocol
// by two routes: appending its blocks, and loading it from files. Both routes end in the same
// check of counts and values, followed by a comparison of the whole text, which alone tells
// whether the final break is there.
const std::string kExample =
    "---tentativa 1\r\nsim\r\nsim\r\n5\r\n10\r\n10\r\nnao\r\nnao\r\n"
    "---tentativa 2\r\nsim\r\nnao\r\n5\r\n5\r\n8\r\nsim\r\nsim\r\n";

// The header's number is no part of a block's value; the fields are the seven lines below it.
const Ttrialblock kBlock1 = {true, true, 5, 10, 10, false, false};
const Ttrialblock kBlock2 = {true, false, 5, 5, 8, true, true};

// The example with each CR LF replaced by lineBreak.
std::string WithBreaks(const std::string& lineBreak) {
  std::string text;
  // The first pass finds the break at 14, after "---tentativa 1", and goes on from 16. Whatever
  // followed the last break would be dropped, which loses nothing here because kExample ends with
  // one.
  for (std::size_t at = 0, next; (next = kExample.find("\r\n", at)) != std::string::npos;
       at = next + 2) {
    text += kExample.substr(at, next - at) + lineBreak;
  }
  return text;
}

void ExpectTheExample(const Tprotocol& protocol) {
  EXPECT_EQ(protocol.LineCount(), 16);
  EXPECT_TRUE(protocol.HasBlock(2));
  EXPECT_FALSE(protocol.HasBlock(3));
  EXPECT_EQ(protocol.CompleteBlocks(), 2);
  EXPECT_EQ(protocol.ReadBlock(1), kBlock1);
  EXPECT_EQ(protocol.ReadBlock(2), kBlock2);
}

TEST(ProtocolExample, TwoBlocksReadAsTheEditorWroteThem) {
  TextLineStore store;
  Tprotocol protocol(store);
  protocol.AppendBlock(1, {"sim", "sim", "5", "10", "10", "nao", "nao"});
  protocol.AppendBlock(2, {"sim", "nao", "5", "5", "8", "sim", "sim"});
  ExpectTheExample(protocol);
  EXPECT_EQ(protocol.Text(), kExample);
}

TEST(ProtocolExample, SameLinesFromEveryKindOfFile) {
  struct Case {
    const char* name;
    std::string file;
    std::string text;  // after loading, and as saved
  };
  const std::string withoutFinal = kExample.substr(0, kExample.size() - 2);
  const Case cases[] = {
      {"CR LF", kExample, kExample},
      {"without the final CR LF", withoutFinal, withoutFinal},
      {"LF alone", WithBreaks("\n"), kExample},
      {"CR alone", WithBreaks("\r"), kExample},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteBytes(folder.Path("exemplo.txt"), c.file);
    // A new store for each case, so that a load cannot pass on text left by the one before.
    TextLineStore store;
    Tprotocol protocol(store);
    protocol.LoadProtocol(folder.Path("exemplo.txt"));
    ExpectTheExample(protocol);
    EXPECT_EQ(protocol.Text(), c.text);
    protocol.SaveProtocol(folder.Path("salvo.txt"));
    EXPECT_EQ(testing::ReadBytes(folder.Path("salvo.txt")), c.text);
  }
}

}  // namespace
}  // namespace vantiro
