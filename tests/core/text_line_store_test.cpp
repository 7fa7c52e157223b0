// The in-memory store's own promises, beyond what the protocol asks of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/text_line_store.h"

namespace vantiro {
namespace {

// Checks how a text store splits its text at CR LF and how it reports its changes, reading the
// segments through this helper, which gathers them in index order. The tests build or replace the
// text by several routes, then compare the segments, the whole text or the notices heard.
// Callbacks are set before the changes they must hear.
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
  // The same join with nothing after it: the CR is first the end of the last segment, then the LF
  // makes the pair a break and leaves an empty segment behind it.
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

// Each change is heard by the observer, with what it did, before the protocol's change handler,
// and once more after it.
TEST(TextLineStore, ObserverHearsEachChangeBeforeTheHandler) {
  TextLineStore store;
  std::vector<std::string> heard;
  store.SetObserver([&](const TextLineStore::Change& c) {
    heard.push_back((c.whole ? "whole " : "") + std::to_string(c.offset) + " -" +
                    std::to_string(c.removed) + " +" + std::to_string(c.inserted));
  }, [&] { heard.push_back("after"); });
  store.SetChangeHandler([&] { heard.push_back("changed"); });
  store.Assign("ab\r\n");
  store.Append("cd");
  // The text is "ab\r\ncd" here, so 3 bytes from offset 1 are the b, the CR and the LF; with XY in
  // their place it becomes aXYcd.
  store.Replace(1, 3, "XY");
  TextBuffer other(std::string("zz"));
  // A whole change reports 0 bytes removed, even here where the five bytes of aXYcd give way to
  // zz.
  store.TakeText(other);
  EXPECT_EQ(heard, (std::vector<std::string>{"whole 0 -0 +4", "changed", "after",
                                             "4 -0 +2", "changed", "after",
                                             "1 -3 +2", "changed", "after",
                                             "whole 0 -0 +2", "changed", "after"}));
  EXPECT_EQ(store.Text(), "zz");
  EXPECT_EQ(other.Text(), "aXYcd");  // the former text comes back to the caller
}

}  // namespace
}  // namespace vantiro
