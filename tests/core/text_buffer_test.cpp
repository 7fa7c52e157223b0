// The indexed text: its segments are those of the text split at every CR LF, after any sequence
// of replacements and appends, whatever the lengths of its lines.
#include "text/text_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vantiro {
namespace {

// The segments of a text found the plain way, to compare the index against.
std::vector<std::string> SplitAtBreaks(const std::string& text) {
  std::vector<std::string> segments;
  std::size_t begin = 0;
  for (std::size_t at; (at = text.find("\r\n", begin)) != std::string::npos; begin = at + 2) {
    segments.push_back(text.substr(begin, at - begin));
  }
  segments.push_back(text.substr(begin));
  return segments;
}

std::vector<std::string> Segments(const TextBuffer& buffer) {
  std::vector<std::string> segments;
  for (std::int64_t i = 0; i < buffer.SegmentCount(); ++i) {
    segments.emplace_back(buffer.SegmentView(i));
  }
  return segments;
}

// Every offset lies in the segment whose span (with its break) holds it.
void ExpectSegmentOfEveryOffset(const TextBuffer& buffer) {
  for (std::size_t offset = 0; offset <= buffer.Size(); ++offset) {
    const std::int64_t i = buffer.SegmentOf(offset);
    ASSERT_GE(offset, buffer.SegmentStart(i)) << offset;
    if (i + 1 < buffer.SegmentCount()) {
      ASSERT_LT(offset, buffer.SegmentStart(i + 1)) << offset;
    }
  }
}

TEST(TextBuffer, SegmentsAreThePiecesBetweenBreaks) {
  const std::string texts[] = {
      "",
      "a",
      "a\r\n",
      "\r\n",
      "a\r\nb",
      "\r\n\r\n",
      "a\rb",
      "a\nb",
      "a\n\rb",
      "\r\r\n\n",
      "x\r\n\r\ny\r",
      "\r",
      "\n",
      "\r\n\r\n\r",
      std::string("\0\r\n\0", 4),
      "\xff\r\n\xe3",
  };
  for (const std::string& text : texts) {
    const TextBuffer buffer(text);
    EXPECT_EQ(Segments(buffer), SplitAtBreaks(text)) << text;
    EXPECT_EQ(buffer.Text(), text);
    ExpectSegmentOfEveryOffset(buffer);
  }
}

TEST(TextBuffer, EmptyTextIsOneEmptySegment) {
  const TextBuffer buffer;
  EXPECT_EQ(buffer.SegmentCount(), 1);
  EXPECT_EQ(buffer.SegmentLength(0), 0u);
  EXPECT_EQ(buffer.SegmentOf(0), 0);
}

struct ReplaceCase {
  const char* name;
  std::string before;
  std::size_t offset;
  std::size_t count;
  std::string bytes;
};

// Replacements at and around breaks: breaks made by joining a CR and an LF, breaks split by an
// insertion between their two bytes, breaks removed, kept or added.
TEST(TextBuffer, ReplaceKeepsTheSegmentsOfTheNewText) {
  const ReplaceCase cases[] = {
      {"insert in a line", "ab\r\ncd", 1, 0, "x"},
      {"insert a break", "abcd", 2, 0, "\r\n"},
      {"insert two breaks", "abcd", 2, 0, "\r\n\r\n"},
      {"remove a break", "ab\r\ncd", 2, 2, ""},
      {"remove the CR only", "ab\r\ncd", 2, 1, ""},
      {"remove the LF only", "ab\r\ncd", 3, 1, ""},
      {"insert between CR and LF", "ab\r\ncd", 3, 0, "x"},
      {"LF after a lone CR", "ab\rcd", 3, 0, "\n"},
      {"CR before a lone LF", "ab\ncd", 2, 0, "\r"},
      {"join CR and LF by removing", "a\rx\nb", 2, 1, ""},
      {"replace across breaks", "a\r\nb\r\nc\r\nd", 2, 6, "Q"},
      {"replace across breaks with breaks", "a\r\nb\r\nc\r\nd", 1, 7, "\r\n1\r\n2\r\n3"},
      {"at the very start", "\r\nab", 0, 0, "z"},
      {"remove the first break", "\r\nab", 0, 2, ""},
      {"at the very end", "ab\r", 3, 0, "\n"},
      {"clear all", "a\r\nb\r\n", 0, 6, ""},
      {"into empty", "", 0, 0, "x\r\n\r\ny"},
      {"break after a break", "a\r\n", 3, 0, "\r\n"},
      {"change well after the breaks", "a\r\nb\r\nccccccc", 10, 2, "\r\n"},
  };
  for (const ReplaceCase& c : cases) {
    TextBuffer buffer(c.before);
    buffer.Replace(c.offset, c.count, c.bytes);
    std::string after = c.before;
    after.replace(c.offset, c.count, c.bytes);
    EXPECT_EQ(buffer.Text(), after) << c.name;
    EXPECT_EQ(Segments(buffer), SplitAtBreaks(after)) << c.name;
    ExpectSegmentOfEveryOffset(buffer);
  }
}

// Many random edits of a text rich in breaks and lone CR and LF bytes.
TEST(TextBuffer, RandomEditsMatchTheTextSplitAnew) {
  std::mt19937 random(20261216);
  const std::string alphabet = "ab\r\n\r\n\r\n";
  auto randomBytes = [&](std::size_t most) {
    std::string bytes(random() % (most + 1), ' ');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    return bytes;
  };
  std::string text = randomBytes(40);
  TextBuffer buffer(text);
  for (int step = 0; step < 3000; ++step) {
    if (step % 7 == 0) {
      const std::string bytes = randomBytes(5);
      buffer.Append(bytes);
      text += bytes;
    } else {
      const std::size_t offset = random() % (text.size() + 1);
      const std::size_t count = random() % (text.size() - offset + 1) % 6;
      const std::string bytes = randomBytes(6);
      buffer.Replace(offset, count, bytes);
      text.replace(offset, count, bytes);
    }
    ASSERT_EQ(Segments(buffer), SplitAtBreaks(text)) << "step " << step;
  }
  ExpectSegmentOfEveryOffset(buffer);
}

TEST(TextBuffer, InsideBreakIsOnlyBetweenCrAndLf) {
  const TextBuffer buffer(std::string("a\r\nb\rc\nd\r\n"));
  std::vector<std::size_t> inside;
  for (std::size_t offset = 0; offset <= buffer.Size(); ++offset) {
    if (buffer.InsideBreak(offset)) inside.push_back(offset);
  }
  EXPECT_EQ(inside, (std::vector<std::size_t>{2, 9}));
}

TEST(TextBuffer, AHugeLineIsOneSegmentAndEditsInItKeepItSo) {
  std::string line(20'000'000, 'x');
  TextBuffer buffer(line);
  EXPECT_EQ(buffer.SegmentCount(), 1);
  buffer.Replace(10'000'000, 1, "\r\n");
  ASSERT_EQ(buffer.SegmentCount(), 2);
  EXPECT_EQ(buffer.SegmentLength(0), 10'000'000u);
  EXPECT_EQ(buffer.SegmentLength(1), 9'999'999u);
  EXPECT_EQ(buffer.SegmentOf(10'000'001), 0);
  EXPECT_EQ(buffer.SegmentOf(10'000'002), 1);
  buffer.Replace(10'000'000, 2, "");
  EXPECT_EQ(buffer.SegmentCount(), 1);
  EXPECT_EQ(buffer.Size(), 19'999'999u);
}

TEST(TextBuffer, AMillionEmptyLines) {
  std::string text;
  for (int i = 0; i < 1'000'000; ++i) text += "\r\n";
  TextBuffer buffer(std::move(text));
  ASSERT_EQ(buffer.SegmentCount(), 1'000'001);
  EXPECT_EQ(buffer.SegmentStart(500'000), 1'000'000u);
  EXPECT_EQ(buffer.SegmentOf(1'000'001), 500'000);
  // Removing the LF of one break leaves its CR alone before the next break: one segment fewer,
  // and that segment holds the CR.
  buffer.Replace(1'000'001, 1, "");
  EXPECT_EQ(buffer.SegmentCount(), 1'000'000);
  EXPECT_EQ(buffer.SegmentView(499'999), "");
  EXPECT_EQ(buffer.SegmentView(500'000), "\r");
  EXPECT_EQ(buffer.SegmentView(500'001), "");
  buffer.Append("z");
  EXPECT_EQ(buffer.SegmentView(buffer.SegmentCount() - 1), "z");
}

TEST(TextBuffer, ReleaseLeavesAnEmptyTextAndTouchesNoOtherMemory) {
  // Sizes from a few bytes (amid other allocations) to several MiB (memory of its own).
  for (const std::size_t size : {0u, 7u, 5'000u, 70'000u, 300'000u, 6'000'000u}) {
    SCOPED_TRACE(size);
    std::string text(size, 'r');
    for (std::size_t at = 5; at + 1 < size; at += 11) text.replace(at, 2, "\r\n");
    const std::string neighbourText(size / 2 + 3, 'n');
    TextBuffer before(neighbourText);
    TextBuffer released(text);
    TextBuffer after(neighbourText + "\r\n" + neighbourText);
    released.Release();
    EXPECT_EQ(released.Size(), 0u);
    EXPECT_EQ(Segments(released), std::vector<std::string>{""});
    released.Append("a\r\nb");
    EXPECT_EQ(Segments(released), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Segments(before), std::vector<std::string>{neighbourText});
    EXPECT_EQ(Segments(after), (std::vector<std::string>{neighbourText, neighbourText}));
  }
}

}  // namespace
}  // namespace vantiro
