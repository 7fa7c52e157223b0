// The sample protocols read through the protocol module exactly as the runner reads them, in
// the editor's format, and show what docs/protocol.md says they show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "checker/protocol_check.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "staged_folder.h"

namespace vantiro::media_tests {
namespace {

struct SampleCase {
  const char* relpath;
  int minTrials;
  int maxTrials;
  int maxDelaySeconds;  // the longest delay or pause any block asks for
};

// The demo lets a tester through every feature in a few minutes; the long example is a session
// with realistic delays.
const SampleCase kSamples[] = {
    {"protocolos/demonstracao.txt", 6, 8, 3},
    {"protocolos/exemplo_duas_condicoes.txt", 20, 40, 30},
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.relpath; }

class SampleProtocol : public testing::TestWithParam<SampleCase> {
 protected:
  void SetUp() override {
    bytes_ = ReadStaged(GetParam().relpath);
    protocol_.LoadProtocol(Staged(GetParam().relpath));
  }

  // Every block, read as the runner reads it.
  std::vector<Ttrialblock> Blocks() const {
    std::vector<Ttrialblock> blocks;
    for (std::int64_t n = 1; n <= protocol_.CompleteBlocks(); ++n) {
      blocks.push_back(protocol_.ReadBlock(n));
    }
    return blocks;
  }

  std::string bytes_;
  TextLineStore store_;
  Tprotocol protocol_{store_};
};

TEST_P(SampleProtocol, EndsEveryLineWithCrLfAndHoldsOnlyPlainText) {
  ASSERT_GE(bytes_.size(), 2u);
  EXPECT_EQ(bytes_.substr(bytes_.size() - 2), "\r\n");
  for (std::size_t k = 0; k < bytes_.size(); ++k) {
    const unsigned char byte = static_cast<unsigned char>(bytes_[k]);
    if (byte == '\r') {
      ASSERT_TRUE(k + 1 < bytes_.size() && bytes_[k + 1] == '\n') << "lone CR at byte " << k;
    } else if (byte == '\n') {
      ASSERT_TRUE(k > 0 && bytes_[k - 1] == '\r') << "lone LF at byte " << k;
    } else {
      ASSERT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << static_cast<int>(byte) << " at " << k;
    }
  }
  // Loading changes nothing: the file already has the breaks the programs write.
  EXPECT_EQ(protocol_.Text(), bytes_);
}

TEST_P(SampleProtocol, IsWholeBlocksWithHeadersThatEveryReadAccepts) {
  EXPECT_EQ(protocol_.LineCount() % 8, 0);
  const std::int64_t blocks = protocol_.CompleteBlocks();
  EXPECT_GE(blocks, GetParam().minTrials);
  EXPECT_LE(blocks, GetParam().maxTrials);
  EXPECT_FALSE(protocol_.HasBlock(blocks + 1)) << "the runner would read one block too many";
  for (std::int64_t n = 1; n <= blocks; ++n) {
    EXPECT_EQ(protocol_.LineAt(8 * (n - 1)), BlockHeaderLine(n));
    EXPECT_NO_THROW(protocol_.ReadBlock(n)) << "block " << n;
  }
}

TEST_P(SampleProtocol, ShowsForcedAndFreeChoicesAResetAndAConditionPause) {
  bool forced = false, free = false, reset = false, pause = false;
  const std::vector<Ttrialblock> blocks = Blocks();
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Ttrialblock& block = blocks[k];
    forced = forced || block.mostrafixo != block.mostraaju;
    free = free || (block.mostrafixo && block.mostraaju);
    // Block 1's reset and pause have no effect, so they would show nothing.
    reset = reset || (k > 0 && block.resetat);
    pause = pause || (k > 0 && block.encerra && block.ajubase >= 1);
  }
  EXPECT_TRUE(forced);
  EXPECT_TRUE(free);
  EXPECT_TRUE(reset);
  EXPECT_TRUE(pause);
}

TEST_P(SampleProtocol, EveryBlockOffersAnAlternativeWithinTheDelaysItIsMeantFor) {
  for (const Ttrialblock& block : Blocks()) {
    // A block that offers neither alternative would hold the session on the choice page.
    EXPECT_TRUE(block.mostrafixo || block.mostraaju);
    for (std::int32_t seconds : {block.af1, block.af2, block.ajubase}) {
      EXPECT_GE(seconds, 1);
      EXPECT_LE(seconds, GetParam().maxDelaySeconds);
    }
  }
}

// tobrin's start asks before running a protocol with a warning: a sample runs straight away.
TEST_P(SampleProtocol, ChecksWithNeitherErrorNorWarning) {
  const Tcheckreport report = CheckProtocol(bytes_);
  for (const Tfinding& finding : report.findings) {
    ADD_FAILURE() << "line " << finding.line << ": " << finding.text;
  }
  EXPECT_EQ(report.stop.kind, Tstopkind::kNone);
}

INSTANTIATE_TEST_SUITE_P(Protocolos, SampleProtocol, testing::ValuesIn(kSamples),
                         [](const testing::TestParamInfo<SampleCase>& info) {
                           return CaseName(info.param.relpath);
                         });

}  // namespace
}  // namespace vantiro::media_tests
