// Whole-file writes that never leave a file cut short, and whole-file reads.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// Under a mask that takes nothing away, a new file may be read by all and written by its owner
// only, however it is written.
TEST_F(FileWrite, NewFilesAreAtMost0644) {
  const Umask mask(0);
  WriteFileReplacing(folder.Path("a.txt"), "a");
  WriteFileReplacing(folder.Path("b.txt"), "b", LinkAtName::kReplaced);
  EXPECT_EQ(ModeOf(folder.Path("a.txt")) & 07777, 0644u);
  EXPECT_EQ(ModeOf(folder.Path("b.txt")) & 07777, 0644u);
}

// A link at the name, replaced as it stands: the name then holds the new file, and what the link
// named is left as it was, or not made at all.
TEST_F(FileWrite, ReplacingALinkAtTheNameLeavesWhatItNamesAlone) {
  struct Case {
    const char* name;
    std::string held;     // what the link holds, relative to the folder's "out.csv"
    std::string named;    // the file it names, relative to the folder ("" for none to check)
    std::string namedBytes;  // that file's bytes before and after ("" when it does not exist)
  };
  ASSERT_EQ(::mkdir(folder.Path("other").c_str(), 0755), 0);
  const std::vector<Case> cases = {
      {"to a file", "other/own.txt", "other/own.txt", "someone's own"},
      {"to a file by its full path", folder.Path("other/own.txt"), "other/own.txt",
       "someone's own"},
      {"to a missing file", "other/new.txt", "other/new.txt", ""},
      {"to a folder", "other", "", ""},
      {"to itself", "out.csv", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.namedBytes.empty()) WriteBytes(folder.Path(c.named), c.namedBytes);
    ASSERT_EQ(::symlink(c.held.c_str(), folder.Path("out.csv").c_str()), 0);
    {
      const Umask mask(0);
      WriteFileReplacing(folder.Path("out.csv"), "new", LinkAtName::kReplaced);
    }
    EXPECT_TRUE(S_ISREG(ModeOf(folder.Path("out.csv"))));
    EXPECT_EQ(ModeOf(folder.Path("out.csv")) & 07777, 0644u);
    EXPECT_EQ(ReadBytes(folder.Path("out.csv")), "new");
    if (!c.named.empty()) {
      EXPECT_EQ(std::filesystem::exists(folder.Path(c.named)), !c.namedBytes.empty());
      EXPECT_EQ(ReadBytes(folder.Path(c.named)), c.namedBytes);
    }
    EXPECT_EQ(folder.Names(), (Names{"other", "out.csv"}));
    ::unlink(folder.Path("out.csv").c_str());
    std::filesystem::remove(folder.Path("other/own.txt"));
  }
  // A file standing at the name is replaced as before, keeping its mode but for the others'
  // and the group's right to write.
  WriteBytes(folder.Path("shared.csv"), "old");
  ASSERT_EQ(::chmod(folder.Path("shared.csv").c_str(), 0666), 0);
  WriteFileReplacing(folder.Path("shared.csv"), "new", LinkAtName::kReplaced);
  EXPECT_EQ(ReadBytes(folder.Path("shared.csv")), "new");
  EXPECT_EQ(ModeOf(folder.Path("shared.csv")) & 07777, 0644u);
}

// What a bounded read takes and refuses, with the reason; a pipe is refused without waiting for
// a writer.
TEST_F(FileWrite, BoundedReadTakesRegularFilesWithinTheBoundOnly) {
  WriteBytes(folder.Path("ten"), "0123456789");
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path("folder")));
  ASSERT_EQ(::mkfifo(folder.Path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("pipe", folder.Path("to-pipe").c_str()), 0);
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = folder.Path("socket");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  {
    const int fd = ::open(folder.Path("sparse").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 31), 0);
    ::close(fd);
  }
  const std::string pipe = "é um pipe (FIFO), não um arquivo comum: não foi lido";
  const std::string device = "é um dispositivo, não um arquivo comum: não foi lido";
  struct Case {
    std::string path;
    std::uint64_t most;
    std::string bytes;    // what is read, when it is read
    std::string failure;  // or the failure's text
  };
  const std::vector<Case> cases = {
      {folder.Path("ten"), 10, "0123456789", ""},
      {folder.Path("ten"), 1000, "0123456789", ""},
      {folder.Path("ten"), 9, "", "tem 10 bytes, mais que o limite de 9 bytes: não foi lido"},
      {folder.Path("sparse"), std::uint64_t{256} << 20, "",
       "tem 2147483648 bytes, mais que o limite de 256 MiB: não foi lido"},
      {folder.Path("pipe"), 1000, "", pipe},
      {folder.Path("to-pipe"), 1000, "", pipe},
      {"/dev/zero", 1000, "", device},
      {"/dev/null", 1000, "", device},
      {socketPath, 1000, "", "é um socket, não um arquivo comum: não foi lido"},
      {folder.Path("folder"), 1000, "", "Cannot open file " + folder.Path("folder")},
      {folder.Path("missing"), 1000, "", "Cannot open file " + folder.Path("missing")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.failure.empty()) {
      EXPECT_EQ(ReadBoundedFile(c.path, c.most), c.bytes);
    } else {
      EXPECT_EQ(FailureText([&] { ReadBoundedFile(c.path, c.most); }), c.failure);
    }
  }
  ::close(listening);
}

TEST_F(FileWrite, TheNullDeviceIsToldUnderAnyName) {
  WriteBytes(folder.Path("file"), "x");
  ASSERT_EQ(::symlink("/dev/null", folder.Path("to-null").c_str()), 0);
  EXPECT_TRUE(IsNullDevice("/dev/null"));
  EXPECT_TRUE(IsNullDevice(folder.Path("to-null")));
  EXPECT_TRUE(IsNullDevice("/dev/../dev/null"));
  for (const std::string& other : {std::string("/dev/zero"), std::string("/dev/full"),
                                   folder.Path("file"), folder.Path("missing"), folder.Base()}) {
    EXPECT_FALSE(IsNullDevice(other)) << other;
  }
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
