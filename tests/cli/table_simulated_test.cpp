// vantiro table on records that simulated sessions wrote: each row says what the session did,
// and the titration columns replayed from the protocol are the values the session had.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "files/file_write.h"
#include "headless/virtual_session.h"
#include "protocol/text_line_store.h"
#include "protocol_bytes.h"
#include "random/random.h"
#include "record/session_header.h"
#include "simulate/simulated_participant.h"
#include "table/table_command.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// Cuts a row at each comma with no regard to quotes, so it fits only rows whose fields hold no
// comma. An empty last field is lost: "a,b," gives two cells, since getline finds nothing after
// the final comma.
std::vector<std::string> Split(const std::string& row) {
  std::vector<std::string> cells;
  std::istringstream in(row);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

TEST(TableOfSimulatedSessions, RowsAreTheSessionsTrials) {
  // Forced and free trials, two conditions, and a base that changes with the second.
  const auto offersFixed = [](int i) { return i % 6 != 5 || i % 4 == 3; };
  // Blocks 3, 7, 11 and 15 offer the fixed alternative alone and block 5 the adjustable one alone.
  // Block 11 would offer neither, as 11 % 6 is 5, were it not for the i % 4 == 3 exception in
  // offersFixed.
  const auto offersAdjustable = [](int i) { return i % 4 != 3; };
  std::vector<Tblocktexts> blocks;
  for (int i = 0; i < 16; ++i) {
    blocks.push_back(Block(offersFixed(i), offersAdjustable(i), "3", "7", i < 8 ? "9" : "4",
                           i == 8, i == 8));
  }
  const std::string text = ProtocolBytes(blocks);

  TextLineStore store;
  Tprotocol protocol(store);
  store.Assign(text);
  Tsessionrecord record;
  SeededRandom random(5);
  // The 20th: a day above 12, so that the regional date reads one way only in any settings.
  Tvirtualsession session(protocol, record, random, QDateTime(QDate(2026, 3, 20), QTime(14, 0)),
                          700);
  Tsimulatedparticipant participant(Tchoicerule{Tchoicerule::Kind::kDiscount, 0.3}, 0.6, 5);
  std::vector<Tsessionoutcome> outcomes;
  // Both sessions share one session object and one record, so the adjustment reached in the first
  // carries into the second. The header has to be appended before Run, or the trials would fall
  // under the wrong session; its last value is what pontos_visiveis shows.
  for (int s = 0; s < 2; ++s) {
    AppendSessionHeader(record, {"Bia", "8", "E1", session.Clock().Now(), "mix.txt", "i.jpg", s == 0});
    outcomes.push_back(session.Run(participant, kSessionLimitMs));
    ASSERT_EQ(outcomes.back().kind, Tsessionoutcome::Kind::kEnded);
  }

  vantiro::testing::TempFolder folder;
  const std::string recordPath = (folder / "Bia17.txt").string();
  const std::string protocolPath = (folder / "mix.txt").string();
  WriteFileReplacing(recordPath, record.Bytes());
  WriteFileReplacing(protocolPath, text);
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunTable({{recordPath}, protocolPath}, out, err), 0) << err.str();

  std::istringstream rows(out.str());
  std::string row;
  std::getline(rows, row);
  // getline stops at the LF and leaves the CR of the CR LF in the row; without the cut the last
  // column's name would end in a CR and never be found.
  const std::vector<std::string> columns = Split(row.substr(0, row.size() - 1));
  const auto column = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) -
                                    columns.begin());
  };
  std::int32_t inForce = 9;
  for (std::size_t s = 0; s < outcomes.size(); ++s) {
    for (std::size_t i = 0; i < outcomes[s].trials.size(); ++i) {
      SCOPED_TRACE("session " + std::to_string(s + 1) + ", trial " + std::to_string(i + 1));
      ASSERT_TRUE(std::getline(rows, row));
      const std::vector<std::string> cells = Split(row.substr(0, row.size() - 1));
      ASSERT_EQ(cells.size(), columns.size());
      const Ttrialreport& trial = outcomes[s].trials[i];
      EXPECT_EQ(cells[column("sessao")], std::to_string(s + 1));
      EXPECT_EQ(cells[column("pontos_visiveis")], s == 0 ? "sim" : "nao");
      EXPECT_EQ(cells[column("condicao")], i < 8 ? "1" : "2");
      EXPECT_EQ(cells[column("tentativa")], std::to_string(trial.trialno));
      EXPECT_EQ(cells[column("escolha")], trial.choice == 1 ? "FIXO" : "AJUSTÁVEL");
      EXPECT_EQ(cells[column("atraso")], std::to_string(trial.delay));
      EXPECT_EQ(cells[column("resultado")], trial.right ? "correto" : "errado");
      // Trial i of a session runs block i, in the second session as well, so the block's offers
      // tell whether the choice was free.
      const int block = static_cast<int>(i);
      EXPECT_EQ(cells[column("escolha_livre")],
                offersFixed(block) && offersAdjustable(block) ? "sim" : "nao");
      // A session starts from the base of block 1 plus the adjustment carried in, never below 1:
      // an ajuste of 2 gives 11, one of -10 gives 1. Later trials take what the simulation
      // reported after the trial before.
      if (i == 0) inForce = std::max(9 + std::stoi(cells[column("ajuste")]), 1);
      EXPECT_EQ(cells[column("atraso_ajustavel")], std::to_string(inForce));
      inForce = trial.adjustableAfter;
    }
  }
  // One row for each trial and none beyond: a repeated or invented row would be left here.
  EXPECT_FALSE(std::getline(rows, row));
}

}  // namespace
}  // namespace vantiro::cli
