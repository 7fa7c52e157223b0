// vantiro in a folder that others can write to: its outputs never go through a link planted at
// their names, are made at most 0644 and are all written or none; it writes to standard output
// and the null device; its CSV cells are never evaluated as formulas; and its readers never wait
// on a pipe nor read a device or a file beyond their bound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "program_run.h"
#include "protocol_bytes.h"
#include "record_bytes.h"
#include "table/csv.h"
#include "temp_folder.h"
#include "wait_until.h"

#ifndef _WIN32
#include "file_size_limit.h"
#endif

namespace vantiro::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using vantiro::testing::ReadBytes;
using vantiro::testing::TempFolder;
using vantiro::testing::WriteBytes;
using Names = std::vector<std::string>;

struct Trun {
  int status = -1;
  std::string out;
  std::string err;
};

Trun Vantiro(const std::vector<std::string>& words) {
  std::ostringstream out;
  std::ostringstream err;
  Trun run;
  run.status = RunVantiro(words, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A protocol of six free trials.
std::string SixTrials() {
  return vantiro::testing::ProtocolBytes(
      std::vector<Tblocktexts>(6, vantiro::testing::Block(true, true, "2", "8", "6")));
}

// A record of one session whose participant would run a command in a shell that reads the file.
std::string EvilRecord() {
  return "Vantiro 1.0\r\n" + testing::Header("$(touch PWNED)", "9", "E02", "P.txt") +
         testing::Trial(1, true, 8, 4, 5) + testing::Trial(2, false, 6, 3, 3) + testing::End();
}

// The folder of a lab: a record, a protocol, and a victim's folder holding a file of theirs.
class SharedFolder : public ::testing::Test {
 protected:
  SharedFolder() {
    record = folder.Write("evil.txt", EvilRecord());
    protocol = folder.Write("P.txt", SixTrials());
    std::filesystem::create_directory(folder / "victim");
    victimFile = folder.Write("victim/.bashrc", "# the victim's own\n");
  }

  TempFolder folder;
  std::string record;
  std::string protocol;
  std::string victimFile;
};

#ifndef _WIN32
// Symbolic links, file modes, pipes and the devices are POSIX's.

bool IsLink(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t ModeOf(const std::string& path) {
  struct stat st{};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Each output of every command, with a link planted at its name, to the victim's file or to a
// file of the victim's folder that does not exist: the output replaces the link, and the
// victim's folder stays as it was.
TEST_F(SharedFolder, APlantedLinkAtAnOutputIsReplacedNeverWrittenThrough) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // "%" stands for the folder
    std::vector<std::string> links;  // outputs at which a link is planted
    std::string to;                  // what they lead to: "" the victim's file, or another
    std::string writtenStart;        // how the first output starts
  };
  const std::string missing = folder.Path("victim/novo");
  const std::vector<Case> cases = {
      {"table", {"table", "%evil.txt", "-o", "%tabela.csv"}, {"tabela.csv"}, "", "arquivo,"},
      {"table, a dangling link", {"table", "%evil.txt", "-o", "%tabela.csv"}, {"tabela.csv"},
       missing, "arquivo,"},
      {"table, a link to the null device", {"table", "%evil.txt", "-o", "%tabela.csv"},
       {"tabela.csv"}, "/dev/null", "arquivo,"},
      {"check", {"check", "%P.txt", "-o", "%check.txt"}, {"check.txt"}, "", "%P.txt"},
      {"report -o", {"report", "%evil.txt", "--protocol", "%P.txt", "-o", "%r.html"}, {"r.html"},
       "", "<!DOCTYPE html>"},
      {"report --csv", {"report", "%evil.txt", "--protocol", "%P.txt", "--csv", "%r.csv"},
       {"r.csv"}, "", "arquivo,sessao,"},
      {"simulate, the record and its timing file",
       {"simulate", "%P.txt", "-o", "%s.txt"}, {"s.txt", "s.tempos.csv"}, "", "Vantiro 1.0"},
      {"simulate, a dangling link", {"simulate", "%P.txt", "-o", "%s.txt"}, {"s.tempos.csv"},
       missing, "sessao,tentativa,"},
      {"plot", {"plot", "%evil.txt", "--protocol", "%P.txt", "-o", "%g.svg"}, {"g.svg"}, "",
       "<?xml"},
  };
  const std::string base = folder.Base();
  const auto spelled = [&](std::string text) {
    if (text.starts_with("%")) text = base + text.substr(1);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = c.to.empty() ? victimFile : c.to;
    for (const std::string& link : c.links) {
      ASSERT_EQ(::symlink(target.c_str(), folder.Path(link).c_str()), 0) << link;
    }
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(spelled(arg));
    const Trun run = Vantiro(args);
    EXPECT_LE(run.status, 1) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("Cannot create file"))) << run.err;
    EXPECT_EQ(ReadBytes(victimFile), "# the victim's own\n");
    EXPECT_EQ(folder.Names("victim"), Names{".bashrc"});
    for (const std::string& link : c.links) {
      EXPECT_FALSE(IsLink(folder.Path(link))) << link;
      EXPECT_FALSE(ReadBytes(folder.Path(link)).empty()) << link;
    }
    EXPECT_EQ(ReadBytes(folder.Path(c.links.front())).rfind(spelled(c.writtenStart), 0), 0u)
        << ReadBytes(folder.Path(c.links.front()));
    for (const char* made : {"tabela.csv", "check.txt", "r.html", "r.csv", "s.txt", "s.tempos.csv",
                             "g.svg"}) {
      std::filesystem::remove(folder / made);
    }
  }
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

// Under a creation mask that takes nothing away, every output is made 0644; a file replaced keeps
// its mode, without write rights for the others.
TEST_F(SharedFolder, OutputsAreMadeAtMost0644) {
  const Umask mask(0);
  const std::string old = folder.Write("velha.csv", "a,b\r\n");
  ASSERT_EQ(::chmod(old.c_str(), 0666), 0);
  const std::string secret = folder.Write("secreta.csv", "a,b\r\n");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, mode_t>> outputs;
  };
  const std::vector<Case> cases = {
      {{"table", record, "-o", folder.Path("t.csv")}, {{"t.csv", 0644}}},
      {{"table", record, "-o", old}, {{"velha.csv", 0644}}},
      {{"table", record, "-o", secret}, {{"secreta.csv", 0600}}},
      {{"check", protocol, "-o", folder.Path("c.txt")}, {{"c.txt", 0644}}},
      {{"simulate", protocol, "-o", folder.Path("s.txt")}, {{"s.txt", 0644}, {"s.tempos.csv", 0644}}},
      {{"report", record, "--protocol", protocol, "-o", folder.Path("r.html"), "--csv",
        folder.Path("r.csv")},
       {{"r.html", 0644}, {"r.csv", 0644}}},
      {{"plot", record, "--protocol", protocol, "-o", folder.Path("g.png")}, {{"g.png", 0644}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const Trun run = Vantiro(c.args);
    EXPECT_LE(run.status, 1) << run.err;
    for (const auto& [name, mode] : c.outputs) {
      EXPECT_EQ(ModeOf(folder.Path(name)), mode) << name;
    }
  }
}

// A command that fails writes none of its outputs, and leaves an earlier file of their names as
// it was.
TEST_F(SharedFolder, ACommandThatFailsLeavesNoneOfItsOutputs) {
  std::filesystem::create_directory(folder / "pasta");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string inErr;
  };
  const std::vector<Case> cases = {
      {"--csv a folder", {"report", record, "-o", folder.Path("r.html"), "--csv", folder.Path("pasta")},
       "Cannot create file " + folder.Path("pasta")},
      {"--csv a full disk", {"report", record, "-o", folder.Path("r.html"), "--csv", "/dev/full"},
       "Cannot create file /dev/full"},
      {"--csv in a missing folder",
       {"report", record, "-o", folder.Path("r.html"), "--csv", folder.Path("falta/r.csv")},
       "Cannot create file " + folder.Path("falta/r.csv")},
  };
  for (const bool earlier : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (earlier ? ", over an earlier file" : ""));
      if (earlier) folder.Write("r.html", "earlier");
      const Trun run = Vantiro(c.args);
      EXPECT_EQ(run.status, 1);
      EXPECT_THAT(run.err, HasSubstr(c.inErr));
      const Names names = earlier ? Names{"P.txt", "evil.txt", "pasta", "r.html", "victim"}
                                  : Names{"P.txt", "evil.txt", "pasta", "victim"};
      EXPECT_EQ(folder.Names(), names);
      if (earlier) EXPECT_EQ(ReadBytes(folder.Path("r.html")), "earlier");
      std::filesystem::remove(folder / "r.html");
    }
  }
}

// simulate on a disk that fills up after the record: neither the record nor its timing file.
TEST_F(SharedFolder, SimulateOnAFullDiskLeavesNeitherFile) {
  const std::vector<std::string> args = {"simulate", protocol, "-o", folder.Path("s.txt")};
  ASSERT_EQ(Vantiro(args).status, 0);
  const auto recordBytes = std::filesystem::file_size(folder / "s.txt");
  const auto timingBytes = std::filesystem::file_size(folder / "s.tempos.csv");
  ASSERT_LT(recordBytes, timingBytes);
  std::filesystem::remove(folder / "s.txt");
  std::filesystem::remove(folder / "s.tempos.csv");
  Trun run;
  {
    // Room for the record, not for its timing file.
    const testkit::FileSizeLimit fullDisk(recordBytes);
    run = Vantiro(args);
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("Stream write error " + folder.Path("s.tempos.csv")));
  EXPECT_EQ(folder.Names(), (Names{"P.txt", "evil.txt", "victim"}));
}

#endif  // _WIN32

#ifdef _WIN32
constexpr const char* kNullDevice = "NUL";
#else
constexpr const char* kNullDevice = "/dev/null";
#endif

// "-" is standard output where a command writes one output; the null device takes any output.
TEST_F(SharedFolder, StandardOutputAndTheNullDevice) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string inOut;  // "" for nothing at all
    std::string inErr;  // "" for nothing at all
  };
  const std::vector<Case> cases = {
      {"table -o -", {"table", record, "-o", "-"}, 0, "arquivo,participante,", ""},
      {"check -o -", {"check", protocol, "-o", "-"}, 0, protocol + ":", ""},
      {"report -o -", {"report", record, "--protocol", protocol, "-o", "-"}, 0, "<!DOCTYPE html>", ""},
      {"report --csv -", {"report", record, "--protocol", protocol, "--csv", "-"}, 0,
       "arquivo,sessao,", ""},
      {"table into the null device", {"table", record, "-o", kNullDevice}, 0, "", ""},
      {"report into the null device",
       {"report", record, "--protocol", protocol, "-o", kNullDevice, "--csv", folder.Path("r.csv")},
       0, "", ""},
      {"simulate into the null device", {"simulate", protocol, "-o", kNullDevice}, 0,
       "Duração da sessão: ", ""},
      {"simulate -o -", {"simulate", protocol, "-o", "-"}, 2, "",
       "simulate grava dois arquivos, o registro e o arquivo de tempos ao lado dele: -o não pode "
       "ser \"-\", a saída padrão"},
      {"report with two outputs, one of them -",
       {"report", record, "-o", "-", "--csv", folder.Path("r.csv")}, 2, "",
       "com -o e --csv, report grava dois arquivos: nenhum deles pode ser \"-\", a saída padrão"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trun run = Vantiro(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.inOut.empty()) {
      EXPECT_EQ(run.out, "");
    } else {
      EXPECT_THAT(run.out, HasSubstr(c.inOut));
    }
    if (c.inErr.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_THAT(run.err, HasSubstr(c.inErr));
    }
    // Nothing else is made: no file named "-", nothing beside the null device.
    std::filesystem::remove(folder / "r.csv");
    EXPECT_EQ(folder.Names(), (Names{"P.txt", "evil.txt", "victim"}));
    EXPECT_FALSE(std::filesystem::exists("-"));
  }
}

// Text that a spreadsheet would evaluate gets an apostrophe in front; numbers stay numbers.
TEST(SpreadsheetCells, FormulasAreWrittenAsText) {
  struct Case {
    std::string text;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "\"'\r=1\""},
      {"-", "'-"},
      {"-5", "-5"},
      {"+7", "+7"},
      {"-1,5", "\"-1,5\""},
      {"2.5", "2.5"},
      {"Ana = Bia", "Ana = Bia"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string field;
    AppendCsvText(field, c.text);
    EXPECT_EQ(field, c.field) << c.text;
  }
}

// table and report --csv: every text column of a record's header, and the record's name.
TEST(SpreadsheetCells, TableAndReportGuardTheirTextColumns) {
  TempFolder folder;
  const std::string record = "=cmd.txt";
  folder.Write(record, "Vantiro 1.0\r\n" +
                           testing::Header("=HYPERLINK(\"http://x\")", "-5", "@SUM(1)", "+P.txt") +
                           testing::Trial(1, true, 8, 4, 5) + testing::End());
  const auto table = vantiro::testing::RunVantiroProgram({"table", record}, folder.Base());
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_THAT(table.out, HasSubstr("\r\n'=cmd.txt,\"'=HYPERLINK(\"\"http://x\"\")\",-5,'@SUM(1),"));
  EXPECT_THAT(table.out, HasSubstr(",'+P.txt,instrucoes.jpg,sim,1,1,1,FIXO,8,9,4,5,correto\r\n"));
  const auto report =
      vantiro::testing::RunVantiroProgram({"report", record, "--csv", "-"}, folder.Base());
  EXPECT_EQ(report.status, 1) << report.err;  // no protocol to replay the titration with
  EXPECT_THAT(report.out,
              HasSubstr("\r\n'=cmd.txt,1,\"'=HYPERLINK(\"\"http://x\"\")\",-5,"));
  EXPECT_THAT(report.out, HasSubstr(",'@SUM(1),14/03/2011,10:05:31,2011-03-14,10:05:31,'+P.txt,1,1,"));
}

#ifndef _WIN32

// Runs vantiro in this process; should it still run after a long while, waiting on one of the
// pipes, each pipe is opened for writing and closed, so that the reader sees its end and the
// command ends: the test then fails on what the command said, never hangs.
Trun VantiroBesidePipes(const std::vector<std::string>& words,
                        const std::vector<std::string>& pipes) {
  auto running = std::async(std::launch::async, [&] { return Vantiro(words); });
  const auto ended = [&] {
    return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  if (!vantiro::testing::WaitUntil(ended, std::chrono::seconds(20))) {
    ADD_FAILURE() << "the command waits on a pipe";
    while (!ended()) {
      for (const std::string& pipe : pipes) {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
      vantiro::testing::WaitUntil(ended, std::chrono::milliseconds(50));
    }
  }
  return running.get();
}

// What stands as a record, a timing file or a protocol without being a regular file, or is
// larger than the readers' bound, is named with the reason and left out at once; the other files
// are still read.
TEST_F(SharedFolder, ReadersTakeRegularFilesWithinTheirBoundOnly) {
  ASSERT_EQ(::mkfifo(folder.Path("cano.txt").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(folder.Path("evil.tempos.csv").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "registro");
  folder.Write("registro/a.txt", EvilRecord());
  ASSERT_EQ(::mkfifo(folder.Path("registro/b.txt").c_str(), 0600), 0);
  const std::string sparse = folder.Path("enorme.txt");
  {
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, (off_t{256} << 20) + 1), 0);
    ::close(fd);
  }
  const std::string pipe = ": é um pipe (FIFO), não um arquivo comum: não foi lido";
  const std::string device = ": é um dispositivo, não um arquivo comum: não foi lido";
  const std::string large = ": tem 268435457 bytes, mais que o limite de 256 MiB: não foi lido";
  const std::string cano = folder.Path("cano.txt");
  const std::string timing = folder.Path("evil.tempos.csv");
  const std::string inFolder = folder.Path("registro/b.txt");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> inErr;
  };
  const std::vector<Case> cases = {
      {"table, a pipe as a record", {"table", cano, record}, 1, {"vantiro: " + cano + pipe}},
      {"table, a pipe as the timing file", {"table", record}, 1, {"vantiro: " + timing + pipe}},
      {"table, a pipe as the protocol", {"table", folder.Path("registro/a.txt"), "--protocol", cano},
       1, {"vantiro: " + cano + pipe}},
      {"report, a pipe as a record", {"report", cano, "-o", "-"}, 1,
       {"vantiro: " + cano + pipe, "vantiro: nenhuma sessão pôde ser lida; nada foi gravado"}},
      {"report, a pipe as the timing file", {"report", record, "--protocol", protocol, "-o", "-"}, 1,
       {"vantiro: " + timing + pipe}},
      {"report, a pipe among a folder's records", {"report", folder.Path("registro"), "-o", "-"}, 1,
       {"vantiro: " + inFolder + pipe}},
      {"check, a pipe", {"check", cano, protocol}, 1, {"vantiro: " + cano + pipe}},
      {"plot, a pipe", {"plot", cano, "--protocol", protocol, "-o", folder.Path("g.svg")}, 1,
       {"vantiro: " + cano + pipe}},
      {"table, a device", {"table", "/dev/zero", record}, 1, {"vantiro: /dev/zero" + device}},
      {"table, beyond the bound", {"table", sparse, record}, 1, {"vantiro: " + sparse + large}},
      {"report, beyond the bound", {"report", sparse, "-o", "-"}, 1, {"vantiro: " + sparse + large}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trun run = VantiroBesidePipes(c.args, {cano, timing, inFolder});
    EXPECT_EQ(run.status, c.status) << run.err;
    for (const std::string& text : c.inErr) EXPECT_THAT(run.err, HasSubstr(text));
  }
  // The record beside the refused files is still read.
  const Trun table = VantiroBesidePipes({"table", cano, record}, {cano, timing});
  EXPECT_THAT(table.out, HasSubstr("$(touch PWNED)"));
}

#endif  // _WIN32

}  // namespace
}  // namespace vantiro::cli
