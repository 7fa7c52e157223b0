// Loading and saving protocol files on a real disk: round trips, the failures with their exact
// texts, and what survives a failure, on the disk and in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "failure_text.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "support/file_size_limit.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using testkit::FailureText;
using testing::ReadBytes;
using testing::WriteBytes;

class ProtocolFile : public ::testing::Test {
 protected:
  ProtocolFile() {
    protocol.SetChangeHandler([this] { ++changes; });
  }

  testing::TempFolder folder;
  TextLineStore store;
  Tprotocol protocol{store};
  int changes = 0;
};

TEST_F(ProtocolFile, SaveWritesTheTextByteForByte) {
  const std::string texts[] = {
      "",
      "a\r\nb\r\n",
      "a\r\nb",
      "a\r\n\r\n",
      std::string("Sess\xE3o \x81\x8D\x8F\x90\x9D \0 \xFF\r\n", 18),
  };
  for (const std::string& text : texts) {
    store.Assign(text);
    protocol.SaveProtocol(folder.Path("p.txt"));
    EXPECT_EQ(ReadBytes(folder.Path("p.txt")), text);
    TextLineStore other;
    Tprotocol reloaded(other);
    reloaded.LoadProtocol(folder.Path("p.txt"));
    EXPECT_EQ(reloaded.Text(), text);
  }
}

TEST_F(ProtocolFile, SaveReplacesAnExistingFile) {
  WriteBytes(folder.Path("p.txt"), "an older and much longer protocol\r\n\r\n\r\n");
  store.Assign("novo\r\n");
  protocol.SaveProtocol(folder.Path("p.txt"));
  EXPECT_EQ(ReadBytes(folder.Path("p.txt")), "novo\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"p.txt"});
}

TEST_F(ProtocolFile, SavedRightAfterLoadingDiffersOnlyInLineBreaks) {
  WriteBytes(folder.Path("in.txt"), "---tentativa 1\nsim\rnao\r\n5\n\r7\xE9\r\n\n");
  protocol.LoadProtocol(folder.Path("in.txt"));
  protocol.SaveProtocol(folder.Path("out.txt"));
  EXPECT_EQ(ReadBytes(folder.Path("out.txt")),
            "---tentativa 1\r\nsim\r\nnao\r\n5\r\n\r\n7\xE9\r\n\r\n");
}

TEST_F(ProtocolFile, LoadReplacesTheWholeText) {
  protocol.AppendBlock(1, {"sim", "sim", "5", "5", "10", "nao", "nao"});
  WriteBytes(folder.Path("p.txt"), "x\r\ny");
  protocol.LoadProtocol(folder.Path("p.txt"));
  EXPECT_EQ(protocol.Text(), "x\r\ny");
  EXPECT_EQ(protocol.LineCount(), 2);
}

// A file read apart from the protocol (as a window reads it on another thread) and then adopted
// gives the same text as a load; an unchanged text signals nothing, a changed one once, and the
// former text comes back to the caller.
TEST_F(ProtocolFile, ReadApartThenAdoptedIsALoad) {
  WriteBytes(folder.Path("p.txt"), "---tentativa 1\nsim\rnao\r\n");
  store.Assign("old\r\n");
  changes = 0;
  TextBuffer read = ReadProtocolFile(folder.Path("p.txt"));
  EXPECT_EQ(read.Text(), "---tentativa 1\r\nsim\r\nnao\r\n");
  EXPECT_EQ(protocol.Text(), "old\r\n");
  protocol.AdoptText(read);
  EXPECT_EQ(protocol.Text(), "---tentativa 1\r\nsim\r\nnao\r\n");
  EXPECT_EQ(protocol.LineCount(), 3);
  EXPECT_EQ(read.Text(), "old\r\n");
  EXPECT_EQ(changes, 1);

  TextBuffer again = ReadProtocolFile(folder.Path("p.txt"));
  protocol.AdoptText(again);
  EXPECT_EQ(changes, 1);
  const std::string path = folder.Path("missing.txt");
  EXPECT_EQ(FailureText([&] { ReadProtocolFile(path); }), "Cannot open file " + path);
}

// A long file is read, its breaks turned and its lines indexed a piece of some MiB at a time: a
// break that straddles the seam between two pieces, or a run of CRs across it, is turned and
// counted as in a short text.
std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += text;
  return out;
}

TEST_F(ProtocolFile, BreaksAcrossTheSeamsOfALongReadAreTurnedAsAnywhere) {
  constexpr std::size_t kMiB = 1024 * 1024;
  struct Case {
    const char* name;
    std::string around;  // the bytes put across each MiB seam
    std::string turned;  // what they become
  };
  const Case cases[] = {
      {"CR LF", "\r\n", "\r\n"},
      {"lone CR", "\r", "\r\n"},
      {"lone LF", "\n", "\r\n"},
      {"CR CR LF", "\r\r\n", "\r\n\r\n"},
      {"LF CR", "\n\r", "\r\n\r\n"},
      {"many CRs and a CR LF", std::string(9, '\r') + "\n", Repeated("\r\n", 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& turned = c.turned;
    // Ten MiB of 'x' with the bytes put so that each seam falls inside them, at every place.
    std::string file(10 * kMiB, 'x');
    std::string expected;
    std::size_t taken = 0;
    std::int64_t lines = 1;
    for (std::size_t seam = kMiB; seam < file.size(); seam += kMiB) {
      const std::size_t shift = (seam / kMiB) % c.around.size();
      const std::size_t at = seam - shift;
      file.replace(at, c.around.size(), c.around);
      expected.append(file, taken, at - taken).append(turned);
      taken = at + c.around.size();
      lines += static_cast<std::int64_t>(turned.size() / 2);
    }
    expected.append(file, taken, std::string::npos);
    WriteBytes(folder.Path("long.txt"), file);
    TextBuffer read = ReadProtocolFile(folder.Path("long.txt"));
    EXPECT_TRUE(read.Text() == expected);
    EXPECT_EQ(read.SegmentCount(), lines);
  }
}

// A read asked to stop is abandoned and gives nothing; one never asked reads the whole file.
TEST_F(ProtocolFile, ReadAskedToStopGivesNothing) {
  WriteBytes(folder.Path("p.txt"), std::string(9 * 1024 * 1024, 'x') + "\n");
  StopFlag stop;
  const std::optional<TextBuffer> whole = ReadProtocolFile(folder.Path("p.txt"), stop);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->Size(), 9u * 1024 * 1024 + 2);
  stop.RequestStop();
  EXPECT_FALSE(ReadProtocolFile(folder.Path("p.txt"), stop).has_value());
}

TEST_F(ProtocolFile, LoadThatCannotOpenKeepsTheText) {
  WriteBytes(folder.Path("file"), "a regular file");
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path("folder")));
  store.Assign("kept\r\n");
  changes = 0;
  for (const std::string& path :
       {folder.Path("missing.txt"), folder.Path("folder"), folder.Path("file/p.txt"),
        folder.Path("nowhere/p.txt"), std::string()}) {
    EXPECT_EQ(FailureText([&] { protocol.LoadProtocol(path); }), "Cannot open file " + path);
  }
  EXPECT_EQ(protocol.Text(), "kept\r\n");
  EXPECT_EQ(changes, 0);
}

TEST_F(ProtocolFile, SaveThatCannotCreateLeavesEverythingAsItWas) {
  WriteBytes(folder.Path("file"), "a regular file");
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path("folder")));
  WriteBytes(folder.Path("folder/inside.txt"), "inside");
  store.Assign("text\r\n");
  for (const std::string& path :
       {folder.Path("nowhere/p.txt"), folder.Path("file/p.txt"), folder.Path("folder"),
        folder.Path("folder/"), std::string()}) {
    EXPECT_EQ(FailureText([&] { protocol.SaveProtocol(path); }), "Cannot create file " + path);
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"file", "folder"}));
  EXPECT_EQ(ReadBytes(folder.Path("file")), "a regular file");
  EXPECT_EQ(ReadBytes(folder.Path("folder/inside.txt")), "inside");
  EXPECT_EQ(protocol.Text(), "text\r\n");
}

#ifndef _WIN32
// A full disk is made with a limit of file sizes, which Windows does not have.
TEST_F(ProtocolFile, FullDiskKeepsTheOldFileWhole) {
  const std::string old = "---tentativa 1\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n";
  WriteBytes(folder.Path("p.txt"), old);
  std::string text;
  for (int n = 1; n <= 200; ++n) text += "---tentativa " + std::to_string(n) + "\r\n";
  store.Assign(text);
  {
    const testkit::FileSizeLimit fullDisk(1000);
    EXPECT_EQ(FailureText([&] { protocol.SaveProtocol(folder.Path("p.txt")); }),
              "Stream write error " + folder.Path("p.txt"));
    EXPECT_EQ(FailureText([&] { protocol.SaveProtocol(folder.Path("new.txt")); }),
              "Stream write error " + folder.Path("new.txt"));
  }
  EXPECT_EQ(ReadBytes(folder.Path("p.txt")), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"p.txt"})
      << "no file cut short, no temporary file";
  EXPECT_EQ(protocol.Text(), text);
}
#endif  // _WIN32

}  // namespace
}  // namespace vantiro
