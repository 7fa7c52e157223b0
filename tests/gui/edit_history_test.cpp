// Taking edits back and making them again, applied to a text as a text box applies them.
#include "gui/edit_history.h"

#include <gtest/gtest.h>

#include <string>

#include "text/text_buffer.h"

namespace vantiro {
namespace {

using gui::EditHistory;
using gui::TextEdit;

// A text with its history, edited as a box edits: each edit applied, then recorded.
class EditedText : public ::testing::Test {
 protected:
  void Edit(std::size_t offset, std::size_t count, const std::string& bytes, bool typing) {
    TextEdit edit{offset, text.Text().substr(offset, count), bytes};
    text.Replace(offset, count, bytes);
    history.Record(std::move(edit), typing);
  }
  void Type(const std::string& bytes) { Edit(text.Size(), 0, bytes, true); }
  void Apply(const TextEdit& edit) {
    text.Replace(edit.offset, edit.removed.size(), edit.inserted);
  }
  bool Undo() {
    const auto edit = history.Undo();
    if (edit) Apply(*edit);
    return edit.has_value();
  }
  bool Redo() {
    const auto edit = history.Redo();
    if (edit) Apply(*edit);
    return edit.has_value();
  }

  TextBuffer text;
  EditHistory history;
};

TEST_F(EditedText, TypingRunIsOneUndo) {
  for (const char* c : {"s", "i", "m"}) Type(c);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(text.Text(), "");
  EXPECT_FALSE(Undo());
  EXPECT_TRUE(Redo());
  EXPECT_EQ(text.Text(), "sim");
  EXPECT_FALSE(Redo());
}

TEST_F(EditedText, EditsUndoneInTurnBackToTheStartAndRedoneToTheEnd) {
  Type("ab\r\ncd");
  Edit(1, 4, "", false);      // a selection deleted across the break
  Edit(0, 0, "\r\n", false);  // a break pasted at the start
  Edit(2, 2, "XYZ", false);   // a selection replaced
  const std::string states[] = {"", "ab\r\ncd", "ad", "\r\nad", "\r\nXYZ"};
  for (int i = 4; i > 0; --i) {
    EXPECT_EQ(text.Text(), states[i]);
    EXPECT_EQ(text.SegmentCount(), i == 1 ? 2 : (i >= 3 ? 2 : 1)) << i;
    ASSERT_TRUE(Undo());
  }
  EXPECT_EQ(text.Text(), states[0]);
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(Redo());
    EXPECT_EQ(text.Text(), states[i]);
  }
}

TEST_F(EditedText, TypingElsewhereOrAfterOtherEditsStartsANewStep) {
  Type("ab");
  Edit(0, 0, "x", true);  // typed, but not where the run ended
  Type("c");              // typed at the end, but the run before was at the start
  EXPECT_EQ(text.Text(), "xabc");
  ASSERT_TRUE(Undo());
  EXPECT_EQ(text.Text(), "xab");
  ASSERT_TRUE(Undo());
  EXPECT_EQ(text.Text(), "ab");
  // Typing over a selection starts a step that the following keystrokes join.
  Edit(0, 2, "n", true);
  Type("ao");
  EXPECT_EQ(text.Text(), "nao");
  ASSERT_TRUE(Undo());
  EXPECT_EQ(text.Text(), "ab");
}

TEST_F(EditedText, NewEditDropsWhatCouldBeRedone) {
  Type("a");
  Edit(1, 0, "b", false);
  ASSERT_TRUE(Undo());
  Edit(1, 0, "c", false);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(Redo());
  EXPECT_EQ(text.Text(), "ac");
}

TEST_F(EditedText, RedoneTypingIsNotJoinedByLaterTyping) {
  Type("ab");
  ASSERT_TRUE(Undo());
  ASSERT_TRUE(Redo());
  Type("c");
  ASSERT_TRUE(Undo());
  EXPECT_EQ(text.Text(), "ab");
}

TEST_F(EditedText, ClearForgetsEverything) {
  Type("a");
  Edit(0, 1, "", false);
  ASSERT_TRUE(Undo());
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(Undo());
  EXPECT_EQ(text.Text(), "a");
}

}  // namespace
}  // namespace vantiro
