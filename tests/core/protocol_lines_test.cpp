// The protocol as a list of lines and blocks: how a loaded text splits into lines, how blocks
// are counted by the runner and by the editor, and positions outside the list.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "failure_text.h"
#include "protocol_fixture.h"

namespace vantiro {
namespace {

using testkit::FailureText;
using Lines = std::vector<std::string>;

template <typename Store>
using ProtocolLines = testkit::ProtocolOn<Store>;
TYPED_TEST_SUITE(ProtocolLines, testkit::Stores);

const std::string kEmptyIntegerError = "'' is not a valid integer value";
// Value-initialized, so all seven texts are empty.
const Tblocktexts kNoTexts{};  // what a block without value lines gives

TYPED_TEST(ProtocolLines, LoadedTextSplitsAtEveryKindOfBreak) {
  struct Case {
    const char* name;
    std::string file;
    Lines lines;
    std::string text;  // the text after loading
  };
  // A break ends a line and does not open another, so "a" CR LF is one line and only a second
  // break adds an empty one. CR LF together is one break, but LF CR is two, and in CR CR LF the
  // first CR stands alone.
  const std::vector<Case> cases = {
      {"empty file", "", {}, ""},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}, "a\r\nb\r\n"},
      {"no final break", "a\r\nb", {"a", "b"}, "a\r\nb"},
      {"LF alone", "a\nb\n", {"a", "b"}, "a\r\nb\r\n"},
      {"CR alone", "a\rb\r", {"a", "b"}, "a\r\nb\r\n"},
      {"LF then CR is two breaks", "a\n\rb", {"a", "", "b"}, "a\r\n\r\nb"},
      {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}, "a\r\n\r\nb"},
      {"mixed breaks", "a\rb\nc\r\nd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd"},
      {"two final breaks", "a\r\nb\r\n\r\n", {"a", "b", ""}, "a\r\nb\r\n\r\n"},
      {"two final LFs", "a\n\n", {"a", ""}, "a\r\n\r\n"},
      {"a break alone", "\r\n", {""}, "\r\n"},
      {"a lone CR at the end", "a\r", {"a"}, "a\r\n"},
      {"blank lines count", "\r\n \r\n\r\nx", {"", " ", "", "x"}, "\r\n \r\n\r\nx"},
  };
  for (const auto& c : cases) {
    this->Load(c.file);
    EXPECT_EQ(this->Lines(), c.lines) << c.name;
    EXPECT_EQ(this->protocol.Text(), c.text) << c.name;
  }
}

TYPED_TEST(ProtocolLines, EmptyProtocol) {
  auto& p = this->protocol;
  EXPECT_EQ(p.LineCount(), 0);
  EXPECT_EQ(p.LineAt(0), "");
  EXPECT_FALSE(p.HasBlock(1));
  EXPECT_EQ(p.CompleteBlocks(), 0);
  EXPECT_EQ(p.BlockTexts(1), kNoTexts);
  EXPECT_EQ(FailureText([&] { p.ReadBlock(1); }), kEmptyIntegerError);
}

// Two complete blocks and the first r lines of a third: what the runner runs and what the editor
// counts, with and without a final line break.
TYPED_TEST(ProtocolLines, BlocksCountedByRunnerAndEditor) {
  const std::string twoBlocks =
      "---tentativa 1\r\nsim\r\nnao\r\n5\r\n5\r\n8\r\nnao\r\nnao\r\n"
      "---tentativa 2\r\nsim\r\nnao\r\n5\r\n5\r\n8\r\nnao\r\nnao\r\n";
  const Lines third = {"---tentativa 3", "sim", "sim", "7", "8", "9", "sim", "sim"};
  for (std::size_t r = 0; r < 8; ++r) {
    for (const bool finalBreak : {true, false}) {
      SCOPED_TRACE("third block lines " + std::to_string(r) +
                   (finalBreak ? ", final break" : ", no final break"));
      std::string text = twoBlocks;
      for (std::size_t k = 0; k < r; ++k) text += third[k] + "\r\n";
      // Takes off the last CR LF. With r = 0 that is the break of block 2, whose last line still
      // counts, so the total stays 16.
      if (!finalBreak) text.resize(text.size() - 2);
      this->Load(text);
      auto& p = this->protocol;

      EXPECT_EQ(p.LineCount(), static_cast<std::int64_t>(16 + r));
      EXPECT_EQ(p.CompleteBlocks(), 2);
      EXPECT_TRUE(p.HasBlock(2));
      // The header line alone is enough for the block to exist, while CompleteBlocks stays at 2
      // until all eight lines are there.
      EXPECT_EQ(p.HasBlock(3), r > 0);
      EXPECT_FALSE(p.HasBlock(4));

      Tblocktexts expected;
      // third[0] is the header and is skipped, so line k lands in field k - 1; with r of 0 or 1
      // every field stays empty.
      for (std::size_t k = 1; k < r; ++k) expected[k - 1] = third[k];
      EXPECT_EQ(p.BlockTexts(3), expected);

      if (r <= 5) {
        // The first missing integer line reads as the empty text.
        EXPECT_EQ(FailureText([&] { p.ReadBlock(3); }), kEmptyIntegerError);
      } else {
        // Missing yes/no lines read as false without an error: with r = 6 both last fields are
        // false, with r = 7 only the last.
        EXPECT_EQ(p.ReadBlock(3), (Ttrialblock{true, true, 7, 8, 9, r == 7, false}));
      }
    }
  }
}

TYPED_TEST(ProtocolLines, TrailingEmptyLineMakesABlockThatFails) {
  // The eight x are one header line, not eight lines. The final empty line is the ninth, at index
  // 8, and so becomes the header of block 2.
  this->Load(std::string(8, 'x') + "\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n\r\n");
  auto& p = this->protocol;
  EXPECT_EQ(p.LineCount(), 9);
  EXPECT_TRUE(p.HasBlock(2));
  EXPECT_EQ(p.CompleteBlocks(), 1);
  EXPECT_EQ(FailureText([&] { p.ReadBlock(2); }), kEmptyIntegerError);
}

TYPED_TEST(ProtocolLines, EmptyLineBetweenBlocksShiftsLaterBlocks) {
  this->Load(
      "---tentativa 1\r\nsim\r\nsim\r\n1\r\n2\r\n3\r\nnao\r\nnao\r\n"
      "\r\n"
      "---tentativa 2\r\nsim\r\nnao\r\n4\r\n5\r\n6\r\nsim\r\nsim\r\n");
  auto& p = this->protocol;
  EXPECT_EQ(p.LineCount(), 17);
  EXPECT_EQ(p.CompleteBlocks(), 2);
  // Block 2 starts at the empty line: its values are the header and the first six lines.
  EXPECT_EQ(p.BlockTexts(2),
            (Tblocktexts{"---tentativa 2", "sim", "nao", "4", "5", "6", "sim"}));
  // The shift puts "nao" in the third field, where the first integer is expected.
  EXPECT_EQ(FailureText([&] { p.ReadBlock(2); }), "'nao' is not a valid integer value");
  EXPECT_TRUE(p.HasBlock(3));
  EXPECT_EQ(p.BlockTexts(3), kNoTexts);
}

TYPED_TEST(ProtocolLines, HeaderLineIsNeverRead) {
  for (const std::string header : {"", "---tentativa 9", "anything at all", "sim", "\xFF\xFE"}) {
    // The values also fix the reading rules: "$10" is hexadecimal and gives 16, leading blanks
    // before "30" are skipped, and "SIM" is false because only the lower-case text counts.
    this->Load(header + "\r\nsim\r\nnao\r\n$10\r\n-2\r\n  30\r\nSIM\r\nsim\r\n");
    EXPECT_EQ(this->protocol.ReadBlock(1), (Ttrialblock{true, false, 16, -2, 30, false, true}))
        << header;
  }
}

TYPED_TEST(ProtocolLines, PositionsOutsideTheListReadAsEmpty) {
  this->Load("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n");
  auto& p = this->protocol;
  constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin32 = std::int64_t{std::numeric_limits<std::int32_t>::min()};
  constexpr auto kMax32 = std::int64_t{std::numeric_limits<std::int32_t>::max()};

  // Index 8 is the first past the end. kMax32 is 64 bits wide, so kMax32 * 8 + 1 is computed
  // without overflow; it is the first value line of block kMax32 + 1.
  for (const std::int64_t i : {std::int64_t{-1}, std::int64_t{-8}, kMin32, kMin64, std::int64_t{8},
                               kMax32, kMax32 * 8 + 1, kMax64}) {
    EXPECT_EQ(p.LineAt(i), "") << "line " << i;
  }
  // Block numbers the editor's recall may be given: below 1, and 8k beyond 32 bits.
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, kMin32, kMin64, std::int64_t{2},
                               kMax32, kMax32 + 1, kMax64 / 8 + 1, kMax64}) {
    EXPECT_EQ(p.BlockTexts(n), kNoTexts) << "block " << n;
    EXPECT_FALSE(p.HasBlock(n)) << "block " << n;
    EXPECT_EQ(FailureText([&] { p.ReadBlock(n); }), kEmptyIntegerError) << "block " << n;
  }
  // The one block that does exist still reads, with "a" as its header.
  EXPECT_EQ(p.BlockTexts(1), (Tblocktexts{"b", "c", "d", "e", "f", "g", "h"}));
}

}  // namespace
}  // namespace vantiro
