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
  const Tblocktexts texts = {"", " sim", "x", "5 ", "\xE9\xFF", "Sim", std::string("n\0o", 3)};
  this->protocol.AppendBlock(1, texts);
  EXPECT_EQ(this->protocol.BlockTexts(1), texts);
  EXPECT_EQ(FailureText([&] { this->protocol.ReadBlock(1); }), "'x' is not a valid integer value");
}

TYPED_TEST(ProtocolAppend, TextWithoutFinalBreakKeepsEndingWithoutOne) {
  this->Load("a\r\nb");
  this->protocol.AppendBlock(3, kEditorStart);
  const Lines lines = this->Lines();
  EXPECT_EQ(this->protocol.Text(),
            "a\r\nb\r\n---tentativa 3\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao");

  this->Load("a\r\nb\r\n");
  this->protocol.AppendBlock(3, kEditorStart);
  EXPECT_EQ(this->Lines(), lines);
  EXPECT_EQ(this->protocol.Text(),
            "a\r\nb\r\n---tentativa 3\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n");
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
