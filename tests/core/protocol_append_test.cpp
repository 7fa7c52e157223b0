// Adding blocks as the editor does, and the change signal that the editor's block count follows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "failure_text.h"
#include "protocol_fixture.h"

namespace vantiro {
namespace {

using testkit::FailureText;
using Lines = std::vector<std::string>;

template <typename Store>
using ProtocolAppend = testkit::ProtocolOn<Store>;
TYPED_TEST_SUITE(ProtocolAppend, testkit::Stores);

// The seven value lines below a header, in order: two yes/no texts, three integers, two yes/no
// texts. "sim" reads as true and "nao" as false.
const Tblocktexts kEditorStart = {"sim", "sim", "5", "5", "10", "nao", "nao"};

TYPED_TEST(ProtocolAppend, BlockOnEmptyTextEndsEveryLineWithCrLf) {
  this->protocol.AppendBlock(1, kEditorStart);
  EXPECT_EQ(this->protocol.Text(),
            "---tentativa 1\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n");
  this->protocol.AppendBlock(2, {"nao", "sim", "0", "-1", "7", "sim", "sim"});
  EXPECT_EQ(this->protocol.LineCount(), 16);
  EXPECT_EQ(this->protocol.LineAt(8), "---tentativa 2");
  EXPECT_EQ(this->protocol.ReadBlock(2), (Ttrialblock{false, true, 0, -1, 7, true, true}));
  EXPECT_EQ(this->protocol.CompleteBlocks(), 2);
}

TYPED_TEST(ProtocolAppend, HeaderCarriesTheNumberInDecimal) {
  for (const std::int64_t number : {std::int64_t{1}, std::int64_t{10}, std::int64_t{2147483647}}) {
    this->store.Assign("");
    this->protocol.AppendBlock(number, kEditorStart);
    EXPECT_EQ(this->protocol.LineAt(0), "---tentativa " + std::to_string(number));
  }
}

TYPED_TEST(ProtocolAppend, TextsAreWrittenAsTheyStand) {
  // The length 3 is given because the literal alone would end at its NUL and leave just "n".
  // Appending does not check the values, so texts that cannot be read back as a block are still
  // stored.
  const Tblocktexts texts = {"", " sim", "x", "5 ", "\xE9\xFF", "Sim", std::string("n\0o", 3)};
  this->protocol.AppendBlock(1, texts);
  EXPECT_EQ(this->protocol.BlockTexts(1), texts);
  // The third text is the first integer field, so "x" is what the error quotes; the empty first
  // text raises no error.
  EXPECT_EQ(FailureText([&] { this->protocol.ReadBlock(1); }), "'x' is not a valid integer value");
}

TYPED_TEST(ProtocolAppend, TextWithoutFinalBreakKeepsEndingWithoutOne) {
  this->Load("a\r\nb");
  this->protocol.AppendBlock(3, kEditorStart);
  const Lines lines = this->Lines();
  // The break missing after "b" is written ahead of the header, and the block's own last line is
  // left open instead.
  EXPECT_EQ(this->protocol.Text(),
            "a\r\nb\r\n---tentativa 3\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao");

  this->Load("a\r\nb\r\n");
  this->protocol.AppendBlock(3, kEditorStart);
  EXPECT_EQ(this->Lines(), lines);
  EXPECT_EQ(this->protocol.Text(),
            "a\r\nb\r\n---tentativa 3\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n");
}

// Every block is eight lines, whatever the texts hold and whether or not the text it follows ends
// with a break; a text that ended without a break keeps ending without one where a last line can
// be written so, that is unless the block's last text is empty.
TYPED_TEST(ProtocolAppend, EveryBlockAddsExactlyEightLines) {
  struct Before {
    const char* name;
    std::string text;
  };
  const std::vector<Before> befores = {
      {"empty protocol", ""},
      {"final break", "a\r\nb\r\n"},
      {"no final break", "a\r\nb"},
      {"a block without its final break",
       "---tentativa 1\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao"},
  };
  std::vector<Tblocktexts> blocks;
  // Seven variants with one field emptied in each, so that an empty line falls at every place of
  // the block, the last one included.
  for (std::size_t k = 0; k < kEditorStart.size(); ++k) {
    Tblocktexts texts = kEditorStart;
    texts[k].clear();
    blocks.push_back(texts);
  }
  blocks.push_back({"", "", "5", "", "10", "", "nao"});
  blocks.push_back({"sim", "nao", "", "", "", "nao", ""});
  blocks.push_back({"", "", "", "", "", "", ""});
  blocks.push_back(kEditorStart);

  for (const Before& before : befores) {
    for (const Tblocktexts& texts : blocks) {
      std::string shown;
      for (const std::string& text : texts) shown += "[" + text + "]";
      SCOPED_TRACE(std::string(before.name) + ", texts " + shown);
      this->Load(before.text);
      // An empty text does not count as open, so the first block of an empty protocol must end
      // with a break.
      const bool endedOpen = !before.text.empty() && before.text.back() != '\n';
      const Lines earlier = this->Lines();
      const std::int64_t count = this->protocol.LineCount();

      this->protocol.AppendBlock(5, texts);
      // A wrong count would shift every position checked below, so the test stops here.
      ASSERT_EQ(this->protocol.LineCount(), count + 8);
      EXPECT_EQ(this->protocol.LineAt(count), "---tentativa 5");
      for (std::int64_t k = 0; k < 7; ++k) {
        EXPECT_EQ(this->protocol.LineAt(count + 1 + k), texts[static_cast<std::size_t>(k)])
            << "field " << k;
      }
      const std::string text = this->protocol.Text();
      const bool endsOpen = text.size() >= 2 && text.substr(text.size() - 2) != "\r\n";
      // An empty seventh text needs its break to be a line at all: left out, the block would add
      // seven lines, not eight.
      EXPECT_EQ(endsOpen, endedOpen && !texts.back().empty());

      // The next block still starts where the editor expects it.
      this->protocol.AppendBlock(6, kEditorStart);
      ASSERT_EQ(this->protocol.LineCount(), count + 16);
      EXPECT_EQ(this->protocol.LineAt(count + 8), "---tentativa 6");
      EXPECT_EQ(this->protocol.LineAt(count + 15), "nao");
      const Lines after = this->Lines();
      EXPECT_EQ(Lines(after.begin(), after.begin() + count), earlier);
      // The new block matches a block number only when whole blocks stand before it: count 0 makes
      // it block 1 of 2, count 8 makes it block 2 of 3. After the two lines "a" and "b" it would
      // straddle two blocks.
      if (count % 8 == 0) {
        EXPECT_EQ(this->protocol.CompleteBlocks(), count / 8 + 2);
        EXPECT_EQ(this->protocol.BlockTexts(count / 8 + 1), texts);
      }
    }
  }
}

TYPED_TEST(ProtocolAppend, BlockAfterTrailingEmptyLineKeepsTheEmptyLine) {
  this->Load("a\r\n\r\n");
  this->protocol.AppendBlock(1, kEditorStart);
  EXPECT_EQ(this->Lines(),
            (Lines{"a", "", "---tentativa 1", "sim", "sim", "5", "5", "10", "nao", "nao"}));
  EXPECT_EQ(this->protocol.CompleteBlocks(), 1);
}

TYPED_TEST(ProtocolAppend, ChangeIsSignalledAfterEachLine) {
  this->protocol.AppendBlock(1, kEditorStart);
  std::vector<std::int64_t> countsSeen;
  // Set after the first block, so that just the second one's signals are recorded. The handler
  // reads the protocol while AppendBlock is still running: 9 to 15 lines give 1, and 16 give 2.
  this->protocol.SetChangeHandler([&] { countsSeen.push_back(this->protocol.CompleteBlocks()); });
  this->protocol.AppendBlock(2, kEditorStart);
  // The editor's count passes through the intermediate counts and ends on the new one.
  EXPECT_EQ(countsSeen, (std::vector<std::int64_t>{1, 1, 1, 1, 1, 1, 1, 2}));
}

TYPED_TEST(ProtocolAppend, LoadSignalsOnlyWhenTheTextChanges) {
  this->Load("a\r\nb\r\n");
  EXPECT_EQ(this->changes, 1);
  this->Load("a\r\nb\r\n");
  EXPECT_EQ(this->changes, 1) << "the same file again";
  // What counts is the text as held, with its breaks already turned to CR LF, so this file brings
  // nothing new.
  this->Load("a\nb\n");
  EXPECT_EQ(this->changes, 1) << "the same lines with other breaks";
  this->Load("a\r\nb");
  EXPECT_EQ(this->changes, 2) << "the final break dropped";
  this->protocol.SaveProtocol(this->folder.Path("saved.txt"));
  EXPECT_EQ(this->changes, 2) << "saving";
  EXPECT_THROW(this->protocol.LoadProtocol(this->folder.Path("missing.txt")), Failure);
  EXPECT_EQ(this->changes, 2) << "a failed load";
  EXPECT_EQ(this->protocol.Text(), "a\r\nb");
}

TYPED_TEST(ProtocolAppend, EmptyFileOverEmptyTextChangesNothing) {
  this->Load("");
  EXPECT_EQ(this->changes, 0);
}

}  // namespace
}  // namespace vantiro
