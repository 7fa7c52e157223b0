// The protocol of two blocks as the editor writes it.
#include <gtest/gtest.h>

#include "protocol/protocol.h"
#include "protocol/text_line_store.h"

namespace vantiro {
namespace {

TEST(ProtocolExample, TwoBlocksReadAsTheEditorWroteThem) {
  TextLineStore store;
  Tprotocol protocol(store);
  protocol.AppendBlock(1, {"sim", "sim", "5", "10", "10", "nao", "nao"});
  protocol.AppendBlock(2, {"sim", "nao", "5", "5", "8", "sim", "sim"});
  EXPECT_EQ(protocol.LineCount(), 16);
  EXPECT_TRUE(protocol.HasBlock(2));
  EXPECT_FALSE(protocol.HasBlock(3));
  EXPECT_EQ(protocol.CompleteBlocks(), 2);
  EXPECT_EQ(protocol.LineAt(8), "---tentativa 2");
  const Ttrialblock block = protocol.ReadBlock(2);
  EXPECT_EQ(block, (Ttrialblock{true, false, 5, 5, 8, true, true}));
  EXPECT_EQ(protocol.Text().substr(0, 22), "---tentativa 1\r\nsim\r\ns");
}

}  // namespace
}  // namespace vantiro
