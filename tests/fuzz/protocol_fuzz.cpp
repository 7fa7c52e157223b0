// Protocol files of any bytes, loaded as the programs load them, into the in-memory store of the
// command-line tool and into the text box of the two windowed programs; then every block read.
// Both stores must show the same protocol, and every read must keep to the protocol's rules: the
// breaks turned into CR LF, lines counted and cut at them, blocks of eight lines, a read that
// fails only with the integer rule's text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "failure.h"
#include "files/file_write.h"
#include "gui/protocol_box.h"
#include "protocol/flag_rule.h"
#include "protocol/integer_rule.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "support/fuzz_check.h"
#include "support/scratch_file.h"
#include "text/line_breaks.h"

namespace vantiro {
namespace {

// The block read, or the text of its failure.
struct Tread {
  std::optional<Ttrialblock> block;
  std::string failure;
  friend bool operator==(const Tread&, const Tread&) = default;
};

Tread Read(const Tprotocol& protocol, std::int64_t n) {
  try {
    return {protocol.ReadBlock(n), {}};
  } catch (const Failure& failure) {
    return {std::nullopt, failure.Message()};
  }
}

// What the rules make of block n's lines.
Tread Expected(const Tprotocol& protocol, std::int64_t n) {
  const Tblocktexts texts = protocol.BlockTexts(n);
  Ttrialblock block;
  std::int32_t* delays[] = {&block.af1, &block.af2, &block.ajubase};
  for (int k = 0; k < 3; ++k) {
    const std::optional<std::int32_t> value = TryStrToInt(texts[2 + k]);
    if (!value) return {std::nullopt, NotValidInteger(texts[2 + k]).Message()};
    *delays[k] = *value;
  }
  block.mostrafixo = IsFlagSet(texts[0]);
  block.mostraaju = IsFlagSet(texts[1]);
  block.resetat = IsFlagSet(texts[5]);
  block.encerra = IsFlagSet(texts[6]);
  return {block, {}};
}

void CheckLines(const Tprotocol& protocol, std::string_view bytes) {
  const std::string text = protocol.Text();
  FUZZ_REQUIRE(text == NormaliseLineBreaks(bytes));
  FUZZ_REQUIRE(!HasLoneBreaks(text));

  // The lines, each followed by CR LF but the last one when the text has no final break, are
  // the text.
  const std::int64_t lines = protocol.LineCount();
  std::string joined;
  for (std::int64_t i = 0; i < lines; ++i) {
    const std::string line = protocol.LineAt(i);
    FUZZ_REQUIRE(line.find_first_of("\r\n") == std::string::npos);
    if (i > 0) joined += kLineBreak;
    joined += line;
  }
  if (lines > 0 && text.size() >= 2 && text.substr(text.size() - 2) == kLineBreak) {
    joined += kLineBreak;
  }
  FUZZ_REQUIRE(joined == text);
  FUZZ_REQUIRE(protocol.LineAt(-1).empty() && protocol.LineAt(lines).empty());
  FUZZ_REQUIRE(protocol.CompleteBlocks() == lines / kBlockLines);

  // Every block there is, and one past them; block numbers with no header anywhere.
  const std::int64_t blocks = (lines + kBlockLines - 1) / kBlockLines;
  for (std::int64_t n = 1; n <= blocks + 1; ++n) {
    FUZZ_REQUIRE(protocol.HasBlock(n) == (n <= blocks));
    const Tblocktexts texts = protocol.BlockTexts(n);
    for (std::size_t k = 0; k < kBlockValues; ++k) {
      FUZZ_REQUIRE(texts[k] == protocol.LineAt((n - 1) * kBlockLines + 1 +
                                               static_cast<std::int64_t>(k)));
    }
    FUZZ_REQUIRE(Read(protocol, n) == Expected(protocol, n));
  }
  const Tread none{std::nullopt, NotValidInteger("").Message()};
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, INT64_MIN, INT64_MAX}) {
    FUZZ_REQUIRE(!protocol.HasBlock(n));
    FUZZ_REQUIRE(Read(protocol, n) == none);
  }
}

}  // namespace
}  // namespace vantiro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantiro;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::WriteScratchFile("protocolo.txt", bytes);

  TextLineStore memoryStore;
  Tprotocol inMemory(memoryStore);
  inMemory.LoadProtocol(path);
  CheckLines(inMemory, bytes);

  // One box for every input, as a program keeps its one box from load to load.
  static gui::ProtocolBox box;
  Tprotocol inBox(box.store());
  inBox.LoadProtocol(path);
  FUZZ_REQUIRE(inBox.Text() == inMemory.Text());
  FUZZ_REQUIRE(inBox.LineCount() == inMemory.LineCount());
  CheckLines(inBox, bytes);

  // Saved and loaded again, the protocol is the same and the load changes nothing.
  const std::string saved = fuzz::WriteScratchFile("salvo.txt", "");
  inBox.SaveProtocol(saved);
  FUZZ_REQUIRE(ReadWholeFile(saved) == inMemory.Text());
  int changes = 0;
  inMemory.SetChangeHandler([&changes] { ++changes; });
  inMemory.LoadProtocol(saved);
  FUZZ_REQUIRE(changes == 0);
  return 0;
}
