// vantiro plot on hand-made records: a session cut short, a record of two sessions, a session
// that is not there.
#include "plot/plot_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "command_line/dispatch.h"
#include "failure.h"
#include "files/file_write.h"
#include "protocol_bytes.h"
#include "record_bytes.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using testing::End;
using testing::Header;
using testing::RecordOf;
using testing::Trial;
using testing::TrialStart;
using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// Gives each test a temporary folder with a protocol already written, and Plot, which writes the
// record and runs RunPlot on it. Tests change the fields first and then call Plot, which reads
// them at that moment; the status, the text in err and the picture file are what they check. The
// last test does without it and goes through the command line, as there the protocol has to be
// found.
struct PlotFolder {
  PlotFolder() {
    // The member initializers have run by now, so the path is set. Four equal blocks are enough
    // for the longest session here, of four trials.
    WriteFileReplacing(protocol, ProtocolBytes(std::vector<Tblocktexts>(
                                     4, Block(true, true, "10", "10", "10"))));
  }
  // May be called repeatedly: the record is rewritten and err emptied each time, but a picture
  // from an earlier call is left in place.
  int Plot(const std::string& recordBytes, std::int32_t session = 1) {
    WriteFileReplacing(record, recordBytes);
    Tplotoptions options;
    options.record = record;
    options.protocol = protocol;
    options.output = picture;
    options.session = session;
    options.choiceTimes = choiceTimes;
    err.str("");
    return RunPlot(options, err);
  }

  // Must stay the first member: members are initialized in the order declared, and the paths below
  // are built from it.
  vantiro::testing::TempFolder folder;
  std::string protocol = (folder / "treino.txt").string();
  std::string record = (folder / "r.txt").string();
  std::string picture = (folder / "r.png").string();
  bool choiceTimes = false;
  std::ostringstream err;
};

TEST(PlotCommand, ACutShortSessionIsDrawnWithAWarning) {
  PlotFolder f;
  // Closed during trial 3, after its sum line.
  const int status = f.Plot(RecordOf({"Vantiro 1.0"}) + Header("P01") + Trial(1, true, 10, 4, 5) +
                            Trial(2, false, 10, 3, 3) + TrialStart(3, true, 10, 7));
  // Status 1 does not mean that nothing was drawn: a warning gives it too, and the picture is
  // checked below.
  EXPECT_EQ(status, 1);
  EXPECT_NE(f.err.str().find(f.record + ":"), std::string::npos) << f.err.str();
  EXPECT_NE(f.err.str().find("aviso"), std::string::npos);
  // rfind with position 0 can match only at the start, so this asks whether the file begins with
  // the PNG signature.
  EXPECT_EQ(ReadWholeFile(f.picture).rfind("\x89PNG", 0), 0u);
}

TEST(PlotCommand, AJournalIsDrawnAsARecordCutShortWithAWarning) {
  PlotFolder f;
  f.record = (f.folder / "P01-20261216-095024-4242.parcial").string();
  // The bytes stop in the middle of a line, "Tentat" with no line break. That is the incomplete
  // last line the warning says is left out; the two whole trials before it are still drawn.
  const int status = f.Plot(RecordOf({"Vantiro 1.0"}) + Header("P01") + Trial(1, true, 10, 4, 5) +
                            Trial(2, false, 10, 3, 3) + "-----\r\nTentat");
  EXPECT_EQ(status, 1);
  // The journal is named first; then what any record cut short there is warned of.
  EXPECT_EQ(f.err.str().rfind(f.record +
                                  ": aviso: é o diário de uma sessão que não terminou normalmente: "
                                  "lido como um registro interrompido; a última linha, "
                                  "incompleta, fica de fora\n" +
                                  f.record + ":2: aviso: a sessão não chegou ao fim",
                              0),
            0u)
      << f.err.str();
  EXPECT_EQ(ReadWholeFile(f.picture).rfind("\x89PNG", 0), 0u);
}

TEST(PlotCommand, TheSessionAskedForIsDrawn) {
  PlotFolder f;
  // Two pairs of fixed choices shorten the adjustable delay by one: the second pair ends on the
  // last trial, where no titration is made.
  const std::string twoSessions = RecordOf({"Vantiro 1.0"}) + Header("P01") +
                                  Trial(1, true, 10, 4, 5) + Trial(2, true, 10, 3, 3) +
                                  Trial(3, true, 10, 1, 1) + Trial(4, true, 10, 2, 2) + End() +
                                  Header("P01") + Trial(1, false, 9, 4, 5) + End();
  EXPECT_EQ(f.Plot(twoSessions, 2), 0) << f.err.str();
  EXPECT_EQ(ReadWholeFile(f.picture).rfind("\x89PNG", 0), 0u);
  try {
    f.Plot(twoSessions, 3);
    // FAIL returns from the test rather than throwing, so the catch below does not take it.
    // Without it, a Plot that returned normally would pass unnoticed.
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), f.record + ": o registro tem 2 sessões; não há a sessão 3");
  }
  try {
    // The only trial stops after its start, so no complete one is left to draw. This is a failure,
    // unlike the cut short session above, which had two complete trials before the cut.
    f.Plot(RecordOf({"Vantiro 1.0"}) + Header("P01") + TrialStart(1, true, 10, 7));
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), f.record + ": a sessão 1 não tem nenhuma tentativa completa");
  }
}

const std::string kTwoTrials =
    RecordOf({"Vantiro 1.0"}) + Header("P01") + Trial(1, true, 10, 4, 5) +
    Trial(2, false, 10, 3, 3) + End();

std::string TwoTrialTimes(const std::string& secondChoice) {
  return RecordOf({"sessao,tentativa,evento,t_ms,fonte,detalhe",
                   "1,,inicio_sessao,0.000,programa,",
                   "1,1,pagina,100.000,pintura,elo1",
                   "1,1,escolha,1600.000,x11,FIXO;livre",
                   "1,2,pagina,20000.000,pintura,elo1", secondChoice});
}

TEST(PlotCommand, ChoiceTimesAddTheirPanelFromTheTimingFileBesideTheRecord) {
  PlotFolder f;
  // An SVG keeps its titles as text, so the panel can be looked for by its words.
  f.picture = (f.folder / "r.svg").string();
  WriteFileReplacing((f.folder / "r.tempos.csv").string(),
                     TwoTrialTimes("1,2,escolha,20750.000,x11,AJUSTAVEL;livre"));
  // The timing file is already there, so this shows that choiceTimes alone decides whether the
  // panel is drawn.
  EXPECT_EQ(f.Plot(kTwoTrials), 0) << f.err.str();
  EXPECT_EQ(ReadWholeFile(f.picture).find("Tempo de escolha"), std::string::npos)
      << "no panel unless asked for";
  f.choiceTimes = true;
  EXPECT_EQ(f.Plot(kTwoTrials), 0) << f.err.str();
  const std::string drawing = ReadWholeFile(f.picture);
  EXPECT_NE(drawing.find("Tempo de escolha: da tela de escolha ao clique"), std::string::npos);
  EXPECT_NE(drawing.find("Tempo (s)"), std::string::npos);
}

TEST(PlotCommand, ChoiceTimesWarnOfADamagedTimingFile) {
  PlotFolder f;
  f.choiceTimes = true;
  const std::string timing = (f.folder / "r.tempos.csv").string();
  // The time has one decimal where the other rows have three. Only this row is dropped, so the
  // picture is still drawn, with status 1 for the warning.
  WriteFileReplacing(timing, TwoTrialTimes("1,2,escolha,20750.0,x11,AJUSTAVEL;livre"));
  EXPECT_EQ(f.Plot(kTwoTrials), 1);
  EXPECT_EQ(f.err.str(), timing + ":6: aviso: t_ms inválido \"20750.0\"; a linha foi ignorada\n");
  EXPECT_EQ(ReadWholeFile(f.picture).rfind("\x89PNG", 0), 0u);
}

TEST(PlotCommand, ChoiceTimesNeedTheTimingFile) {
  PlotFolder f;
  f.choiceTimes = true;
  try {
    f.Plot(kTwoTrials);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    const std::string timing = (f.folder / "r.tempos.csv").string();
    // The path appears twice: once as the prefix naming the file at fault, once inside the message
    // itself.
    EXPECT_EQ(failure.Message(), timing + ": Cannot open file " + timing);
  }
}

// Without --protocol, plot replays the titration with the protocol the record names, found where
// report finds it: beside the record, then in ../protocolos/.
TEST(PlotCommand, WithoutItsProtocolGivenTheOneTheRecordNamesIsFoundAsReportFindsIt) {
  vantiro::testing::TempFolder folder;
  // The record gets a folder of its own, so that protocolos, next to that folder, is
  // ../protocolos/ as seen from the record.
  std::filesystem::create_directories(folder / "registro");
  std::filesystem::create_directories(folder / "protocolos");
  const std::string protocols = (folder / "protocolos" / "treino.txt").string();
  WriteFileReplacing(protocols, ProtocolBytes(std::vector(4, Block(true, true, "10", "10", "10"))));
  const std::string record = (folder / "registro" / "r.txt").string();
  WriteFileReplacing(record, kTwoTrials);
  const std::string picture = (folder / "r.svg").string();
  // Runs the whole command line without --protocol, and replaces err with this run's messages.
  const auto plot = [&](std::string& err) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunVantiro({"plot", record, "-o", picture}, out, errors);
    err = errors.str();
    return status;
  };
  std::string err;
  ASSERT_EQ(plot(err), 0) << err;
  EXPECT_NE(ReadWholeFile(picture).find(">Atraso ajustável (s)<"), std::string::npos);
  // Beside the record it comes first: one there that offers only B disagrees with the record.
  WriteFileReplacing((folder / "registro" / "treino.txt").string(),
                     ProtocolBytes(std::vector(4, Block(false, true, "10", "10", "10"))));
  // Without this, the picture of the first run would satisfy the exists check below even if
  // nothing were drawn now.
  std::filesystem::remove(picture);
  // The copy in ../protocolos/ still offers FIXO and would give 0 again, so the status and the
  // warning show that the one beside the record was taken.
  EXPECT_EQ(plot(err), 1) << "the record's FIXO is not offered there";
  EXPECT_NE(err.find("escolhe FIXO, que o bloco 1 do protocolo não oferece"), std::string::npos)
      << err;
  EXPECT_TRUE(std::filesystem::exists(picture));
  // Found nowhere: nothing is drawn.
  std::filesystem::remove(folder / "registro" / "treino.txt");
  std::filesystem::remove(protocols);
  std::filesystem::remove(picture);
  // The status is 1 as in the run before, but that one only warned and drew. Here the command
  // fails, which shows in the "vantiro: " prefix and in the absence of a picture.
  EXPECT_EQ(plot(err), 1);
  EXPECT_EQ(err, "vantiro: " + record +
                     ": o protocolo \"treino.txt\" não foi encontrado ao lado do registro nem em "
                     "../protocolos/: sem ele, a titulação não pode ser refeita (use --protocol)\n");
  EXPECT_FALSE(std::filesystem::exists(picture));
}

}  // namespace
}  // namespace vantiro::cli
