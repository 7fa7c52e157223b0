#pragma once
// The protocol in memory: one text, seen as a list of lines, in blocks of eight lines, one block
// per trial. Lines end at CR LF; a final break starts no further line; every line counts.
// Block n (from 1) is lines 8(n-1) to 8(n-1)+7; line i counts from 0. Positions are 64-bit and
// any position outside the list reads as the empty text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/line_store.h"
#include "protocol/trial_block.h"
#include "stop_flag.h"

namespace vantiro {

class Tprotocol {
 public:
  // The protocol's text lives in store, which must outlive the protocol.
  explicit Tprotocol(LineStore& store);

  std::int64_t LineCount() const;
  // Line i without its break; the empty text for any i outside the list, below 0 included.
  std::string LineAt(std::int64_t i) const;
  // True when the header line of block n exists; block numbers below 1 have none.
  bool HasBlock(std::int64_t n) const;
  // The seven value lines of block n by the flag and integer rules; missing lines read as empty.
  // Fails with the conversion error of the first of af1, af2, ajubase that is not an integer.
  Ttrialblock ReadBlock(std::int64_t n) const;
  // The line (from 0) whose value makes ReadBlock(n) fail with message (UTF-8, as the failure
  // carries it): the first of af1, af2, ajubase that is not an integer, when the line exists and
  // message is its conversion error; nothing otherwise.
  std::optional<std::int64_t> FailingLine(std::int64_t n, std::string_view message) const;
  // The seven value lines of block n as they stand; missing lines give empty texts.
  Tblocktexts BlockTexts(std::int64_t n) const;
  // The eight lines of block n, its header line included, as they stand, CR LF between them (none
  // after the last); missing lines give empty texts.
  std::string BlockLines(std::int64_t n) const;
  // The number of lines divided by 8, rounded down.
  std::int64_t CompleteBlocks() const;

  // Replaces the text by the file's bytes with their breaks turned into CR LF. Fails with
  // "Cannot open file <path>" and keeps the text. An unchanged text signals no change.
  void LoadProtocol(const std::string& path);
  // Replaces the text by one ReadProtocolFile gave, in constant time; text is left holding the
  // former text, to be freed where the caller chooses. An unchanged text signals no change.
  void AdoptText(TextBuffer& text);
  // As AdoptText, for a text already compared with the protocol's (on the thread that read it):
  // same tells whether the two are equal, and then nothing changes.
  void AdoptText(TextBuffer& text, bool same);
  // Writes the text byte for byte. Fails with "Cannot create file <path>" or "Stream write error
  // <path>"; the file is replaced only once every byte is written.
  void SaveProtocol(const std::string& path) const;
  // Appends exactly eight lines: the header line "---tentativa <number>" and the seven texts,
  // line by line, whatever the texts hold. A text without a final break keeps ending without one,
  // unless the last text is empty: an empty last line needs a break after it. A change is
  // signalled after each line (and after that one break).
  void AppendBlock(std::int64_t number, const Tblocktexts& texts);

  // The whole text as bytes.
  std::string Text() const;
  // Called after every change of the text.
  void SetChangeHandler(std::function<void()> handler);

 private:
  LineStore& store_;
};

// A protocol file's bytes with their breaks turned into CR LF, as LoadProtocol takes them, indexed.
// Touches no protocol, so a window may run it on another thread. Fails with
// "Cannot open file <path>".
TextBuffer ReadProtocolFile(const std::string& path);
// As ReadProtocolFile, a piece at a time: when stop is requested between two pieces (of the read,
// the breaks' turning or the indexing), the work is abandoned and gives nothing.
std::optional<TextBuffer> ReadProtocolFile(const std::string& path, const StopFlag& stop);
// The bytes of a protocol file, read by the caller, as ReadProtocolFile gives them.
TextBuffer ProtocolText(std::string bytes);

// "---tentativa " followed by the number.
std::string BlockHeaderLine(std::int64_t number);

}  // namespace vantiro
