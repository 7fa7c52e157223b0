// vantiro report's figures and order: every figure rounded half away from zero on its decimal
// value, in the page as in the summary file, and the sessions listed by participant, then by
// their date and time, whatever the records' names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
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
using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// Records beside the protocol they name: blocks offering both alternatives, FIXO waiting 1 or
// 5 s, AJUSTÁVEL from 2 s.
struct Tfolder {
  Tfolder() { WriteFileReplacing(Path("meio.txt"), ProtocolBytes(std::vector(8, Block(true, true, "1", "5", "2")))); }

  std::string Path(const std::string& name) const { return (folder / name).string(); }

  std::string Write(const std::string& name, const std::string& bytes) const {
    WriteFileReplacing(Path(name), RecordOf({"Vantiro 1.0"}) + bytes);
    return Path(name);
  }

  int Run(std::vector<std::string> words) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunVantiro(words, out, errors);
    err = errors.str();
    return status;
  }

  vantiro::testing::TempFolder folder;
  std::string err;
};

// A header whose session line has the date and time given.
std::string HeaderOn(const std::string& participant, const std::string& date,
                     const std::string& time) {
  std::string header = Header(participant, "9", "E02", "meio.txt");
  const std::string line = "Sess\xE3o realizada em 14/03/2011, 10:05:31";
  header.replace(header.find(line), line.size(),
                 "Sess\xE3o realizada em " + date + ", " + time);
  return header;
}

TEST(ReportFigures, TiesRoundAwayFromZeroInThePageTheChartAndTheSummaryFile) {
  Tfolder f;
  // Four titration steps of two free trials each. P1 chooses AJUSTÁVEL twice in the third step,
  // which lengthens the fourth: delays 2, 2, 2, 2, 2, 2, 3, 3 average 2.25. P2 chooses FIXO twice
  // there, which shortens it: 2, 2, 2, 2, 2, 2, 1, 1 average 1.75. AJUSTÁVEL in 5 of 8 (62.5 %)
  // and 3 of 8 (37.5 %) free choices.
  const std::string up = f.Write(
      "p1.txt", Header("P1", "7,0000005", "E02", "meio.txt") + Trial(1, false, 2, 4, 5) +
                    Trial(2, true, 1, 4, 5) + Trial(3, false, 2, 4, 5) + Trial(4, true, 1, 4, 5) +
                    Trial(5, false, 2, 4, 5) + Trial(6, false, 2, 4, 5) +
                    Trial(7, false, 3, 4, 5) + Trial(8, true, 1, 4, 5) + End());
  const std::string down = f.Write(
      "p2.txt", Header("P2", "9", "E02", "meio.txt") + Trial(1, false, 2, 4, 5) +
                    Trial(2, true, 1, 4, 5) + Trial(3, false, 2, 4, 5) + Trial(4, true, 1, 4, 5) +
                    Trial(5, true, 1, 4, 5) + Trial(6, true, 1, 4, 5) + Trial(7, true, 1, 4, 5) +
                    Trial(8, false, 1, 4, 5) + End());
  const std::string html = f.Path("relatorio.html");
  const std::string csv = f.Path("resumo.csv");
  ASSERT_EQ(f.Run({"report", up, down, "--last", "8", "-o", html, "--csv", csv}), 0) << f.err;
  const std::string page = ReadWholeFile(html);
  for (const char* text :
       {"<td>2,3 s (intervalo: de 1,3 a 3,2 s), ", "<td>1,8 s (intervalo: de 0,8 a 2,7 s), ",
        "<td class=\"n\">2,3 s</td>", "<td class=\"n\">1,8 s</td>",
        ">indiferença, condição 1: 2,3 s<", ">indiferença, condição 1: 1,8 s<",
        "<td>63% (5 de 8)</td>", "<td>38% (3 de 8)</td>"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
  const std::string table = ReadWholeFile(csv);
  EXPECT_NE(table.find(",P1,\"7,0000005\",7.000001,E02,"), std::string::npos) << table;
  EXPECT_NE(table.find(",8,8,0,5,0.625,1,5,2.25,"), std::string::npos) << table;
  EXPECT_NE(table.find(",8,8,0,3,0.375,1,5,1.75,"), std::string::npos) << table;
}

TEST(ReportFigures, SessionsAreListedByParticipantThenByDateAndTime) {
  Tfolder f;
  const auto session = [](const std::string& participant, const std::string& date,
                          const std::string& time) {
    return HeaderOn(participant, date, time) + Trial(1, true, 1, 4, 5) + End();
  };
  // The records' names in the order a folder lists them, the sessions in none that helps.
  std::vector<std::string> records = {
      f.Write("Part1.txt", session("Part10", "14/03/2011", "10:05:31")),
      f.Write("Part10.txt", session("Part2", "15/03/2011", "09:00:00")),
      f.Write("Part100.txt", session("Part2", "14/03/2011", "11:00:00") +
                                 session("Part2", "14/03/2011", "09:30:00")),
      f.Write("Part11.txt", session("\xC1lvaro", "01/01/2012", "08:00:00")),
      f.Write("Part2.txt", session("part2", "02/04/2011", "08:00:00")),
  };
  const std::string html = f.Path("relatorio.html");
  const std::string csv = f.Path("resumo.csv");
  std::vector<std::string> words = {"report"};
  words.insert(words.end(), records.begin(), records.end());
  // The dates are day first, as Brazilian settings write them.
  words.insert(words.end(), {"-o", html, "--csv", csv, "--date-order", "dmy"});
  ASSERT_EQ(f.Run(words), 0) << f.err;
  const std::string page = ReadWholeFile(html);
  EXPECT_NE(page.find("<p>6 sessões de 5 registros.</p>"), std::string::npos);
  // Álvaro, Part2's four sessions by date and time (14/03 before 15/03 before 02/04), Part10.
  const std::vector<std::string> order = {
      "<a href=\"#sessao-1\">Álvaro</a></td><td>9</td><td class=\"data\">01/01/2012</td>",
      "<a href=\"#sessao-2\">Part2</a></td><td>9</td><td class=\"data\">14/03/2011</td>",
      "<a href=\"#sessao-3\">Part2</a></td><td>9</td><td class=\"data\">14/03/2011</td>",
      "<a href=\"#sessao-4\">Part2</a></td><td>9</td><td class=\"data\">15/03/2011</td>",
      "<a href=\"#sessao-5\">part2</a></td><td>9</td><td class=\"data\">02/04/2011</td>",
      "<a href=\"#sessao-6\">Part10</a></td><td>9</td><td class=\"data\">14/03/2011</td>",
  };
  std::size_t at = 0;
  for (const std::string& row : order) {
    const std::size_t found = page.find(row);
    ASSERT_NE(found, std::string::npos) << row;
    EXPECT_GT(found, at) << row;
    at = found;
  }
  // Each session's page follows, in the same order; the 9:30 session of Part100.txt before its
  // 11:00 one.
  const std::size_t nine = page.find("<section class=\"sessao\" id=\"sessao-2\">");
  ASSERT_NE(nine, std::string::npos);
  EXPECT_NE(page.find("14/03/2011, 09:30:00", nine), std::string::npos);
  EXPECT_LT(page.find("14/03/2011, 09:30:00", nine), page.find("id=\"sessao-3\"", nine));
  // The summary file lists them alike.
  const std::string table = ReadWholeFile(csv);
  std::vector<std::string> rows;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 7u) << table;
  const std::vector<std::string> files = {"Part11.txt,1,", "Part100.txt,2,", "Part100.txt,1,",
                                          "Part10.txt,1,",  "Part2.txt,1,",   "Part1.txt,1,"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The file's own name, after the folder's separator ("/", or "\\" on Windows).
    const std::size_t at = rows[i + 1].find(files[i]);
    ASSERT_NE(at, std::string::npos) << rows[i + 1];
    ASSERT_GT(at, 0u);
    EXPECT_NE(std::string_view("/\\").find(rows[i + 1][at - 1]), std::string_view::npos)
        << rows[i + 1];
  }
}

// The regional forms a record's date and time may have, each a case of sessions of one
// participant given out of order. The order is that of data_iso and hora_iso: the timing file's
// start of each session where it holds one, or else the record's texts, read with --date-order.
TEST(ReportFigures, DatesAndTimesInTheirRegionalFormsGiveTheOrder) {
  struct Tsession {
    const char* date;
    const char* time;
    const char* started = "";  // the timing file's start of the session; "" without it
  };
  struct Tcase {
    const char* form;
    std::vector<Tsession> given;
    std::vector<int> listed;  // the sessions given, in the order listed
    const char* order = "";   // --date-order
    int status = 0;           // 1: a date is warned of
  };
  const std::vector<Tcase> cases = {
      {"day first", {{"15/03/2011", "08:00:00"}, {"02/04/2011", "08:00:00"}, {"14/03/2011", "09:00:00"}}, {2, 0, 1}, "dmy"},
      {"year first", {{"2011-03-15", "08:00:00"}, {"2010-12-31", "23:59:59"}}, {1, 0}},
      {"month first", {{"3/14/2011", "08:00:00"}, {"3/2/2011", "08:00:00"}, {"2/20/2011", "08:00:00"}}, {2, 1, 0}, "mdy"},
      // No date has a number above 12 in second place, yet the dates are month first.
      {"month first, as --date-order says", {{"02/01/2026", "08:00:00"}, {"01/03/2026", "08:00:00"}}, {1, 0}, "mdy"},
      {"month names", {{"15 mar 2011", "08:00:00"}, {"14 abr 2011", "08:00:00"}, {"2 Mar 2011", "08:00:00"}}, {2, 0, 1}},
      {"two-digit years", {{"01/01/12", "08:00:00"}, {"31/12/11", "08:00:00"}}, {1, 0}},
      {"AM and PM", {{"14/03/2011", "1:00:00 PM"}, {"14/03/2011", "11:00:00 AM"}, {"14/03/2011", "12:30:00 AM"}}, {2, 1, 0}},
      {"a time of one digit", {{"14/03/2011", "10:00:00"}, {"14/03/2011", "9:00:00"}}, {1, 0}},
      {"an unreadable date last", {{"", "08:00:00"}, {"14/03/2011", "08:00:00"}}, {1, 0}},
      // 02/01/2026 may be the 2nd of January or the 1st of February: either way before 2027,
      // but not for sure, so after the participant's others, with a warning.
      {"a date that reads two ways last", {{"02/01/2026", "08:00:00"}, {"14/03/2027", "08:00:00"}}, {1, 0}, "", 1},
      // The timing file's start is sure, whatever the record's text: the 1st of February and the
      // 3rd of January of a computer that writes the month first.
      {"the timing file's start",
       {{"02/01/2026", "10:00:00", "2026-02-01T10:00:00"}, {"01/03/2026", "10:00:00", "2026-01-03T10:00:00"}},
       {1, 0}},
      // The second session's row, of a file written before the start was kept, holds none.
      {"the timing file's start and --date-order",
       {{"02/01/2026", "10:00:00", "2026-02-01T10:00:00"}, {"01/03/2026", "10:00:00"}},
       {1, 0}, "mdy"},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.form);
    Tfolder f;
    std::string bytes;
    std::string timing = "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n";
    bool timed = false;
    for (std::size_t i = 0; i < c.given.size(); ++i) {
      std::string header = HeaderOn("P", c.given[i].date, c.given[i].time);
      header.replace(header.find("Experimentador: E02"), 19, "Experimentador: E" + std::to_string(i));
      bytes += header + Trial(1, true, 1, 4, 5) + End();
      timing += std::to_string(i + 1) + ",,inicio_sessao,0.000,programa," + c.given[i].started + "\r\n";
      timed = timed || *c.given[i].started != '\0';
    }
    const std::string record = f.Write("p.txt", bytes);
    if (timed) WriteFileReplacing(f.Path("p.tempos.csv"), timing);
    const std::string html = f.Path("relatorio.html");
    std::vector<std::string> words = {"report", record, "-o", html};
    if (*c.order != '\0') words.insert(words.end(), {"--date-order", c.order});
    ASSERT_EQ(f.Run(words), c.status) << f.err;
    if (c.status == 0) EXPECT_EQ(f.err, "");
    if (c.status != 0) EXPECT_NE(f.err.find("pode ser dia/m\xC3\xAAs/ano"), std::string::npos) << f.err;
    const std::string page = ReadWholeFile(html);
    std::size_t at = 0;
    for (const int session : c.listed) {
      const std::size_t found =
          page.find("<th>Experimentador</th><td>E" + std::to_string(session) + "</td>");
      ASSERT_NE(found, std::string::npos) << session;
      EXPECT_GT(found, at) << "session " << session << " of the record";
      at = found;
    }
  }
}

}  // namespace
}  // namespace vantiro::cli
