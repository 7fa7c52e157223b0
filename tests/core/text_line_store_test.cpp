// The in-memory store's own promises, beyond what the protocol asks of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/text_line_store.h"

namespace vantiro {
namespace {

std::vector<std::string> Segments(const TextLineStore& store) {
  std::vector<std::string> segments;
  for (std::int64_t i = 0; i < store.SegmentCount(); ++i) segments.push_back(store.Segment(i));
  return segments;
}

TEST(TextLineStore, BreakSplitAcrossTwoAppendsCountsOnce) {
  TextLineStore store;
  store.Append("a\r");
  EXPECT_EQ(Segments(store), (std::vector<std::string>{"a\r"}));
  store.Append("\nb");
  EXPECT_EQ(Segments(store), (std::vector<std::string>{"a", "b"}));
  store.Append("\r");
  store.Append("\n");
  EXPECT_EQ(Segments(store), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_TRUE(store.LastSegmentEmpty());
  EXPECT_EQ(store.Text(), "a\r\nb\r\n");
}

TEST(TextLineStore, TakeAndAssignGiveTheSameSegments) {
  TextLineStore assigned;
  TextLineStore taken;
  int signals = 0;
  taken.SetChangeHandler([&] { ++signals; });
  const std::string text = "x\r\n\r\ny\rz\r\n";
  assigned.Assign(text);
  taken.Take(std::string(text));
  EXPECT_EQ(Segments(taken), Segments(assigned));
  EXPECT_EQ(Segments(taken), (std::vector<std::string>{"x", "", "y\rz", ""}));
  EXPECT_TRUE(taken.HoldsText(text));
  EXPECT_FALSE(taken.HoldsText("x\r\n"));
  EXPECT_EQ(signals, 1);
}

}  // namespace
}  // namespace vantiro
