#pragma once
// A protocol's text kept in a text box and nowhere else: segment i is the box's line (document
// block) i, the breaks between blocks are the text's CR LF breaks. Append and Assign edit the
// document; every change of the document, edits by hand included, calls the change handler.
#include <QMetaObject>

#include "protocol/line_store.h"

class QPlainTextEdit;
class QTextDocument;

namespace vantiro::gui {

class TextBoxStore final : public LineStore {
 public:
  // The box must outlive the store.
  explicit TextBoxStore(QPlainTextEdit& box);
  ~TextBoxStore() override;
  TextBoxStore(const TextBoxStore&) = delete;
  TextBoxStore& operator=(const TextBoxStore&) = delete;

  std::int64_t SegmentCount() const override;
  std::string Segment(std::int64_t i) const override;
  bool LastSegmentEmpty() const override;
  std::string Text() const override;
  void Append(std::string_view bytes) override;
  void Assign(std::string_view bytes) override;
  void SetChangeHandler(std::function<void()> handler) override;

 private:
  QTextDocument& document() const;

  QPlainTextEdit& box_;
  std::function<void()> changed_;
  QMetaObject::Connection connection_;
};

}  // namespace vantiro::gui
