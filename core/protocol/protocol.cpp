#include "protocol/protocol.h"

#include <algorithm>

#include "failure.h"
#include "files/file_write.h"
#include "protocol/flag_rule.h"
#include "protocol/integer_rule.h"
#include "text/line_breaks.h"

namespace vantiro {

Tprotocol::Tprotocol(LineStore& store) : store_(store) {}

std::int64_t Tprotocol::LineCount() const {
  return store_.SegmentCount() - (store_.LastSegmentEmpty() ? 1 : 0);
}

std::string Tprotocol::LineAt(std::int64_t i) const {
  if (i < 0 || i >= LineCount()) return {};
  return store_.Segment(i);
}

namespace {
// The line number of block n's header, or -1 when it lies before the first line. Block numbers
// are 64-bit, so 8(n-1) cannot overflow for any 32-bit block number.
std::int64_t HeaderLine(std::int64_t n) {
  if (n < 1 || n > INT64_MAX / kBlockLines) return -1;
  return (n - 1) * kBlockLines;
}
}  // namespace

bool Tprotocol::HasBlock(std::int64_t n) const {
  const std::int64_t header = HeaderLine(n);
  return header >= 0 && LineCount() > header;
}

Tblocktexts Tprotocol::BlockTexts(std::int64_t n) const {
  Tblocktexts texts;
  const std::int64_t header = HeaderLine(n);
  if (header < 0) return texts;
  for (std::size_t k = 0; k < kBlockValues; ++k) {
    texts[k] = LineAt(header + 1 + static_cast<std::int64_t>(k));
  }
  return texts;
}

std::string Tprotocol::BlockLines(std::int64_t n) const {
  std::string lines;
  const std::int64_t header = HeaderLine(n);
  for (std::int64_t k = 0; k < kBlockLines; ++k) {
    if (k > 0) lines += kLineBreak;
    if (header >= 0) lines += LineAt(header + k);
  }
  return lines;
}

Ttrialblock Tprotocol::ReadBlock(std::int64_t n) const {
  const Tblocktexts texts = BlockTexts(n);
  Ttrialblock block;
  block.mostrafixo = IsFlagSet(texts[0]);
  block.mostraaju = IsFlagSet(texts[1]);
  block.af1 = StrToInt(texts[2]);
  block.af2 = StrToInt(texts[3]);
  block.ajubase = StrToInt(texts[4]);
  block.resetat = IsFlagSet(texts[5]);
  block.encerra = IsFlagSet(texts[6]);
  return block;
}

std::optional<std::int64_t> Tprotocol::FailingLine(std::int64_t n,
                                                    std::string_view message) const {
  const std::int64_t header = HeaderLine(n);
  if (header < 0) return std::nullopt;
  // af1, af2 and ajubase are the third to fifth values, read in that order.
  for (std::int64_t k = 3; k <= 5; ++k) {
    const std::string text = LineAt(header + k);
    if (TryStrToInt(text)) continue;
    // A line that the file lacks (a last block cut short) reads as empty, and is no line to name.
    if (header + k < LineCount() && NotValidInteger(text).Message() == message) return header + k;
    return std::nullopt;
  }
  return std::nullopt;
}

std::int64_t Tprotocol::CompleteBlocks() const { return LineCount() / kBlockLines; }

void Tprotocol::LoadProtocol(const std::string& path) {
  TextBuffer text = ReadProtocolFile(path);
  AdoptText(text);
}

void Tprotocol::AdoptText(TextBuffer& text) { AdoptText(text, store_.HoldsText(text.View())); }

void Tprotocol::AdoptText(TextBuffer& text, bool same) {
  if (same) return;
  store_.TakeText(text);
}

TextBuffer ReadProtocolFile(const std::string& path) {
  return *ReadProtocolFile(path, StopFlag());
}

namespace {

// The bytes looked at between two looks at whether a read is to be abandoned.
constexpr std::size_t kTextPiece = 4 * 1024 * 1024;

// Calls each with the text's pieces in order: pieces of about kTextPiece bytes that never end
// with a CR, so that no break is parted. False when stop was requested before the end.
template <typename Each>
bool EachPiece(std::string_view text, const StopFlag& stop, Each each) {
  for (std::size_t at = 0; at < text.size();) {
    if (stop.StopRequested()) return false;
    std::size_t end = std::min(text.size(), at + kTextPiece);
    while (end < text.size() && text[end - 1] == '\r') ++end;
    each(text.substr(at, end - at));
    at = end;
  }
  return !stop.StopRequested();
}

// The protocol text of a file's bytes, as ReadProtocolFile gives it; nothing when stop was
// requested.
std::optional<TextBuffer> ProtocolTextOf(std::optional<std::string> text, const StopFlag& stop) {
  if (!text) return std::nullopt;
  // A file whose breaks are all CR LF already, as the editor writes them, is taken as it is.
  bool lone = false;
  if (!EachPiece(*text, stop, [&](std::string_view piece) { lone = lone || HasLoneBreaks(piece); }))
    return std::nullopt;
  if (lone) {
    std::string normalised;
    normalised.reserve(text->size() + text->size() / 16);
    if (!EachPiece(*text, stop, [&](std::string_view piece) {
          normalised.append(NormaliseLineBreaks(piece));
        }))
      return std::nullopt;
    *text = std::move(normalised);
  }
  return TextBuffer::Indexed(std::move(*text), stop);
}

}  // namespace

std::optional<TextBuffer> ReadProtocolFile(const std::string& path, const StopFlag& stop) {
  // Room for edits by hand: a long text then grows for a good while before it is copied whole.
  return ProtocolTextOf(ReadWholeFile(path, 64 * 1024, stop), stop);
}

TextBuffer ProtocolText(std::string bytes) {
  return *ProtocolTextOf(std::move(bytes), StopFlag());
}

void Tprotocol::SaveProtocol(const std::string& path) const {
  WriteFileReplacing(path, store_.Text());
}

void Tprotocol::AppendBlock(std::int64_t number, const Tblocktexts& texts) {
  // Decided once for the whole block: a text that ends open (not empty, no final break) gets
  // each line as a break and the line, so that it keeps ending without a break; any other text
  // gets each line followed by its break. Deciding line by line would take an empty line, once
  // added, for a final break and let the next line fall into its place.
  const bool open = !store_.LastSegmentEmpty();
  auto appendLine = [this, open](std::string_view line) {
    std::string piece;
    if (open) {
      piece.append(kLineBreak).append(line);
    } else {
      piece.append(line).append(kLineBreak);
    }
    store_.Append(piece);
  };
  appendLine(BlockHeaderLine(number));
  for (const std::string& text : texts) appendLine(text);
  // An empty last line exists only with a break after it.
  if (open && texts.back().empty()) store_.Append(kLineBreak);
}

std::string Tprotocol::Text() const { return store_.Text(); }

void Tprotocol::SetChangeHandler(std::function<void()> handler) {
  store_.SetChangeHandler(std::move(handler));
}

std::string BlockHeaderLine(std::int64_t number) {
  return std::string(kBlockHeaderStart) + " " + std::to_string(number);
}

}  // namespace vantiro
