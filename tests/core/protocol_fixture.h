#pragma once
// A protocol over a store of the test's type, with its change signals counted and a scratch
// folder for the files it loads.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "temp_folder.h"
#include "segment_list_store.h"

namespace vantiro::testkit {

template <typename Store>
class ProtocolOn : public ::testing::Test {
 protected:
  ProtocolOn() {
    protocol.SetChangeHandler([this] { ++changes; });
  }

  // Loads a file holding bytes; the path is kept in path.
  void Load(std::string_view bytes) {
    path = folder.Path("protocolo.txt");
    testing::WriteBytes(path, bytes);
    protocol.LoadProtocol(path);
  }

  // Every line, by LineCount and LineAt.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (std::int64_t i = 0; i < protocol.LineCount(); ++i) lines.push_back(protocol.LineAt(i));
    return lines;
  }

  testing::TempFolder folder;
  std::string path;
  Store store;
  Tprotocol protocol{store};
  int changes = 0;
};

using Stores = ::testing::Types<TextLineStore, SegmentListStore>;

}  // namespace vantiro::testkit
