// Files that are no protocol at all load and read by the same rules as any other: binary bytes,
// NUL bytes, a very long line, a great many empty lines.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "failure_text.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "temp_folder.h"
#include "text/cp1252.h"

namespace vantiro {
namespace {

using testkit::FailureText;
using testkit::IntegerErrorText;

class ProtocolBadInput : public ::testing::Test {
 protected:
  void Load(const std::string& bytes) {
    testing::WriteBytes(folder.Path("p.txt"), bytes);
    protocol.LoadProtocol(folder.Path("p.txt"));
  }

  testing::TempFolder folder;
  TextLineStore store;
  Tprotocol protocol{store};
};

TEST_F(ProtocolBadInput, BinaryFileReadsAsLinesAndBlocks) {
  std::mt19937 generator(7);
  std::string bytes(1 << 20, '\0');
  for (char& b : bytes) b = static_cast<char>(generator());
  Load(bytes);

  // The lines, put back together with CR LF, are the text; no line holds a break.
  std::string joined;
  for (std::int64_t i = 0; i < protocol.LineCount(); ++i) {
    const std::string line = protocol.LineAt(i);
    ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << "line " << i;
    joined += line + "\r\n";
  }
  const std::string text = protocol.Text();
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) {
    joined.resize(joined.size() - 2);
  }
  EXPECT_EQ(joined, text);

  // Every block reads, or fails with the conversion error of one of its integer lines.
  for (std::int64_t n = 1; protocol.HasBlock(n); ++n) {
    const Tblocktexts texts = protocol.BlockTexts(n);
    const std::string message = FailureText([&] { protocol.ReadBlock(n); });
    if (message == "(no failure)") continue;
    bool quotesAnIntegerLine = false;
    for (std::size_t k = 2; k <= 4; ++k) {
      quotesAnIntegerLine |= message == IntegerErrorText(Cp1252ToUtf8(texts[k]));
    }
    EXPECT_TRUE(quotesAnIntegerLine) << "block " << n;
  }
}

TEST_F(ProtocolBadInput, NulBytesAreBytesLikeAnyOther) {
  const std::string nul(1, '\0');
  Load(nul + "\r\nsim" + nul + "\r\nsim\r\n1" + nul + "\r\n2\r\n3\r\nsim\r\n" + nul);
  EXPECT_EQ(protocol.LineCount(), 8);
  EXPECT_EQ(protocol.LineAt(0), nul);
  EXPECT_EQ(protocol.LineAt(7), nul);
  EXPECT_EQ(FailureText([&] { protocol.ReadBlock(1); }),
            IntegerErrorText("1" + nul));
  EXPECT_EQ(protocol.BlockTexts(1)[0], "sim" + nul);
}

TEST_F(ProtocolBadInput, TenMegabyteLineIsOneLine) {
  const std::string longLine(10 << 20, '7');
  Load(longLine + "\r\nsim\r\nnao\r\n" + longLine + "\r\n1\r\n2\r\nnao\r\nsim\r\n");
  EXPECT_EQ(protocol.LineCount(), 8);
  EXPECT_EQ(protocol.LineAt(0), longLine);
  EXPECT_EQ(FailureText([&] { protocol.ReadBlock(1); }),
            IntegerErrorText(longLine));
  EXPECT_EQ(protocol.BlockTexts(1)[2], longLine);
}

TEST_F(ProtocolBadInput, MillionEmptyLines) {
  for (const std::string lineBreak : {"\r\n", "\n", "\r"}) {
    std::string bytes;
    for (int i = 0; i < 1'000'000; ++i) bytes += lineBreak;
    Load(bytes);
    EXPECT_EQ(protocol.LineCount(), 1'000'000);
    EXPECT_EQ(protocol.CompleteBlocks(), 125'000);
    EXPECT_TRUE(protocol.HasBlock(125'000));
    EXPECT_FALSE(protocol.HasBlock(125'001));
    EXPECT_EQ(protocol.LineAt(999'999), "");
    EXPECT_EQ(FailureText([&] { protocol.ReadBlock(125'000); }),
              IntegerErrorText(""));
    protocol.AppendBlock(125'001, {"sim", "sim", "1", "2", "3", "nao", "nao"});
    EXPECT_EQ(protocol.ReadBlock(125'001), (Ttrialblock{true, true, 1, 2, 3, false, false}));
  }
}

}  // namespace
}  // namespace vantiro
