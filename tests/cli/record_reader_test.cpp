// Reading session records back: the sessions, trials and summaries a record holds, and the
// warnings (with their line numbers) for what a runner that stopped midway, a second start or
// damage left in the file.
#include "records/record_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "failure.h"
#include "record_bytes.h"

namespace vantiro::cli {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace vantiro::cli::testing;

// "<line>: <text>" for each warning, in order.
std::vector<std::string> Warnings(const Trecordfile& file) {
  std::vector<std::string> shown;
  for (const Trecordwarning& w : file.warnings) shown.push_back(std::to_string(w.line) + ": " + w.text);
  return shown;
}

// A trial as "line trialno/condition choice delay sum first+second right".
std::string Shown(const Trecordedtrial& t) {
  return std::to_string(t.line) + " " + std::to_string(t.trialno) + "/" +
         std::to_string(t.condition) + " " + (t.choice == 1 ? "A" : "B") + " " +
         std::to_string(t.delay) + " " + std::to_string(t.sum) + " " + std::to_string(t.firstpick) +
         "+" + std::to_string(t.secondpick) + (t.right ? " correto" : " errado");
}

// Each string starts with the trial's line, so comparing this list also checks the reader's line
// count. Trials cut short do not appear here; a session only counts them in cutShortTrials.
std::vector<std::string> Trials(const Trecordedsession& session) {
  std::vector<std::string> shown;
  for (const Trecordedtrial& t : session.trials) shown.push_back(Shown(t));
  return shown;
}

// Warning texts are compared with plain accented literals, while the record bytes use escapes such
// as \xE3. The reader therefore has to convert what it quotes from a line before putting it in a
// warning.
const std::string kNotEnded = "a sessão não chegou ao fim (faltam as linhas de fim de sessão)";

TEST(RecordReader, ThreeTrialSessionGivesItsTrialsSummaryAndEnd) {
  const Trecordfile file = ReadRecordFile(kExampleRecord);
  EXPECT_THAT(file.warnings, IsEmpty());
  ASSERT_EQ(file.sessions.size(), 1u);
  const Trecordedsession& s = file.sessions[0];
  EXPECT_EQ(s.index, 1);
  EXPECT_EQ(s.line, 2);
  EXPECT_EQ(s.header.participant, "P01");
  EXPECT_EQ(s.header.age, "9");
  EXPECT_EQ(s.header.experimenter, "E02");
  EXPECT_EQ(s.header.date, "14/03/2011");
  EXPECT_EQ(s.header.time, "10:05:31");
  EXPECT_EQ(s.header.protocol, "treino.txt");
  EXPECT_EQ(s.header.instructions, "instrucoes.jpg");
  EXPECT_EQ(s.header.pointsVisible, std::optional<bool>(true));
  // A trial's line is its "Tentativa" line, not the separator above it: separators at 8, 14 and 25
  // give 9, 15 and 26. Trial 3 falls in condition 2 because the summary between trials 2 and 3
  // closes condition 1.
  EXPECT_THAT(Trials(s), ElementsAre("9 1/1 A 10 9 4+5 correto", "15 2/1 B 10 13 7+5 errado",
                                     "26 3/2 A 5 6 2+4 correto"));
  ASSERT_EQ(s.summaries.size(), 1u);
  EXPECT_EQ(s.summaries[0].line, 21);
  EXPECT_EQ(s.summaries[0].pointsA, 1);
  EXPECT_EQ(s.summaries[0].pointsB, 0);
  EXPECT_EQ(s.endTime, std::optional<std::string>("10:07:02"));
  EXPECT_EQ(s.cutShortTrials, 0);
}

TEST(RecordReader, ReadsLoneCrAndLoneLfLineEndsAlike) {
  for (const std::string_view lineEnd : {"\n", "\r"}) {
    std::string bytes = kExampleRecord;
    // The search resumes at the replaced break. The single character put there cannot form a new
    // CR LF, because the record has no empty lines and text follows each break, so every pass
    // removes one byte and the loop ends.
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos;) {
      bytes.replace(at, 2, lineEnd);
    }
    const Trecordfile file = ReadRecordFile(bytes);
    EXPECT_THAT(file.warnings, IsEmpty());
    ASSERT_EQ(file.sessions.size(), 1u);
    EXPECT_EQ(file.sessions[0].trials.size(), 3u);
    EXPECT_EQ(file.sessions[0].endTime, std::optional<std::string>("10:07:02"));
  }
}

TEST(RecordReader, NotARecordFailsWithTheReason) {
  // reason is a bare pointer, so the string it points into must outlive the list of cases.
  struct Tcase {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The cases below keep firstLine.c_str(), so this string has to be declared before them and stay
  // unchanged while they are used.
  const std::string firstLine = "a primeira linha não é \"Vantiro 1.0\"";
  // The first line must match exactly: a trailing space, a byte-order mark or another version
  // number is enough to refuse the file. Only zero bytes count as empty; a lone CR LF already has
  // a first line, an empty one. The binary case passes its length of 16 because the NUL bytes
  // would otherwise end the string early.
  const std::vector<Tcase> cases = {
      {"empty file", "", "o arquivo está vazio"},
      {"a lone line break", "\r\n", firstLine.c_str()},
      {"a protocol file", "---tentativa 1\r\nsim\r\nsim\r\n5\r\n10\r\n10\r\nnao\r\nnao\r\n",
       firstLine.c_str()},
      {"binary bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), firstLine.c_str()},
      {"a byte-order mark", "\xEF\xBB\xBFVantiro 1.0\r\n", firstLine.c_str()},
      {"another version", "Vantiro 1.1\r\n", firstLine.c_str()},
      {"a trailing space", "Vantiro 1.0 \r\n", firstLine.c_str()},
      {"a 10 MB line", std::string(10'000'000, 'x'), firstLine.c_str()},
  };
  for (const Tcase& c : cases) {
    // Returning normally is the failure here. ADD_FAILURE does not stop the test, so the remaining
    // cases still run, and c.what tells which one went wrong.
    try {
      ReadRecordFile(c.bytes);
      ADD_FAILURE() << c.what << ": read as a record";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Message(), std::string("não é um registro de sessão: ") + c.reason)
          << c.what;
    }
  }
}

TEST(RecordReader, RecordWithoutSessionsSaysSo) {
  const Trecordfile file = ReadRecordFile(kProduct);
  EXPECT_THAT(file.sessions, IsEmpty());
  EXPECT_THAT(Warnings(file), ElementsAre("0: o registro não tem nenhuma sessão"));
}

// A session whose lines stop partway: the complete trials stay, the one cut short is counted and
// named by its trial line.
TEST(RecordReader, TrialCutShortIsLeftOutAndWarned) {
  struct Tcase {
    std::string tail;  // after trial 1, which starts at line 9
    const char* lastLine;
  };
  const std::vector<Tcase> cases = {
      {TrialStart(2, false, 10, 13), "da soma"},
      {RecordOf({"-----", "Tentativa 2"}), "da tentativa"},
      {RecordOf({"-----", "Tentativa 2", "Escolha: FIXO"}), "da escolha"},
      {RecordOf({"-----", "Tentativa 2", "Escolha: FIXO", "Atraso: 0"}), "do atraso"},
  };
  for (const Tcase& c : cases) {
    const Trecordfile file = ReadRecordFile(kProduct + Header("P01") + Trial(1, true, 10, 4, 5) + c.tail);
    ASSERT_EQ(file.sessions.size(), 1u) << c.lastLine;
    EXPECT_THAT(Trials(file.sessions[0]), ElementsAre("9 1/1 A 10 9 4+5 correto"));
    EXPECT_EQ(file.sessions[0].cutShortTrials, 1);
    EXPECT_FALSE(file.sessions[0].endTime);
    // The session has no end either, yet this is the only warning: a trial cut short already tells
    // that the session stopped, so kNotEnded is not added.
    EXPECT_THAT(Warnings(file),
                ElementsAre(std::string("15: tentativa interrompida depois da linha ") + c.lastLine +
                            ", sem a linha da resposta: fica fora da tabela"));
  }
}

// tobrin ends every line with a break: a record whose last line has none was cut, perhaps inside
// that line, which is read as it stands and named in a warning.
TEST(RecordReader, LastLineWithoutABreakIsWarnedAsCut) {
  // text is the line as the warning shows it, with accents converted, not the raw bytes of the
  // record.
  const auto cutAt = [](std::string_view text) {
    return std::string("a última linha não termina com quebra de linha: o registro foi cortado, "
                       "e ela pode estar incompleta: \"") +
           std::string(text) + "\"";
  };
  const std::string& whole = kExampleRecord;  // 32 lines, the answer of trial 3 on line 30
  // The answer is 24 characters long. Cutting at answer + 24 keeps all of it without its break,
  // and answer + 20 leaves "Escolheu 2 e 4 (corr".
  const std::size_t answer = whole.find("Escolheu 2 e 4 (correto)");
  struct Tcase {
    const char* what;
    std::string bytes;
    std::vector<std::string> warnings;
    std::size_t trials;
    bool ended;
  };
  const std::vector<Tcase> cases = {
      {"only the final break", whole.substr(0, whole.size() - 2),
       {"32: " + cutAt("Fim da sessão: 10:07:02")}, 3, true},
      {"inside the end time", whole.substr(0, whole.size() - 3),
       {"32: " + cutAt("Fim da sessão: 10:07:0")}, 3, true},
      {"after a whole answer", whole.substr(0, answer + 24),
       {"2: " + kNotEnded, "30: " + cutAt("Escolheu 2 e 4 (correto)")}, 3, false},
      {"inside an answer", whole.substr(0, answer + 20),
       {"26: tentativa interrompida depois da linha da soma, sem a linha da resposta: fica fora "
        "da tabela",
        "30: linha inesperada: \"Escolheu 2 e 4 (corr\"", "30: " + cutAt("Escolheu 2 e 4 (corr")},
       2, false},
      {"the product line alone", "Vantiro 1.0",
       {"0: o registro não tem nenhuma sessão", "1: " + cutAt("Vantiro 1.0")}, 0, false},
      {"a lone CR at the end is a break", whole.substr(0, whole.size() - 1), {}, 3, true},
      {"a lone LF at the end is a break", whole.substr(0, whole.size() - 2) + "\n", {}, 3, true},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.what);
    const Trecordfile file = ReadRecordFile(c.bytes);
    EXPECT_EQ(Warnings(file), c.warnings);
    // Totals are taken over all sessions because the case with just the product line has none, and
    // sessions[0] would not exist there.
    std::size_t trials = 0;
    bool ended = false;
    for (const Trecordedsession& session : file.sessions) {
      trials += session.trials.size();
      ended = ended || session.endTime.has_value();
    }
    EXPECT_EQ(trials, c.trials);
    EXPECT_EQ(ended, c.ended);
  }
}

TEST(RecordReader, SessionStoppedBetweenTrialsDidNotReachItsEnd) {
  // Both trials have their answers, so none is cut short and the missing end is reported by
  // itself, at the session's first line. Trial 2 is a wrong answer, 1 + 1 against a sum of 3,
  // which is just as complete as a right one.
  const Trecordfile file = ReadRecordFile(kProduct + Header("P01") + Trial(1, true, 10, 4, 5) +
                                          Trial(2, false, 3, 1, 1, false));
  ASSERT_EQ(file.sessions.size(), 1u);
  EXPECT_EQ(file.sessions[0].trials.size(), 2u);
  EXPECT_THAT(Warnings(file), ElementsAre("2: " + kNotEnded));
}

TEST(RecordReader, SecondStartAfterTheEndIsASecondSession) {
  const Trecordfile file = ReadRecordFile(
      kProduct + Header("P01") + Trial(1, true, 10, 4, 5) + Summary(1, 0) +
      Trial(2, false, 8, 3, 3) + End() +                  // lines 2 to 26
      Header("P02", "10", "E03", "outro.txt", false) +     // line 27
      Trial(1, false, 10, 5, 5) + Trial(2, true, -2, 0, 0, false) + End("10:30:00"));
  EXPECT_THAT(file.warnings, IsEmpty());
  ASSERT_EQ(file.sessions.size(), 2u);
  EXPECT_THAT(Trials(file.sessions[0]),
              ElementsAre("9 1/1 A 10 9 4+5 correto", "20 2/2 B 8 6 3+3 correto"));
  const Trecordedsession& second = file.sessions[1];
  EXPECT_EQ(second.index, 2);
  EXPECT_EQ(second.line, 27);
  EXPECT_EQ(second.header.participant, "P02");
  EXPECT_EQ(second.header.protocol, "outro.txt");
  EXPECT_EQ(second.header.pointsVisible, std::optional<bool>(false));
  // Line numbers run on through the file: the second header fills 27 to 32, so its trials stand at
  // 34 and 40. A wrong trial asks for one more than its picks add up to, hence a sum of 1 for 0+0.
  EXPECT_THAT(Trials(second),
              ElementsAre("34 1/1 B 10 10 5+5 correto", "40 2/1 A -2 1 0+0 errado"));
  EXPECT_EQ(second.endTime, std::optional<std::string>("10:30:00"));
}

// The experimenter starts again while the participant is in a number task: the task goes on
// under the new header, and its answer belongs to the trial of the first session.
TEST(RecordReader, AnswerAfterASecondStartCompletesTheTrialOfTheFirstSession) {
  const Trecordfile file = ReadRecordFile(kProduct + Header("P01") + Trial(1, true, 10, 4, 5) +
                                          TrialStart(2, false, 10, 13) +  // lines 14 to 18
                                          Header("P01b") +                // line 19
                                          Answer(7, 6, true) +            // line 25
                                          Trial(1, true, 5, 2, 2) + End());
  ASSERT_EQ(file.sessions.size(), 2u);
  EXPECT_THAT(Trials(file.sessions[0]),
              ElementsAre("9 1/1 A 10 9 4+5 correto", "15 2/1 B 10 13 7+6 correto"));
  EXPECT_EQ(file.sessions[0].cutShortTrials, 0);
  EXPECT_THAT(Trials(file.sessions[1]), ElementsAre("27 1/1 A 5 4 2+2 correto"));
  // With its trial completed, the first session is only missing its end lines. The end at the
  // bottom belongs to the second session.
  EXPECT_THAT(Warnings(file), ElementsAre("2: " + kNotEnded));
}

TEST(RecordReader, NewTrialAfterASecondStartCutsTheWaitingTrialShort) {
  const Trecordfile file = ReadRecordFile(kProduct + Header("P01") + Trial(1, true, 10, 4, 5) +
                                          TrialStart(2, false, 10, 13) +  // lines 14 to 18
                                          Header("P01b") +                // line 19
                                          Trial(1, true, 5, 2, 2) + End());
  ASSERT_EQ(file.sessions.size(), 2u);
  EXPECT_THAT(Trials(file.sessions[0]), ElementsAre("9 1/1 A 10 9 4+5 correto"));
  // The cut only shows when the new trial starts under the second header, but it is counted for
  // the session the waiting trial belongs to. That warning also stands for the first session's
  // missing end.
  EXPECT_EQ(file.sessions[0].cutShortTrials, 1);
  EXPECT_EQ(file.sessions[1].cutShortTrials, 0);
  EXPECT_THAT(Trials(file.sessions[1]), ElementsAre("26 1/1 A 5 4 2+2 correto"));
  EXPECT_THAT(Warnings(file),
              ElementsAre("15: tentativa interrompida depois da linha da soma, sem a linha da "
                          "resposta: fica fora da tabela"));
}

// Five header lines and no points marker line: the instruction picture could not be loaded.
std::string FailedStart(std::string_view name) {
  std::string header = Header(name);
  // The search runs from the end, so the marker line is found even if name contained the same
  // word. Cutting right where it starts keeps the CR LF of the instructions line, which leaves
  // five whole lines.
  header.resize(header.rfind("Marcardor"));
  return header;
}

TEST(RecordReader, FailedStartFollowedByAFullHeaderIsNoSession) {
  const Trecordfile file =
      ReadRecordFile(kProduct + FailedStart("P01") + Header("P01") + Trial(1, true, 10, 4, 5) + End());
  ASSERT_EQ(file.sessions.size(), 1u);
  EXPECT_EQ(file.sessions[0].index, 1);
  EXPECT_EQ(file.sessions[0].line, 7);
  EXPECT_EQ(file.sessions[0].header.pointsVisible, std::optional<bool>(true));
  EXPECT_THAT(Trials(file.sessions[0]), ElementsAre("14 1/1 A 10 9 4+5 correto"));
  EXPECT_THAT(Warnings(file),
              ElementsAre("2: início de sessão sem a linha do marcador de pontos e sem tentativas "
                          "(a sessão não começou): não conta como sessão"));
}

TEST(RecordReader, HeaderOnlyStartIsNoSession) {
  const Trecordfile file =
      ReadRecordFile(kProduct + Header("P0l") + Header("P01") + Trial(1, true, 10, 4, 5) + End());
  // A complete header is not enough to make a session; without a trial under it, it is dropped
  // with a warning. This wording differs from that of a start which also lacks its points marker
  // line.
  ASSERT_EQ(file.sessions.size(), 1u);
  EXPECT_EQ(file.sessions[0].header.participant, "P01");
  EXPECT_THAT(Warnings(file), ElementsAre("2: sessão sem tentativas: não conta como sessão"));
}

// A failed start while an earlier session's screen still showed its choice page: the trials that
// follow fall under the header without a points marker.
TEST(RecordReader, TrialsUnderAHeaderWithoutPointsMarkerKeepTheirSession) {
  const Trecordfile file = ReadRecordFile(kProduct + FailedStart("P01") + Trial(1, true, 10, 4, 5) + End());
  ASSERT_EQ(file.sessions.size(), 1u);
  // pointsVisible stays empty rather than false, so an unknown marker setting can be told from one
  // that was off. The trial is what keeps this incomplete header as a session.
  EXPECT_FALSE(file.sessions[0].header.pointsVisible.has_value());
  EXPECT_EQ(file.sessions[0].header.instructions, "instrucoes.jpg");
  EXPECT_EQ(file.sessions[0].trials.size(), 1u);
  EXPECT_THAT(Warnings(file),
              ElementsAre("2: cabeçalho de sessão incompleto, falta a linha: marcador de pontos"));
}

TEST(RecordReader, HeaderValuesSplitAtTheLastSeparator) {
  struct Tcase {
    std::string line;
    const char* first;
    const char* second;
  };
  // The final " anos" is removed first, then the rest is split at its last ", ". "Ana, 9, 5 anos"
  // becomes "Ana, 9, 5", then "Ana, 9" and "5". Commas, quotes and even " anos" inside a name
  // survive, and either part may be empty.
  const std::vector<Tcase> participants = {
      {"Participante: P01, 9 anos", "P01", "9"},
      {"Participante: ,  anos", "", ""},
      {"Participante: Silva, Ana, 9 anos", "Silva, Ana", "9"},
      {"Participante: Ana, 9, 5 anos", "Ana, 9", "5"},
      {"Participante: Jo\xE3o \"Jo\" anos, 9 anos", "Jo\xE3o \"Jo\" anos", "9"},
      {"Participante: P, ,  anos", "P, ", ""},
  };
  for (const Tcase& c : participants) {
    // The participant line comes from the case and the rest from a normal header. The two
    // Header("x") calls build equal strings, so an offset found in one fits the other.
    const Trecordfile file = ReadRecordFile(kProduct + c.line + "\r\n" +
                                            Header("x").substr(Header("x").find("Experimentador")) +
                                            Trial(1, true, 1, 1, 1) + End());
    ASSERT_EQ(file.sessions.size(), 1u) << c.line;
    EXPECT_EQ(file.sessions[0].header.participant, c.first) << c.line;
    EXPECT_EQ(file.sessions[0].header.age, c.second) << c.line;
    EXPECT_THAT(file.warnings, IsEmpty()) << c.line;
  }
  std::string header = Header("P01");
  // 20 is the length of "14/03/2011, 10:05:31". The new date contains a comma itself, so only a
  // split at the last ", " gives the right time.
  header.replace(header.find("14/03/2011, 10:05:31"), 20, "segunda, 14 de mar\xE7o, 10:05:31 AM");
  const Trecordfile file = ReadRecordFile(kProduct + header + Trial(1, true, 1, 1, 1) + End());
  ASSERT_EQ(file.sessions.size(), 1u);
  // Header values keep the record's own bytes, here \xE7, unlike quoted lines in warnings, which
  // are converted.
  EXPECT_EQ(file.sessions[0].header.date, "segunda, 14 de mar\xE7o");
  EXPECT_EQ(file.sessions[0].header.time, "10:05:31 AM");
}

TEST(RecordReader, ParticipantLineWithoutAgeSeparatorIsUnexpected) {
  const Trecordfile file = ReadRecordFile(kProduct + RecordOf({"Participante: P01 9 anos"}));
  EXPECT_THAT(file.sessions, IsEmpty());
  EXPECT_THAT(Warnings(file), ElementsAre("0: o registro não tem nenhuma sessão",
                                          "2: linha inesperada: \"Participante: P01 9 anos\""));
}

TEST(RecordReader, LinesThatFitNowhereAreWarnedAndSkipped) {
  const Trecordfile file = ReadRecordFile(
      kProduct + Header("P01") +
      RecordOf({"Experimentador: E09", "-----", "Tentativa 1", "Escolha: FIXO", "Atraso: 10",
                "uma nota\tescrita\x7F \x01", "Soma: 9", "Escolheu 4 e 5 (correto)",
                "Escolheu 4 e 5 (correto)", "Atraso: 3", "Soma: 09 ", "Vantiro 1.0",
                "Tentativa x", "Pontos elo A: 1", "-----"}) +
      Trial(2, true, 10, 4, 5) + End());
  ASSERT_EQ(file.sessions.size(), 1u);
  EXPECT_THAT(Trials(file.sessions[0]),
              ElementsAre("10 1/1 A 10 9 4+5 correto", "24 2/1 A 10 9 4+5 correto"));
  EXPECT_THAT(Warnings(file),
              ElementsAre("8: linha inesperada: \"Experimentador: E09\"",
                          "13: linha inesperada: \"uma nota\\x09escrita\\x7F \\x01\"",
                          "16: linha inesperada: \"Escolheu 4 e 5 (correto)\"",
                          "17: linha inesperada: \"Atraso: 3\"",
                          "18: linha inesperada: \"Soma: 09 \"",
                          "19: linha inesperada: \"Vantiro 1.0\"",
                          "20: linha inesperada: \"Tentativa x\"",
                          "21: linha inesperada: \"Pontos elo A: 1\"",
                          "22: linha inesperada: \"-----\""));
}

TEST(RecordReader, NumbersAreWholeDecimalsWithinThirtyTwoBits) {
  struct Tcase {
    const char* delay;
    bool read;
  };
  // Accepted are the digits with at most a leading minus, from -2147483648 to 2147483647. One past
  // the top, a plus sign, a space on either side, no digits at all or a $ prefix make the whole
  // line unexpected.
  const std::vector<Tcase> cases = {{"0", true},          {"-5", true},        {"2147483647", true},
                                    {"-2147483648", true}, {"2147483648", false}, {"+5", false},
                                    {"$1F", false},        {" 5", false},       {"5 ", false},
                                    {"", false},           {"-", false},        {"99999999999", false}};
  for (const Tcase& c : cases) {
    const Trecordfile file = ReadRecordFile(
        kProduct + Header("P01") +
        RecordOf({"-----", "Tentativa 1", "Escolha: FIXO", std::string("Atraso: ") + c.delay,
                  "Soma: 9", "Escolheu 4 e 5 (correto)"}) +
        End());
    ASSERT_EQ(file.sessions.size(), 1u) << c.delay;
    if (c.read) {
      ASSERT_EQ(file.sessions[0].trials.size(), 1u) << c.delay;
      // Turning the number back into text must give the line's own digits, which shows that the
      // value was not clipped or altered.
      EXPECT_EQ(std::to_string(file.sessions[0].trials[0].delay), c.delay);
      EXPECT_THAT(file.warnings, IsEmpty()) << c.delay;
    } else {
      EXPECT_THAT(file.sessions[0].trials, IsEmpty()) << c.delay;
      EXPECT_EQ(file.sessions[0].cutShortTrials, 1) << c.delay;
      EXPECT_THAT(Warnings(file),
                  Contains(std::string("11: linha inesperada: \"Atraso: ") + c.delay + "\""));
    }
  }
}

TEST(RecordReader, AnswerThatContradictsItsSumIsWarned) {
  // Trial() derives the sum from the picks and so can never contradict itself; the start and the
  // answer are built apart here to get 4 + 4 marked right and 4 + 5 marked wrong for a sum of 9.
  const Trecordfile file = ReadRecordFile(
      kProduct + Header("P01") + TrialStart(1, true, 10, 9) + Answer(4, 4, true) +
      TrialStart(2, true, 10, 9) + Answer(4, 5, false) + End());
  ASSERT_EQ(file.sessions.size(), 1u);
  // Both trials stay in the table with the result the line states. The reader warns about the
  // contradiction but does not correct it.
  EXPECT_THAT(Trials(file.sessions[0]),
              ElementsAre("9 1/1 A 10 9 4+4 correto", "15 2/1 A 10 9 4+5 errado"));
  EXPECT_THAT(Warnings(file),
              ElementsAre("13: resposta incoerente: 4 + 4 não dá 9, a soma pedida, mas a linha "
                          "diz (correto)",
                          "19: resposta incoerente: 4 + 5 dá 9, a soma pedida, mas a linha diz "
                          "(errado)"));
}

TEST(RecordReader, BrokenConditionSummaryIsWarnedAndStillStartsACondition) {
  const Trecordfile file = ReadRecordFile(
      kProduct + Header("P01") + Trial(1, true, 10, 4, 5) +
      RecordOf({"-----", "FIM DA CONDI\xC7\xC3O", "Pontos elo A: 1"}) +  // lines 14 to 16
      Trial(2, true, 10, 4, 5) + End());
  ASSERT_EQ(file.sessions.size(), 1u);
  EXPECT_THAT(Trials(file.sessions[0]),
              ElementsAre("9 1/1 A 10 9 4+5 correto", "18 2/2 A 10 9 4+5 correto"));
  EXPECT_THAT(file.sessions[0].summaries, IsEmpty());
  EXPECT_THAT(Warnings(file), ElementsAre("15: resumo de condição incompleto"));
}

// 25 warnings of one kind: twenty are shown, and the 21st tells how many more there are.
TEST(RecordReader, WarningsOfAKindBeyondTwentyAreCountedInOneWarning) {
  struct Tcase {
    std::string repeated;  // written 25 times, from line 16 on
    std::int64_t linesEach;
    std::int64_t firstWarned;  // the line of the first warning
    std::string twentieth;
    std::string leftOut;
  };
  // linesEach is how many lines one repetition takes, and firstWarned is where its first warning
  // lands. The interrupted trials start at 17, not 16, because the warning names the "Tentativa"
  // line below the separator.
  const std::vector<Tcase> cases = {
      {RecordOf({"lixo"}), 1, 16, "linha inesperada: \"lixo\"",
       "mais 5 linhas inesperadas, a partir desta linha, não são mostradas"},
      {Header("P01"), 6, 16, "sessão sem tentativas: não conta como sessão",
       "mais 5 inícios de sessão sem tentativas, a partir desta linha, não são mostrados"},
      {Header("P01") + Trial(1, true, 10, 4, 5), 12, 16, kNotEnded,
       "mais 5 sessões que não chegaram ao fim, a partir desta linha, não são mostradas"},
      {RecordOf({"-----", "Tentativa 1"}), 2, 17,
       "tentativa interrompida depois da linha da tentativa, sem a linha da resposta: fica fora "
       "da tabela",
       "mais 5 tentativas interrompidas, a partir desta linha, não são mostradas"},
  };
  for (const Tcase& c : cases) {
    // This first session is complete and gives no warning, so all the warnings come from the 25
    // repetitions.
    std::string bytes = kProduct + Header("P00") + Trial(1, true, 10, 4, 5) + End();  // 1 to 15
    for (int i = 0; i < 25; ++i) bytes += c.repeated;
    const Trecordfile file = ReadRecordFile(bytes);
    const std::vector<Trecordwarning>& shown = file.warnings;
    ASSERT_EQ(shown.size(), 21u) << c.leftOut;
    EXPECT_EQ(shown[19].line, c.firstWarned + 19 * c.linesEach);
    EXPECT_EQ(shown[19].text, c.twentieth);
    EXPECT_EQ(shown[20].line, c.firstWarned + 20 * c.linesEach);
    EXPECT_EQ(shown[20].text, c.leftOut);
    EXPECT_EQ(file.sessions.at(0).trials.size(), 1u);
  }
}

TEST(RecordReader, LongLineIsShownCut) {
  // Ten million bytes without a break make one line; only its first 60 characters are quoted,
  // followed by an ellipsis.
  const Trecordfile file = ReadRecordFile(kProduct + std::string(10'000'000, '\xE9'));
  std::string shown;
  for (int i = 0; i < 60; ++i) shown += "é";
  // The line is also the last, without a break.
  EXPECT_THAT(Warnings(file),
              ElementsAre("0: o registro não tem nenhuma sessão",
                          "2: linha inesperada: \"" + shown + "…\"",
                          "2: a última linha não termina com quebra de linha: o registro foi "
                          "cortado, e ela pode estar incompleta: \"" + shown + "…\""));
}

std::string EscapedNuls(int count) {
  std::string escaped;
  // One NUL is shown as four characters, but the limit of 60 counts the characters of the line
  // itself, so 60 of them give 240 characters of escapes.
  for (int i = 0; i < count; ++i) escaped += "\\x00";
  return escaped;
}

// A record whose end the disk filled with zeros, and one that is noise after its first line.
TEST(RecordReader, BinaryDamageGivesBoundedWarningsAndKeepsWhatCameBefore) {
  // The zeros contain no line break, so all 4096 form one line, 19. It is both unexpected and the
  // unfinished last line, while trial 1 above it is kept.
  const Trecordfile zeros = ReadRecordFile(kProduct + Header("P01") + Trial(1, true, 10, 4, 5) +
                                           TrialStart(2, true, 3, 4) + std::string(4096, '\0'));
  ASSERT_EQ(zeros.sessions.size(), 1u);
  EXPECT_EQ(zeros.sessions[0].trials.size(), 1u);
  EXPECT_THAT(Warnings(zeros),
              ElementsAre("15: tentativa interrompida depois da linha da soma, sem a linha da "
                          "resposta: fica fora da tabela",
                          "19: linha inesperada: \"" + EscapedNuls(60) + "…\"",
                          "19: a última linha não termina com quebra de linha: o registro foi "
                          "cortado, e ela pode estar incompleta: \"" + EscapedNuls(60) + "…\""));
  std::string noise = kProduct;
  // A fixed seed makes the noise the same in every run, so a failure can be repeated. Unsigned
  // arithmetic wraps around by definition, and the upper bits are used because the low bits of
  // such a generator repeat quickly.
  unsigned state = 12345;
  for (int i = 0; i < 200'000; ++i) {
    state = state * 1103515245u + 12345u;
    noise += static_cast<char>(state >> 24);
  }
  const Trecordfile file = ReadRecordFile(noise);
  // Unexpected lines can give 21 warnings at most, 20 shown and one count, which leaves room for a
  // few of other kinds. The check below makes sure that the limit was really reached.
  EXPECT_LE(file.warnings.size(), 25u);
  std::vector<std::string> texts;
  for (const Trecordwarning& warning : file.warnings) texts.push_back(warning.text);
  EXPECT_THAT(texts, Contains(HasSubstr("não são mostradas")));
}

}  // namespace
}  // namespace vantiro::cli
