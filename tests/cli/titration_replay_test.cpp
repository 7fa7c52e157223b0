// The titration replayed from a record's choices through the session core, with the protocol
// that was run.
#include "replay/titration_replay.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <string>
#include <vector>

#include "headless/virtual_session.h"
#include "protocol/text_line_store.h"
#include "protocol_bytes.h"
#include "random/random.h"
#include "record/session_header.h"
#include "records/ran_blocks.h"
#include "records/record_reader.h"
#include "records/timing_reader.h"
#include "simulate/simulated_participant.h"

namespace vantiro::cli {
namespace {

using testing::Block;
using testing::ProtocolBytes;

// Which alternatives block i + 1 of the mixed protocol offers: never neither.
bool OffersFixed(int i) { return i % 7 != 3 || i % 5 == 2; }
bool OffersAdjustable(int i) { return i % 5 != 2; }

// Free and forced trials, a reset, a condition end and a negative base.
std::string MixedProtocol() {
  std::vector<Tblocktexts> blocks;
  for (int i = 0; i < 30; ++i) {
    const bool reset = i == 17;
    const bool end = i == 12 || i == 24;
    blocks.push_back(Block(OffersFixed(i), OffersAdjustable(i), std::to_string(2 + i % 3), "9",
                           i == 20 ? "-4" : "8", reset, end));
  }
  return ProtocolBytes(blocks);
}

// Sessions simulated one after the other in one run, as their record and their reports.
struct SimulatedRun {
  explicit SimulatedRun(const std::string& text, int sessions, Tchoicerule rule)
      : protocol(store), random(11),
        session(protocol, record, random, QDateTime(QDate(2026, 1, 5), QTime(9, 0)), 800) {
    store.Assign(text);
    Tsimulatedparticipant participant(rule, 0.7, 11);
    for (int s = 0; s < sessions; ++s) {
      AppendSessionHeader(record, {"P", "9", "E", session.Clock().Now(), "mix.txt", "i.jpg", true});
      outcomes.push_back(session.Run(participant, kSessionLimitMs));
    }
  }

  TextLineStore store;
  Tprotocol protocol;
  Tsessionrecord record;
  SeededRandom random;
  Tvirtualsession session;
  std::vector<Tsessionoutcome> outcomes;
};

TEST(TitrationReplay, GivesTheAdjustableDelayTheSessionHadAtEachChoice) {
  for (const double p : {0.2, 0.5, 0.8}) {
    SCOPED_TRACE(p);
    const std::string text = MixedProtocol();
    SimulatedRun run(text, 2, Tchoicerule{Tchoicerule::Kind::kRandom, p});
    const Trecordfile record = ReadRecordFile(run.record.Bytes());
    ASSERT_EQ(record.sessions.size(), 2u);

    TextLineStore store;
    Tprotocol protocol(store);
    store.Assign(text);
    const Treplay replay = ReplayTitration(record, protocol);
    EXPECT_TRUE(replay.warnings.empty()) << replay.warnings.front().text;
    ASSERT_EQ(replay.sessions.size(), 2u);

    // In force at a trial's choice: the base for the first trial of the run, then what the
    // simulation reported once the trial before was over.
    std::int32_t inForce = 8;
    for (std::size_t s = 0; s < 2; ++s) {
      const std::vector<Ttrialreport>& trials = run.outcomes[s].trials;
      ASSERT_EQ(replay.sessions[s].size(), trials.size());
      for (std::size_t i = 0; i < trials.size(); ++i) {
        SCOPED_TRACE("session " + std::to_string(s + 1) + ", trial " + std::to_string(i + 1));
        const Treplayedtrial& replayed = replay.sessions[s][i];
        EXPECT_TRUE(replayed.known);
        if (i == 0) {
          // A new session starts again at block 1 and its base, with the adjustment carried.
          inForce = std::max(8 + replayed.ajuste, 1);
        }
        EXPECT_EQ(replayed.adjustableDelay, inForce);
        if (trials[i].choice == 2) {
          EXPECT_EQ(trials[i].delay, replayed.adjustableDelay);
        }
        const int block = static_cast<int>(i);
        EXPECT_EQ(replayed.free, OffersFixed(block) && OffersAdjustable(block));
        inForce = trials[i].adjustableAfter;
      }
    }
  }
}

TEST(TitrationReplay, SaysWhereRecordAndProtocolDisagree) {
  const std::string text = ProtocolBytes(std::vector<Tblocktexts>(6, Block(true, true, "2", "4", "6")));
  SimulatedRun run(text, 1, Tchoicerule{Tchoicerule::Kind::kAdjustable, 0});
  const Trecordfile record = ReadRecordFile(run.record.Bytes());

  // Another protocol: block 2 offers only the fixed alternative, the base is 9.
  std::vector<Tblocktexts> other(6, Block(true, true, "2", "4", "9"));
  other[1] = Block(true, false, "2", "4", "9");
  TextLineStore store;
  Tprotocol protocol(store);
  store.Assign(ProtocolBytes(other));
  const Treplay replay = ReplayTitration(record, protocol);
  ASSERT_FALSE(replay.warnings.empty());
  EXPECT_EQ(replay.warnings.front().line, record.sessions[0].trials[0].line);
  EXPECT_EQ(replay.warnings.front().text,
            "a tentativa 1 registra o atraso 6, que o protocolo não dá para AJUSTÁVEL (a "
            "titulação refeita dá 9)");
  bool notOffered = false;
  for (const Trecordwarning& warning : replay.warnings) {
    notOffered |= warning.text ==
                  "a tentativa 2 escolhe AJUSTÁVEL, que o bloco 2 do protocolo não oferece";
  }
  EXPECT_TRUE(notOffered);
}

TEST(TitrationReplay, StopsWhereTheProtocolFailsAndLeavesLaterTrialsUnknown) {
  const std::string text = ProtocolBytes(std::vector<Tblocktexts>(4, Block(true, true, "2", "4", "6")));
  SimulatedRun run(text, 1, Tchoicerule{Tchoicerule::Kind::kAlternate, 0});
  const Trecordfile record = ReadRecordFile(run.record.Bytes());
  ASSERT_EQ(record.sessions[0].trials.size(), 4u);

  // The protocol given has a damaged third block.
  std::vector<Tblocktexts> damaged(4, Block(true, true, "2", "4", "6"));
  damaged[2] = Block(true, true, "2", "4", "6 s");
  TextLineStore store;
  Tprotocol protocol(store);
  store.Assign(ProtocolBytes(damaged));
  const Treplay replay = ReplayTitration(record, protocol);
  ASSERT_EQ(replay.sessions[0].size(), 4u);
  EXPECT_TRUE(replay.sessions[0][1].known);
  EXPECT_FALSE(replay.sessions[0][2].known);
  EXPECT_FALSE(replay.sessions[0][3].known);
  ASSERT_EQ(replay.warnings.size(), 1u);
  EXPECT_EQ(replay.warnings[0].text,
            "a titulação refeita parou na sessão 1: '6 s' is not a valid integer value.");
}

TEST(TitrationReplay, AProtocolShorterThanTheRecordLeavesTheLastTrialsUnknown) {
  const std::string text = ProtocolBytes(std::vector<Tblocktexts>(5, Block(true, true, "2", "4", "6")));
  SimulatedRun run(text, 1, Tchoicerule{Tchoicerule::Kind::kFixed, 0});
  const Trecordfile record = ReadRecordFile(run.record.Bytes());

  TextLineStore store;
  Tprotocol protocol(store);
  store.Assign(ProtocolBytes(std::vector<Tblocktexts>(3, Block(true, true, "2", "4", "6"))));
  const Treplay replay = ReplayTitration(record, protocol);
  ASSERT_EQ(replay.sessions[0].size(), 5u);
  EXPECT_TRUE(replay.sessions[0][2].known);
  EXPECT_FALSE(replay.sessions[0][3].known);
  ASSERT_EQ(replay.warnings.size(), 1u);
  EXPECT_EQ(replay.warnings[0].text,
            "a titulação refeita parou na sessão 1: o protocolo acaba antes das tentativas do "
            "registro");
}

// Two sessions of one run, the protocol box loaded with another protocol between them: each is
// replayed with the blocks it ran, kept in the timing file, the adjustment carried from the first
// to the second. A session whose blocks are not kept is replayed with the protocol file, or, with
// none, not at all.
TEST(TitrationReplay, EachSessionIsReplayedWithTheBlocksItRan) {
  const std::string first = ProtocolBytes(std::vector<Tblocktexts>(6, Block(true, true, "2", "4", "6")));
  const std::string second = ProtocolBytes(std::vector<Tblocktexts>(6, Block(true, true, "3", "5", "9")));
  TextLineStore store;
  Tprotocol box(store);
  store.Assign(first);
  Tsessionrecord run;
  SeededRandom random(5);
  Tvirtualsession session(box, run, random, QDateTime(QDate(2026, 1, 5), QTime(9, 0)), 800);
  Ttiminglog log;
  session.KeepTimes(log);
  Tsimulatedparticipant participant(Tchoicerule{Tchoicerule::Kind::kAdjustable, 0}, 1.0, 5);
  for (const std::string* text : {&first, &second}) {
    store.Assign(*text);
    AppendSessionHeader(run, {"P", "9", "E", session.Clock().Now(), "p.txt", "i.jpg", true});
    ASSERT_EQ(session.Run(participant, kSessionLimitMs).kind, Tsessionoutcome::Kind::kEnded);
  }
  const Trecordfile record = ReadRecordFile(run.Bytes());
  ASSERT_EQ(record.sessions.size(), 2u);
  const Ttimingfile timing = ReadTimingFile(log.Bytes());
  ASSERT_TRUE(timing.warnings.empty()) << timing.warnings.front().text;
  const Tranblocks ran = RanBlocks(record, timing);
  ASSERT_EQ(ran.sessions.size(), 2u);
  EXPECT_EQ(ran.sessions[0], first);
  EXPECT_EQ(ran.sessions[1], second);

  // Every choice of AJUSTÁVEL waited the delay the replay gives, in both sessions.
  const auto delaysFit = [&](const Treplay& replay) {
    for (std::size_t s = 0; s < 2; ++s) {
      for (std::size_t i = 0; i < record.sessions[s].trials.size(); ++i) {
        if (!replay.sessions[s][i].known ||
            replay.sessions[s][i].adjustableDelay != record.sessions[s].trials[i].delay) {
          return false;
        }
      }
    }
    return true;
  };
  TextLineStore fileStore;
  Tprotocol file(fileStore);
  fileStore.Assign(first);
  const Treplay asRan = ReplayTitration(record, &file, ran);
  EXPECT_TRUE(asRan.warnings.empty()) << asRan.warnings.front().text;
  EXPECT_TRUE(delaysFit(asRan));
  EXPECT_EQ(ReplayTitration(record, nullptr, ran).sessions, asRan.sessions);

  // The second session's blocks lost: the file (the first protocol) does not fit it.
  Tranblocks firstOnly = ran;
  firstOnly.sessions[1].reset();
  const Treplay withFile = ReplayTitration(record, &file, firstOnly);
  EXPECT_FALSE(withFile.warnings.empty());
  EXPECT_EQ(withFile.sessions[0], asRan.sessions[0]);
  EXPECT_NE(withFile.sessions[1], asRan.sessions[1]);
  const Treplay withNone = ReplayTitration(record, nullptr, firstOnly);
  EXPECT_EQ(withNone.sessions[0], asRan.sessions[0]);
  for (const Treplayedtrial& trial : withNone.sessions[1]) EXPECT_FALSE(trial.known);
}

}  // namespace
}  // namespace vantiro::cli
