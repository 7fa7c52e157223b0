// table, plot and report replay a session's titration with the blocks as the session ran them,
// which its timing file keeps: a protocol file changed afterwards (or missing) changes nothing in
// what they give, and they name the first block that differs; a timing file without the blocks
// (written before they were kept) is replayed with the protocol file, as it always was.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "protocol_bytes.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;
using vantiro::testing::ReadBytes;

// Twelve blocks offering both alternatives, a condition end before block 7; block 3 as it ran,
// or with another base delay, as the file says after a later change.
std::string TwelveBlocks(const std::string& block3Base) {
  std::vector<Tblocktexts> blocks(12, Block(true, true, "2", "20", "10"));
  blocks[2] = Block(true, true, "2", "20", block3Base);
  blocks[6] = Block(true, true, "2", "20", "10", false, true);
  return ProtocolBytes(blocks);
}

// A program folder with the protocol in protocolos/ and a simulated session in registro/.
struct Tranfolder {
  Tranfolder() {
    std::filesystem::create_directories(folder / "protocolos");
    std::filesystem::create_directories(folder / "registro");
    WriteFileReplacing(protocol, TwelveBlocks("10"));
    Tsimulateoptions options;
    options.protocol = protocol;
    options.choose = {Tchoicerule::Kind::kDiscount, 0.1};
    options.participant = "Ana";
    options.output = record;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunSimulate(options, out, errors), 0) << errors.str();
  }

  struct Tresult {
    int status = -1;
    std::string output;  // what the command wrote: the table, the picture, the report's summary
    std::string err;
  };

  // Runs command ("table", "plot" or "report") on the record; table is given the protocol, the
  // others the one given here, if any.
  Tresult Run(const std::string& command, const std::string& given = {}) {
    std::vector<std::string> words = {command, record};
    const std::string output = (folder / (command + (command == "plot" ? ".svg" : ".out"))).string();
    if (command == "table") words.insert(words.end(), {"--protocol", protocol});
    if (!given.empty()) words.insert(words.end(), {"--protocol", given});
    std::filesystem::remove(output);  // what an earlier run wrote
    words.insert(words.end(), {"-o", command == "report" ? (folder / "r.html").string() : output,
                               "--force"});
    if (command == "report") words.insert(words.end(), {"--csv", output});
    std::ostringstream out;
    std::ostringstream errors;
    Tresult result;
    result.status = RunVantiro(words, out, errors);
    result.output = ReadBytes(output);
    result.err = errors.str();
    return result;
  }

  vantiro::testing::TempFolder folder;
  std::string protocol = (folder / "protocolos" / "doze.txt").string();
  std::string record = (folder / "registro" / "ana.txt").string();
  std::string timing = (folder / "registro" / "ana.tempos.csv").string();
};

class ReplayAsRan : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplayAsRan, AProtocolFileChangedAfterwardsIsNamedAndWhatRanIsUsed) {
  Tranfolder f;
  const Tranfolder::Tresult ran = f.Run(GetParam());
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");

  WriteFileReplacing(f.protocol, TwelveBlocks("30"));
  const Tranfolder::Tresult changed = f.Run(GetParam());
  EXPECT_EQ(changed.status, 1);
  EXPECT_EQ(changed.output, ran.output);
  EXPECT_NE(changed.err.find(f.record + ":2: aviso: o protocolo \"" + f.protocol +
                             "\" difere do que a sessão 1 rodou a partir do bloco 3: a titulação "
                             "foi refeita com os blocos que rodaram, guardados no arquivo de "
                             "tempos\n"),
            std::string::npos)
      << changed.err;
  // Nothing else disagrees: the record and the blocks that ran agree throughout.
  EXPECT_EQ(changed.err.find("aviso:"), changed.err.rfind("aviso:")) << changed.err;

  // A timing file without the blocks, as older ones are: the file on disk is what is replayed.
  const std::string rows = ReadBytes(f.timing);
  WriteFileReplacing(f.timing, std::regex_replace(rows, std::regex("\r\n1,[0-9]+,bloco,[^\"]*\"[^\"]*\""), ""));
  ASSERT_EQ(ReadBytes(f.timing).find("bloco"), std::string::npos);
  const Tranfolder::Tresult older = f.Run(GetParam());
  EXPECT_NE(older.output, ran.output);
  EXPECT_EQ(older.err.find("difere do que a sessão"), std::string::npos) << older.err;
  WriteFileReplacing(f.protocol, TwelveBlocks("10"));
  const Tranfolder::Tresult olderSame = f.Run(GetParam());
  EXPECT_EQ(olderSame.status, 0) << olderSame.err;
  EXPECT_EQ(olderSame.output, ran.output);
}

INSTANTIATE_TEST_SUITE_P(Commands, ReplayAsRan, ::testing::Values("table", "plot", "report"));

// plot and report find the protocol by the record's name; with the blocks that ran kept, a
// protocol no longer there is not needed.
TEST(ReplayAsRan, WithTheBlocksKeptTheProtocolFileIsNotNeeded) {
  for (const char* command : {"plot", "report"}) {
    SCOPED_TRACE(command);
    Tranfolder f;
    const Tranfolder::Tresult ran = f.Run(command);
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::filesystem::remove(f.protocol);
    const Tranfolder::Tresult gone = f.Run(command);
    EXPECT_EQ(gone.status, 0) << gone.err;
    EXPECT_EQ(gone.err, "");
    EXPECT_EQ(gone.output, ran.output);
  }
}

// A protocol file that cannot be read (here, one above the size the tool reads) is said to be so,
// and with the blocks kept it changes nothing either.
TEST(ReplayAsRan, AProtocolFileThatCannotBeReadIsWarnedOf) {
  for (const char* command : {"plot", "report"}) {
    SCOPED_TRACE(command);
    Tranfolder f;
    const Tranfolder::Tresult ran = f.Run(command);
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string large = (f.folder / "grande.txt").string();
    WriteFileReplacing(large, "");
    std::filesystem::resize_file(large, std::uintmax_t{300} * 1024 * 1024);  // sparse
    const Tranfolder::Tresult unread = f.Run(command, large);
    EXPECT_EQ(unread.status, 1);
    EXPECT_NE(unread.err.find("aviso: o protocolo \"" + large + "\" não pôde ser lido: "),
              std::string::npos)
        << unread.err;
    EXPECT_EQ(unread.output, ran.output);
  }
}

// Blocks lost from the timing file are no protocol to replay with: the file on disk is, and the
// timing file is warned of.
TEST(ReplayAsRan, ATimingFileMissingABlockIsReplayedWithTheProtocolFile) {
  Tranfolder f;
  const Tranfolder::Tresult ran = f.Run("table");
  const std::string rows = ReadBytes(f.timing);
  WriteFileReplacing(f.timing, std::regex_replace(rows, std::regex("\r\n1,5,bloco,[^\"]*\"[^\"]*\""), ""));
  WriteFileReplacing(f.protocol, TwelveBlocks("30"));
  const Tranfolder::Tresult lost = f.Run("table");
  EXPECT_EQ(lost.status, 1);
  EXPECT_NE(lost.output, ran.output);
  EXPECT_NE(lost.err.find(": aviso: os blocos que a sessão 1 rodou não estão todos no arquivo de "
                          "tempos (o bloco 6 vem onde devia vir o 5): a titulação da sessão não "
                          "é refeita com eles\n"),
            std::string::npos)
      << lost.err;
  EXPECT_EQ(lost.err.find("difere do que a sessão"), std::string::npos) << lost.err;
}

}  // namespace
}  // namespace vantiro
