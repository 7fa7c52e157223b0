#pragma once
// Protocol texts for the tool's tests, built block by block as the editor builds them.
#include <string>
#include <vector>

#include "protocol/protocol.h"
#include "protocol/text_line_store.h"

namespace vantiro::testing {

// One block's seven value texts: offered A, offered B, af1, af2, ajubase, resetat, encerra.
inline Tblocktexts Block(bool a, bool b, std::string af1, std::string af2, std::string ajubase,
                         bool resetat = false, bool encerra = false) {
  return {a ? "sim" : "nao", b ? "sim" : "nao", af1, af2, ajubase, resetat ? "sim" : "nao",
          encerra ? "sim" : "nao"};
}

inline std::string ProtocolBytes(const std::vector<Tblocktexts>& blocks) {
  TextLineStore store;
  Tprotocol protocol(store);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    protocol.AppendBlock(static_cast<std::int64_t>(i + 1), blocks[i]);
  }
  return protocol.Text();
}

// n copies of one block.
inline std::string RepeatedProtocol(const Tblocktexts& block, int n) {
  return ProtocolBytes(std::vector<Tblocktexts>(static_cast<std::size_t>(n), block));
}

}  // namespace vantiro::testing
