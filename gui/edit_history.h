#pragma once
// The edits made to a text, to take them back and make them again. Typing joins the edit before
// it when it goes on where that one ended and removes nothing, so that one undo takes back a run
// of typed characters; every other edit stands alone. A new edit drops what could be redone.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantiro::gui {

// The removed bytes at offset were replaced by the inserted ones.
struct TextEdit {
  std::size_t offset = 0;
  std::string removed;
  std::string inserted;
};

class EditHistory {
 public:
  void Record(TextEdit edit, bool typing);
  // The edit that takes back the last one (its inverse), which becomes the next to redo; none
  // when there is nothing to undo.
  std::optional<TextEdit> Undo();
  // The edit taken back last, made again; none when there is nothing to redo.
  std::optional<TextEdit> Redo();
  void Clear();
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }

 private:
  struct Entry {
    TextEdit edit;
    bool typing = false;
  };
  std::vector<Entry> done_;
  std::vector<Entry> undone_;
};

}  // namespace vantiro::gui
