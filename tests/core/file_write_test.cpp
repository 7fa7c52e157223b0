// Whole-file writes that never leave a file cut short, and whole-file reads.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "failure_text.h"
#include "files/file_write.h"
#include "session_files/session_save.h"
#include "support/file_size_limit.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using testkit::FailureText;
using testing::ReadBytes;
using testing::WriteBytes;
using Names = std::vector<std::string>;

#ifndef _WIN32
// File modes, the creation mask and symbolic links are POSIX's.
mode_t ModeOf(const std::string& path) {
  struct stat st{};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode;
}

// Sets the process's file creation mask for a scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

#endif  // _WIN32

class FileWrite : public ::testing::Test {
 protected:
  testing::TempFolder folder;
};

#ifndef _WIN32
// File modes, the creation mask and symbolic links are POSIX's.
TEST_F(FileWrite, ReplacingKeepsTheModeOfTheReplacedFile) {
  WriteBytes(folder.Path("p.txt"), "old");
  ASSERT_EQ(::chmod(folder.Path("p.txt").c_str(), 0640), 0);
  WriteFileReplacing(folder.Path("p.txt"), "new");
  EXPECT_EQ(ReadBytes(folder.Path("p.txt")), "new");
  EXPECT_EQ(ModeOf(folder.Path("p.txt")) & 07777, 0640u);
}

TEST_F(FileWrite, NewFilesTakeTheModeOfTheCreationMask) {
  const Umask mask(027);
  WriteFileReplacing(folder.Path("a.txt"), "a");
  ASSERT_TRUE(WriteNewFile(SystemFiles(), folder.Path("b.txt"), "b"));
  EXPECT_EQ(ModeOf(folder.Path("a.txt")) & 07777, 0640u);
  EXPECT_EQ(ModeOf(folder.Path("b.txt")) & 07777, 0640u);
}

TEST_F(FileWrite, ReplacingThroughALinkReplacesTheFileItNames) {
  WriteBytes(folder.Path("real.txt"), "old");
  ASSERT_EQ(::symlink("real.txt", folder.Path("link.txt").c_str()), 0);
  WriteFileReplacing(folder.Path("link.txt"), "new");
  EXPECT_TRUE(S_ISLNK(ModeOf(folder.Path("link.txt"))));
  EXPECT_EQ(ReadBytes(folder.Path("real.txt")), "new");
  EXPECT_EQ(folder.Names(), (Names{"link.txt", "real.txt"}));
}

// A link to a file that does not exist yet: the file is created where the link leads, and the
// link stays a link; a link into a missing folder fails as that folder would.
TEST_F(FileWrite, ReplacingThroughADanglingLinkCreatesTheFileItNames) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it holds
    std::string written;  // the file that receives the bytes, relative to the folder
  };
  ASSERT_EQ(::mkdir(folder.Path("sub").c_str(), 0755), 0);
  const std::vector<Case> cases = {
      {"relative", {{"link.txt", "real.txt"}}, "real.txt"},
      {"absolute", {{"link.txt", folder.Path("real.txt")}}, "real.txt"},
      {"into a folder", {{"link.txt", "sub/real.txt"}}, "sub/real.txt"},
      {"relative to the link's own folder", {{"sub/link.txt", "real.txt"}}, "sub/real.txt"},
      {"a chain", {{"link.txt", "second.txt"}, {"second.txt", "sub/../real.txt"}}, "real.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [link, held] : c.links) {
      ASSERT_EQ(::symlink(held.c_str(), folder.Path(link).c_str()), 0);
    }
    const std::string first = c.links.front().first;
    WriteFileReplacing(folder.Path(first), "new");
    EXPECT_EQ(ReadBytes(folder.Path(c.written)), "new");
    for (const auto& [link, held] : c.links) {
      EXPECT_TRUE(S_ISLNK(ModeOf(folder.Path(link)))) << link;
      ::unlink(folder.Path(link).c_str());
    }
    ::unlink(folder.Path(c.written).c_str());
    EXPECT_EQ(folder.Names(), (Names{"sub"}));
  }

  ASSERT_EQ(::symlink("missing/real.txt", folder.Path("link.txt").c_str()), 0);
  EXPECT_EQ(FailureText([&] { WriteFileReplacing(folder.Path("link.txt"), "new"); }),
            "Cannot create file " + folder.Path("link.txt"));
  EXPECT_TRUE(S_ISLNK(ModeOf(folder.Path("link.txt"))));
}

#endif  // _WIN32

TEST_F(FileWrite, NameAtTheFileSystemsLimitCanBeWritten) {
  const std::string name(255, 'n');
  WriteFileReplacing(folder.Path(name), "x");
  WriteFileReplacing(folder.Path(name), "y");
  EXPECT_EQ(ReadBytes(folder.Path(name)), "y");
  EXPECT_TRUE(WriteNewFile(SystemFiles(), folder.Path(std::string(255, 'm')), "z"));
  EXPECT_EQ(folder.Names(), (Names{std::string(255, 'm'), name}));
}

TEST_F(FileWrite, PlacesThatTakeNoFileFailWithCannotCreate) {
  WriteBytes(folder.Path("file"), "a regular file");
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path("folder")));
  for (const std::string& path :
       {folder.Path("nowhere/x.txt"), folder.Path("file/x.txt"), folder.Path("folder")}) {
    EXPECT_EQ(FailureText([&] { WriteFileReplacing(path, "x"); }), "Cannot create file " + path);
  }
  for (const std::string& path : {folder.Path("nowhere/x.txt"), folder.Path("file/x.txt")}) {
    EXPECT_EQ(FailureText([&] { WriteNewFile(SystemFiles(), path, "x"); }),
              "Cannot create file " + path);
  }
  EXPECT_EQ(folder.Names(), (Names{"file", "folder"}));
  EXPECT_EQ(ReadBytes(folder.Path("file")), "a regular file");
}

#ifndef _WIN32
// A full disk is made with a limit of file sizes, which Windows does not have.
TEST_F(FileWrite, FullDiskLeavesNoFileCutShort) {
  WriteBytes(folder.Path("old.txt"), "old content");
  const std::string bytes(5000, 'r');
  {
    const testkit::FileSizeLimit fullDisk(1024);
    EXPECT_EQ(FailureText([&] { WriteFileReplacing(folder.Path("old.txt"), bytes); }),
              "Stream write error " + folder.Path("old.txt"));
    EXPECT_EQ(FailureText([&] { WriteNewFile(SystemFiles(), folder.Path("record.txt"), bytes); }),
              "Stream write error " + folder.Path("record.txt"));
  }
  EXPECT_EQ(ReadBytes(folder.Path("old.txt")), "old content");
  EXPECT_EQ(folder.Names(), Names{"old.txt"});
}

#endif  // _WIN32

TEST_F(FileWrite, PiecesTakeTheNameOnlyAtCommit) {
  WriteBytes(folder.Path("out.csv"), "old");
  {
    ReplacingFileWriter writer(folder.Path("out.csv"));
    writer.Write("a,b\r\n");
    writer.Write("1,2\r\n");
    // Until the commit the old file stands; the pieces wait under a hidden name.
    EXPECT_EQ(ReadBytes(folder.Path("out.csv")), "old");
    writer.Commit();
  }
  EXPECT_EQ(ReadBytes(folder.Path("out.csv")), "a,b\r\n1,2\r\n");
  EXPECT_EQ(folder.Names(), Names{"out.csv"});
  {
    // Given up without a commit: nothing changes and nothing is left behind.
    ReplacingFileWriter writer(folder.Path("out.csv"));
    writer.Write("half");
    ReplacingFileWriter fresh(folder.Path("new.csv"));
    fresh.Write("half");
  }
  EXPECT_EQ(ReadBytes(folder.Path("out.csv")), "a,b\r\n1,2\r\n");
  EXPECT_EQ(folder.Names(), Names{"out.csv"});
  EXPECT_EQ(FailureText([&] { ReplacingFileWriter writer(folder.Path("missing/out.csv")); }),
            "Cannot create file " + folder.Path("missing/out.csv"));
}

TEST_F(FileWrite, NewFileIsWrittenOnlyUnderAFreeName) {
  EXPECT_TRUE(WriteNewFile(SystemFiles(), folder.Path("r.txt"), "first"));
  EXPECT_FALSE(WriteNewFile(SystemFiles(), folder.Path("r.txt"), "second"));
  EXPECT_EQ(ReadBytes(folder.Path("r.txt")), "first");

  // A name taken by anything at all is not free: a folder, or a link to nothing.
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path("d")));
  EXPECT_FALSE(WriteNewFile(SystemFiles(), folder.Path("d"), "x"));
#ifndef _WIN32
  ASSERT_EQ(::symlink("nothing", folder.Path("dangling").c_str()), 0);
  EXPECT_FALSE(WriteNewFile(SystemFiles(), folder.Path("dangling"), "x"));
  EXPECT_EQ(folder.Names(), (Names{"d", "dangling", "r.txt"}));
#else
  EXPECT_EQ(folder.Names(), (Names{"d", "r.txt"}));
#endif
}

TEST_F(FileWrite, EveryByteIsWrittenAndReadBack) {
  std::string bytes;
  for (int i = 0; i < 300'000; ++i) bytes += static_cast<char>(i * 7 % 256);
  WriteFileReplacing(folder.Path("a.bin"), bytes);
  ASSERT_TRUE(WriteNewFile(SystemFiles(), folder.Path("b.bin"), bytes));
  EXPECT_EQ(ReadWholeFile(folder.Path("a.bin")), bytes);
  EXPECT_EQ(ReadWholeFile(folder.Path("b.bin")), bytes);
  WriteFileReplacing(folder.Path("empty"), "");
  EXPECT_EQ(ReadWholeFile(folder.Path("empty")), "");
}

TEST_F(FileWrite, ReadOfWhatIsNoFileFailsWithCannotOpen) {
  WriteBytes(folder.Path("file"), "x");
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path("folder")));
  for (const std::string& path :
       {folder.Path("missing"), folder.Path("folder"), folder.Path("file/x")}) {
    EXPECT_EQ(FailureText([&] { ReadWholeFile(path); }), "Cannot open file " + path);
  }
}

}  // namespace
}  // namespace vantiro
