// vantiro report on several sessions per participant: the table per participant, protocol and
// condition on the page and in --pooled-csv, its point pooled over the last sessions and Mazur's
// criterion across them; the group page that opens the report when there is more than one
// participant, with its charts.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/pooled_point.h"
#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "protocol_bytes.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// The across-session rule on session points alone.
TEST(PooledPoint, MazursCriterionAcrossSessions) {
  struct Tcase {
    const char* what;
    std::vector<double> points;
    double point, low, high;
    bool enough, steady, inRange;
  };
  const std::vector<double> twelve = {5, 6, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6};
  const std::vector<Tcase> cases = {
      // The window's mean 5.5 s, its standard deviation 0.5477, its standard error 0.2236.
      {"a steady swing", twelve, 5.5, 4.7764, 6.2236, true, true, true},
      {"more sessions: the last 12 count", {20, 20, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6}, 5.5,
       4.7764, 6.2236, true, true, true},
      // Within 1 s of the earlier mean, but the last session below the lowest before it.
      {"a new lowest", {5, 6, 5, 6, 5, 6, 5, 6, 5, 6, 5, 4.5}, 5.25, 4.5, 6.0, true, true, false},
      {"a new highest", {5, 6, 5, 6, 5, 6, 6.5, 6, 5, 6, 5, 6}, 5.75, 5.0, 6.5, true, true, false},
      // 8 s before, 10 s after: 2 s apart, more than 1 s and than 10 % of 8 s.
      {"a trend", {8, 8, 8, 8, 8, 8, 10, 10, 10, 10, 10, 10}, 10, 9.5, 10.5, true, false, false},
      // 10 % of 19.67 s is 1.97 s: 21 s lies within it, and within the range before.
      {"10 % of a long delay", {19, 21, 19, 21, 19, 19, 21, 21, 21, 21, 21, 21}, 21, 20.5, 21.5,
       true, true, true},
      {"a new highest and 10 %", {19, 21, 19, 21, 19, 21, 21, 22, 21, 22, 21, 22}, 21.5, 20.7764,
       22.2236, true, true, false},
      {"too few sessions", {5, 6, 5}, 5.3333, 4.5, 6.1667, false, false, false},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.what);
    const Tpooledpoint p = PoolSessionPoints(c.points);
    ASSERT_TRUE(p.point.has_value());
    EXPECT_NEAR(*p.point, c.point, 1e-4);
    EXPECT_NEAR(*p.low, c.low, 1e-4);
    EXPECT_NEAR(*p.high, c.high, 1e-4);
    EXPECT_EQ(p.enough, c.enough);
    EXPECT_EQ(p.steady, c.steady);
    EXPECT_EQ(p.inRange, c.inRange);
    EXPECT_EQ(p.stable, c.steady && c.inRange);
    EXPECT_EQ(p.averaged, std::min<std::int32_t>(static_cast<std::int32_t>(c.points.size()), 6));
  }
  // One session: its own point and interval.
  const Tpooledpoint one = PoolSessionPoints({7.0}, std::pair{5.9, 8.1});
  EXPECT_EQ(*one.low, 5.9);
  EXPECT_EQ(*one.high, 8.1);
  EXPECT_FALSE(one.enough);
}

// One condition of 2 forced and 60 free trials on 2 and 20 s, the adjustable delay from 5 s: a
// discounter with K = 1 swings between 4 and 5 s (the point 4.5 s, settled) in every session.
struct Tpoolfolder {
  Tpoolfolder() {
    std::vector<Tblocktexts> blocks(62, Block(true, true, "2", "20", "5"));
    blocks[0] = Block(true, false, "2", "20", "5");
    blocks[1] = Block(false, true, "2", "20", "5");
    WriteFileReplacing(protocol, ProtocolBytes(blocks));
    std::filesystem::create_directories(folder / "registro");
  }

  // A session on the given day of January 2026.
  void Simulate(const std::string& participant, const std::string& age, int day, double k) {
    Tsimulateoptions options;
    options.protocol = protocol;
    options.choose = {Tchoicerule::Kind::kDiscount, k};
    options.participant = participant;
    options.age = age;
    options.start = "2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T10:00:00";
    // Plain file names, whatever the participant's.
    options.output = (folder / "registro" / (std::to_string(++records) + ".txt")).string();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunSimulate(options, out, err), 0) << err.str();
  }

  // report of the folder with these options; reads the page and the pooled table's rows.
  int Run(std::vector<std::string> options = {}) {
    std::vector<std::string> words = {"report", (folder / "registro").string(), "--protocol",
                                      protocol, "-o", html, "--pooled-csv", pooled, "--force"};
    words.insert(words.end(), options.begin(), options.end());
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunVantiro(words, out, errors);
    err = errors.str();
    if (!std::filesystem::exists(html) || !std::filesystem::exists(pooled)) return status;
    page = ReadWholeFile(html);
    rows.clear();
    std::istringstream table(ReadWholeFile(pooled));
    std::vector<std::string> names;
    for (std::string line; std::getline(table, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> fields(1);
      for (const char c : line) {
        if (c == ',') {
          fields.emplace_back();
        } else {
          fields.back() += c;
        }
      }
      if (names.empty()) {
        names = fields;
        continue;
      }
      std::map<std::string, std::string> row;
      for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
      rows.push_back(row);
    }
    return status;
  }

  // The part of the page from start to the next end.
  std::string Part(const std::string& start, const std::string& end = "</section>") const {
    const std::size_t at = page.find(start);
    if (at == std::string::npos) return {};
    return page.substr(at, page.find(end, at) - at);
  }

  vantiro::testing::TempFolder folder;
  std::string protocol = (folder / "titulacao.txt").string();
  std::string html = (folder / "relatorio.html").string();
  std::string pooled = (folder / "participantes.csv").string();
  int records = 0;
  std::string err;
  std::string page;
  std::vector<std::map<std::string, std::string>> rows;
};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(ReportPooling, TheSessionsOfAParticipantArePooledWithTheCriterionAcrossThem) {
  Tpoolfolder f;
  // Ana's twelve sessions; Bia's two.
  for (int day = 1; day <= 12; ++day) f.Simulate("Ana", "8 anos", day, 1.0);
  f.Simulate("Bia", "10 anos", 3, 1.0);
  f.Simulate("Bia", "10 anos", 4, 1.0);
  ASSERT_EQ(f.Run(), 0) << f.err;
  ASSERT_EQ(f.rows.size(), 2u);
  std::map<std::string, std::string> ana = f.rows[0];
  EXPECT_EQ(ana["participante"], "Ana");
  EXPECT_EQ(ana["protocolo"], "titulacao.txt");
  EXPECT_EQ(ana["condicao"], "1");
  EXPECT_EQ(ana["sessoes"], "12");
  EXPECT_EQ(ana["sessoes_na_media"], "6");
  EXPECT_EQ(ana["sessoes_estabilizadas"], "6");
  // Every session's point is 4.5 s: the pooled point too, ± half a step and no spread.
  EXPECT_EQ(ana["indiferenca_s"], "4.5");
  EXPECT_EQ(ana["indiferenca_min_s"], "4");
  EXPECT_EQ(ana["indiferenca_max_s"], "5");
  EXPECT_EQ(ana["desvio_padrao_sessoes_s"], "0");
  EXPECT_EQ(ana["media_anteriores_s"], "4.5");
  EXPECT_EQ(ana["medias_dentro"], "sim");
  EXPECT_EQ(ana["sem_novo_extremo"], "sim");
  EXPECT_EQ(ana["estabilizou"], "sim");
  EXPECT_EQ(ana["idade_anos"], "8");
  EXPECT_EQ(ana["k_situacao"], "mal_determinado");
  std::map<std::string, std::string> bia = f.rows[1];
  EXPECT_EQ(bia["participante"], "Bia");
  EXPECT_EQ(bia["sessoes"], "2");
  EXPECT_EQ(bia["sessoes_na_media"], "2");
  EXPECT_EQ(bia["media_anteriores_s"], "");
  EXPECT_EQ(bia["medias_dentro"], "");
  EXPECT_EQ(bia["estabilizou"], "nao");
  EXPECT_EQ(bia["k_situacao"], "nao_estabilizou");
  // The page's table says so, and why.
  const std::string group = f.Part("<h2>Grupo</h2>");
  EXPECT_NE(group.find("<td class=\"n\">12 (média das 6 últimas)</td><td class=\"n\">4,5 s (de "
                       "4,0 a 5,0 s)</td><td>sim (as 6 anteriores: 4,5 s)</td>"
                       "<td class=\"n\">6 de 6</td>"),
            std::string::npos)
      << group;
  EXPECT_NE(group.find("<td>poucas sessões (2 de 12)</td>"), std::string::npos) << group;
}

TEST(ReportPooling, ATrendAcrossSessionsIsNotStable) {
  Tpoolfolder f;
  // Six sessions near 8.5 s, then six at 4.5 s.
  for (int day = 1; day <= 12; ++day) f.Simulate("Ana", "8 anos", day, day <= 6 ? 0.05 : 1.0);
  ASSERT_EQ(f.Run(), 0) << f.err;
  ASSERT_EQ(f.rows.size(), 1u);
  EXPECT_EQ(f.rows[0]["indiferenca_s"], "4.5");
  EXPECT_EQ(f.rows[0]["medias_dentro"], "nao");
  EXPECT_EQ(f.rows[0]["sem_novo_extremo"], "nao");
  EXPECT_EQ(f.rows[0]["estabilizou"], "nao");
  // One participant: no group page, the table per participant after the summary.
  EXPECT_EQ(f.page.find("<h2>Grupo</h2>"), std::string::npos);
  const std::size_t summary = f.page.find("<h2>Resumo</h2>");
  const std::size_t pooled = f.page.find("<h2>Por participante</h2>");
  ASSERT_NE(pooled, std::string::npos);
  EXPECT_LT(summary, pooled);
  EXPECT_NE(f.page.find("<td>não: as médias diferem demais (as 6 anteriores: "), std::string::npos);
}

// Names a reader sorts alike but written otherwise may be other children: "P1" and "P01", "Ana"
// and "ANA" are never pooled together; each stands in a row of its own, side by side.
TEST(ReportPooling, NamesWrittenOtherwiseAreOtherParticipants) {
  Tpoolfolder f;
  // Interleaved days, so that an order by date alone would mix the names.
  const std::vector<std::string> names = {"P1", "P01", "Ana", "ANA"};
  for (int day = 1; day <= 8; ++day) f.Simulate(names[(day - 1) % 4], "8 anos", day, 1.0);
  ASSERT_EQ(f.Run(), 0) << f.err;
  std::vector<std::string> rows;
  for (std::map<std::string, std::string>& row : f.rows) {
    rows.push_back(row["participante"] + ":" + row["sessoes"]);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"ANA:2", "Ana:2", "P01:2", "P1:2"}));
}

// The group page: a mark per participant in the chart of points, filled where the pooled point
// was stable; k by age only where ages are given.
TEST(ReportPooling, TheGroupPageMarksEachParticipant) {
  Tpoolfolder f;
  for (int day = 1; day <= 12; ++day) f.Simulate("Ana", "8 anos", day, 1.0);
  f.Simulate("Bia", "10 anos", 3, 1.0);
  ASSERT_EQ(f.Run(), 0) << f.err;
  const std::size_t group = f.page.find("<h2>Grupo</h2>");
  ASSERT_NE(group, std::string::npos);
  EXPECT_LT(group, f.page.find("<h2>Resumo</h2>"));
  const std::string points = f.Part("<figure class=\"pontos\">", "</figure>");
  ASSERT_FALSE(points.empty());
  EXPECT_NE(points.find("<title>Pontos de indiferença por participante — protocolo "
                        "titulacao.txt</title>"),
            std::string::npos);
  // Ana's mark filled (stable), Bia's open, in the colour of condition 1; the legend's two in
  // grey.
  EXPECT_EQ(Count(points, "<circle"), 2u + 2u) << points;
  EXPECT_EQ(Count(points, "fill=\"#1f77b4\" stroke=\"#1f77b4\""), 1u);
  EXPECT_EQ(Count(points, "fill=\"#ffffff\" stroke=\"#1f77b4\""), 1u);
  EXPECT_EQ(Count(points, "stroke=\"#6e6e6e\""), 2u);
  // Both at 4.5 s on the axis of delays, Ana's left of Bia's: the marks of the legend lie above
  // the panel.
  const std::regex mark("<circle cx=\"([0-9.]+)\" cy=\"([0-9.]+)\" r=\"4.5\"");
  std::vector<double> places;
  std::vector<double> heights;
  for (auto it = std::sregex_iterator(points.begin(), points.end(), mark); it != std::sregex_iterator(); ++it) {
    for (const auto& [at, values] : {std::pair{1, &places}, std::pair{2, &heights}}) {
      const std::string text = (*it)[at].str();
      double value = 0.0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      values->push_back(value);
    }
  }
  ASSERT_EQ(heights.size(), 4u);
  EXPECT_EQ(heights[2], heights[3]);
  EXPECT_GT(heights[2], heights[0] + 20.0);
  EXPECT_LT(places[2], places[3]);
  // k by age, two ages: a mark for each.
  const std::string byAge = f.Part("<figure class=\"idades\">", "</figure>");
  ASSERT_FALSE(byAge.empty());
  EXPECT_NE(byAge.find(">Idade (anos)<"), std::string::npos);
  EXPECT_NE(byAge.find(">k (por segundo)<"), std::string::npos);
  EXPECT_EQ(Count(byAge, "<circle"), 2u + 2u);

  // Without ages, no chart of k by age.
  Tpoolfolder without;
  without.Simulate("Ana", "", 1, 1.0);
  without.Simulate("Bia", "sem dado", 2, 1.0);
  ASSERT_EQ(without.Run(), 0) << without.err;
  EXPECT_NE(without.page.find("<figure class=\"pontos\">"), std::string::npos);
  EXPECT_EQ(without.page.find("<figure class=\"idades\">"), std::string::npos);
  EXPECT_EQ(without.page.find("<title>k por idade"), std::string::npos);
}

TEST(ReportPooling, ThePooledTableIsWrittenWithTheOtherOutputsOrNotAtAll) {
  Tpoolfolder f;
  f.Simulate("Ana", "8 anos", 1, 1.0);
  std::filesystem::create_directories(f.pooled);  // a folder where the table should go
  EXPECT_NE(f.Run(), 0);
  EXPECT_FALSE(std::filesystem::exists(f.html));
  std::filesystem::remove(f.pooled);
  ASSERT_EQ(f.Run(), 0) << f.err;
  ASSERT_EQ(f.rows.size(), 1u);
  EXPECT_EQ(f.rows[0]["sessoes"], "1");
  EXPECT_EQ(f.rows[0]["estabilizou"], "nao");
}

}  // namespace
}  // namespace vantiro::cli
