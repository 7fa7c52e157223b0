/*
 * Keeps two stacks: an undo moves an entry from the done one to the undone one, a redo moves it
 * back, and a new record empties the second.
 */
#include "gui/edit_history.h"

namespace vantiro::gui {

void EditHistory::Record(TextEdit edit, bool typing) {
  undone_.clear();
  if (typing && !done_.empty() && done_.back().typing && edit.removed.empty()) {
    TextEdit& last = done_.back().edit;
    // With "ab" inserted at 5 the run ends at 7: a "c" typed at 7 joins it as "abc", one typed at
    // 6 starts a new entry.
    if (edit.offset == last.offset + last.inserted.size()) {
      last.inserted += edit.inserted;
      return;
    }
  }
  done_.push_back({std::move(edit), typing});
}

std::optional<TextEdit> EditHistory::Undo() {
  if (done_.empty()) return std::nullopt;
  Entry entry = std::move(done_.back());
  done_.pop_back();
  TextEdit inverse{entry.edit.offset, entry.edit.inserted, entry.edit.removed};
  undone_.push_back(std::move(entry));
  return inverse;
}

std::optional<TextEdit> EditHistory::Redo() {
  if (undone_.empty()) return std::nullopt;
  Entry entry = std::move(undone_.back());
  undone_.pop_back();
  // Made again, it no longer joins typing that follows.
  entry.typing = false;
  TextEdit edit = entry.edit;
  done_.push_back(std::move(entry));
  return edit;
}

void EditHistory::Clear() {
  done_.clear();
  undone_.clear();
}

}  // namespace vantiro::gui
