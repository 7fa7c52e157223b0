/*
 * Rebuilds sessions and trials from a record's lines with a small state machine. ReadRecordFile
 * checks the product line, hands every later line with its number to Treader::Take, and calls
 * Finish once at the end. Take classifies the line and moves the state that all steps share: the
 * sessions so far, the one trial still without an answer, a separator waiting for its follower,
 * and the progress through a condition summary. A line that does not fit the state becomes a
 * warning and reading goes on. Finish settles what is still pending, drops the starts in which
 * nothing happened and numbers the rest.
 */
#include "records/record_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "text/shown_text.h"
#include "failure.h"
#include "record/record_lines.h"
#include "records/record_line.h"
#include "records/record_warnings.h"
#include "session_files/session_names.h"
#include "text/line_reader.h"

namespace vantiro::cli {
namespace {

// The header lines that follow the participant line, in their order, from 1.
int HeaderPosition(Tlinekind kind) {
  // Position 0 marks a kind that is no header line. TakeHeaderLine refuses it, since headerNext is
  // never below 1.
  switch (kind) {
    case Tlinekind::Experimenter: return 1;
    case Tlinekind::SessionStart: return 2;
    case Tlinekind::Protocol: return 3;
    case Tlinekind::Instructions: return 4;
    case Tlinekind::PointsMarker: return 5;
    default: return 0;
  }
}
// Positions count from 1, so the name table has an unused entry 0 and bit 0 of headerMissing stays
// clear.
constexpr int kHeaderLines = 5;
constexpr std::array<const char*, kHeaderLines + 1> kHeaderLineNames = {
    "", "experimentador", "início da sessão", "protocolo", "instruções", "marcador de pontos"};

// A session as it is being read.
struct Tsessionwork {
  // The fields around session serve only the reading; Finish moves session out and drops them.
  Trecordedsession session;
  int headerNext = 1;         // position of the header line that may come next
  bool headerOpen = true;     // header lines are taken until the session's first trial
  unsigned headerMissing = 0; // bit p: the header line at position p is missing
  bool active = false;        // a trial, a condition summary or end lines were written in it
  std::int32_t condition = 1;
};

// A trial whose answer line has not come yet. It belongs to the session where its trial line is,
// even when its answer comes after the header of a later start.
struct Topentrial {
  // An index and not a pointer, because sessions_ may move its elements when a later start is
  // added while this trial is open.
  std::size_t session = 0;
  int linesRead = 1;  // 1 trial line, 2 choice, 3 delay, 4 sum
  Trecordedtrial trial;
};
// Indexed by linesRead, so the entry names the last line that was read of a trial cut short.
constexpr std::array<const char*, 5> kTrialLineNames = {"", "da tentativa", "da escolha",
                                                        "do atraso", "da soma"};

class Treader {
 public:
  // Pending state is settled before the line itself is handled: first a summary under way, then a
  // waiting separator. The text must stay valid after the call, since a separator's text is kept
  // as a view until the next line or Finish.
  void Take(std::int64_t n, std::string_view text) {
    const Trecordline line = ClassifyRecordLine(text);
    // The separator that closes a summary is consumed here and so never becomes a pending one. A
    // line that breaks the summary off falls through and is read normally.
    if (summaryRead_ != 0 && TakeSummaryLine(line)) return;
    if (separator_ != 0) {
      // A separator stands before a trial line, a condition summary or the session end.
      const bool introduced = line.kind == Tlinekind::Trial ||
                              line.kind == Tlinekind::ConditionEnd ||
                              line.kind == Tlinekind::SessionEnd;
      // The report carries the separator's own line number. Of two separators in a row the first
      // is reported here and the second then becomes the pending one.
      if (!introduced) Unexpected(separator_, separatorText_);
      separator_ = 0;
    }
    switch (line.kind) {
      case Tlinekind::Participant: return StartSession(n, line);
      case Tlinekind::Experimenter:
      case Tlinekind::SessionStart:
      case Tlinekind::Protocol:
      case Tlinekind::Instructions:
      case Tlinekind::PointsMarker:
        if (!TakeHeaderLine(line, n)) Unexpected(n, text);
        return;
      case Tlinekind::Separator:
        separator_ = n;
        separatorText_ = text;
        return;
      case Tlinekind::Trial: return StartTrial(n, text, line);
      case Tlinekind::Choice:
      case Tlinekind::Delay:
      case Tlinekind::Sum:
        if (!TakeTrialLine(line)) Unexpected(n, text);
        return;
      case Tlinekind::Answer: return TakeAnswer(n, text, line);
      case Tlinekind::ConditionEnd: return StartSummary(n, text);
      case Tlinekind::SessionEnd: return EndSession(n, text, line);
      // The product line is consumed before Take is ever called, so one met here is a repeat.
      // Points lines count only inside a summary, where TakeSummaryLine has already taken them.
      case Tlinekind::Product:
      case Tlinekind::PointsA:
      case Tlinekind::PointsB:
      case Tlinekind::Other: return Unexpected(n, text);
    }
  }

  // tobrin ends every line with a break: a last line without one was cut, perhaps in the middle.
  void LastLineCut(std::int64_t n, std::string_view text) {
    // Take has already read this line like any other, so a number in it may lack its last digits;
    // the warning is the only sign of that.
    warnings_.Add(Twarningkind::LastLineCut, n,
                  "a última linha não termina com quebra de linha: o registro foi cortado, e ela "
                  "pode estar incompleta: \"" +
                      ShownText(text) + "\"");
  }

  Trecordfile Finish() {
    // These three come before the loop, which relies on CutShort having updated cutShortTrials.
    if (summaryRead_ != 0) IncompleteSummary();
    if (separator_ != 0) Unexpected(separator_, separatorText_);
    if (open_) CutShort();
    Trecordfile file;
    std::int32_t start = 0;
    // start counts every start and index only the sessions kept. With three starts of which the
    // second had no trials, the kept ones have start 1 and 3, index 1 and 2.
    for (Tsessionwork& work : sessions_) {
      CloseHeader(work);
      Trecordedsession& session = work.session;
      session.start = ++start;
      if (!work.active) {
        // The marker line is the last of the header, so its bit, 1 << 5, tells a start that never
        // got through its header from one that did but ran nothing.
        warnings_.Add(Twarningkind::StartWithoutTrials, session.line,
                      (work.headerMissing & (1u << kHeaderLines)) != 0
                          ? "início de sessão sem a linha do marcador de pontos e sem tentativas "
                            "(a sessão não começou): não conta como sessão"
                          : "sessão sem tentativas: não conta como sessão");
        continue;
      }
      if (work.headerMissing != 0) {
        warnings_.Add(Twarningkind::IncompleteHeader, session.line, MissingHeaderText(work));
      }
      // A session with a trial cut short already has a warning that shows it broke off, so no
      // second one is given.
      if (!session.endTime && session.cutShortTrials == 0) {
        warnings_.Add(Twarningkind::SessionNotEnded, session.line,
                      "a sessão não chegou ao fim (faltam as linhas de fim de sessão)");
      }
      session.index = static_cast<std::int32_t>(file.sessions.size() + 1);
      file.sessions.push_back(std::move(session));
    }
    if (sessions_.empty()) {
      warnings_.Add(Twarningkind::StartWithoutTrials, 0, "o registro não tem nenhuma sessão");
    }
    // Take sorts by line, so warnings found only now still land among those of the lines they
    // concern. It also empties the collector, and the sessions have been moved out, so Finish may
    // be called only once.
    file.warnings = warnings_.Take();
    return file;
  }

 private:
  // The pointer is good only until the next session is added, which may move them all.
  Tsessionwork* Current() { return sessions_.empty() ? nullptr : &sessions_.back(); }

  void Unexpected(std::int64_t n, std::string_view text) {
    warnings_.Add(Twarningkind::UnexpectedLine, n, "linha inesperada: \"" + ShownText(text) + "\"");
  }

  void StartSession(std::int64_t n, const Trecordline& line) {
    // The previous header is closed before emplace_back, which could leave the pointer dangling.
    // An open trial is left open here, because its answer may still follow the new header.
    if (Tsessionwork* previous = Current()) CloseHeader(*previous);
    Tsessionwork& work = sessions_.emplace_back();
    work.session.line = n;
    work.session.header.participant = line.text1;
    work.session.header.age = line.text2;
  }

  static void CloseHeader(Tsessionwork& work) {
    if (!work.headerOpen) return;
    // What has not come by now counts as missing: with headerNext at 4, bits 4 and 5 are set.
    // headerOpen makes a second call do nothing.
    for (int p = work.headerNext; p <= kHeaderLines; ++p) work.headerMissing |= 1u << p;
    work.headerOpen = false;
  }

  // Expects at least one bit set. Bits 4 and 5 give "faltam as linhas: instruções, marcador de
  // pontos", and bit 5 alone uses the singular form.
  static std::string MissingHeaderText(const Tsessionwork& work) {
    int missing = 0;
    for (int p = 1; p <= kHeaderLines; ++p) missing += (work.headerMissing >> p) & 1u;
    std::string text = missing == 1 ? "cabeçalho de sessão incompleto, falta a linha: "
                                    : "cabeçalho de sessão incompleto, faltam as linhas: ";
    bool first = true;
    for (int p = 1; p <= kHeaderLines; ++p) {
      if ((work.headerMissing & (1u << p)) == 0) continue;
      if (!first) text += ", ";
      text += kHeaderLineNames[static_cast<std::size_t>(p)];
      first = false;
    }
    return text;
  }

  // Header lines come in their order after the participant line, before the first trial; one
  // left out (a start that failed midway writes no points marker line) is noted.
  bool TakeHeaderLine(const Trecordline& line, std::int64_t number) {
    Tsessionwork* work = Current();
    if (work == nullptr || !work->headerOpen) return false;
    const int position = HeaderPosition(line.kind);
    // Refuses a repeated line or one that comes too late. If the protocol line (3) follows the
    // experimenter line (1), bit 2 is marked missing and headerNext becomes 4, so a session start
    // line after that is unexpected.
    if (position < work->headerNext) return false;
    for (int p = work->headerNext; p < position; ++p) work->headerMissing |= 1u << p;
    Tsessionheader& header = work->session.header;
    switch (line.kind) {
      case Tlinekind::Experimenter: header.experimenter = line.text1; break;
      case Tlinekind::SessionStart:
        header.date = line.text1;
        header.time = line.text2;
        header.startLine = number;
        break;
      case Tlinekind::Protocol: header.protocol = line.text1; break;
      case Tlinekind::Instructions: header.instructions = line.text1; break;
      // Only the points marker is left for the default, as Take sends no other kinds here.
      default: header.pointsVisible = line.flag; break;
    }
    work->headerNext = position + 1;
    // Nothing can follow the marker in a header, so it closes here with no bits to add.
    if (position == kHeaderLines) work->headerOpen = false;
    return true;
  }

  void StartTrial(std::int64_t n, std::string_view text, const Trecordline& line) {
    Tsessionwork* work = Current();
    if (work == nullptr) return Unexpected(n, text);
    CloseHeader(*work);
    work->active = true;
    // A trial still waiting for its answer gets none once another trial has begun.
    if (open_) CutShort();
    Topentrial& trial = open_.emplace();
    // The session and its condition are fixed at the trial line. A summary or a new start that
    // comes before the answer does not change them.
    trial.session = sessions_.size() - 1;
    trial.trial.line = n;
    trial.trial.trialno = line.number1;
    trial.trial.condition = work->condition;
  }

  // Choice, delay and sum must come in that order, each once, as linesRead goes from 1 to 4. A
  // refused line leaves the trial open and unchanged, so a repeated choice is reported and the
  // delay line after it is still taken.
  bool TakeTrialLine(const Trecordline& line) {
    if (!open_) return false;
    Trecordedtrial& trial = open_->trial;
    switch (line.kind) {
      case Tlinekind::Choice:
        if (open_->linesRead != 1) return false;
        trial.choice = line.number1;
        break;
      case Tlinekind::Delay:
        if (open_->linesRead != 2) return false;
        trial.delay = line.number1;
        break;
      default:
        if (open_->linesRead != 3) return false;
        trial.sum = line.number1;
        break;
    }
    ++open_->linesRead;
    return true;
  }

  void TakeAnswer(std::int64_t n, std::string_view text, const Trecordline& line) {
    // All four earlier lines are needed, so a trial that is stored has its choice, delay and sum
    // filled from the record.
    if (!open_ || open_->linesRead != 4) return Unexpected(n, text);
    Trecordedtrial& trial = open_->trial;
    trial.firstpick = line.number1;
    trial.secondpick = line.number2;
    trial.right = line.flag;
    // Added in 64 bits because two picks near 2147483647 would overflow 32.
    const std::int64_t picked = std::int64_t{trial.firstpick} + trial.secondpick;
    // With a sum of 10 and picks 3 and 6 the total is 9, so a line that says right is reported.
    // The trial is stored all the same, with the verdict the line gives.
    if ((picked == trial.sum) != trial.right) {
      warnings_.Add(Twarningkind::IncoherentAnswer, n,
                    "resposta incoerente: " + std::to_string(trial.firstpick) + " + " +
                        std::to_string(trial.secondpick) + (trial.right ? " não dá " : " dá ") +
                        std::to_string(trial.sum) + ", a soma pedida, mas a linha diz " +
                        (trial.right ? "(correto)" : "(errado)"));
    }
    // This is the session of the trial line, which need not be the current one.
    sessions_[open_->session].session.trials.push_back(trial);
    open_.reset();
  }

  // Needs an open trial. The trial is counted in its session but not added to its trials.
  void CutShort() {
    ++sessions_[open_->session].session.cutShortTrials;
    warnings_.Add(Twarningkind::CutShortTrial, open_->trial.line,
                  std::string("tentativa interrompida depois da linha ") +
                      kTrialLineNames[static_cast<std::size_t>(open_->linesRead)] +
                      ", sem a linha da resposta: fica fora da tabela");
    open_.reset();
  }

  void StartSummary(std::int64_t n, std::string_view text) {
    Tsessionwork* work = Current();
    if (work == nullptr) return Unexpected(n, text);
    CloseHeader(*work);
    work->active = true;
    // Trials that start from here on belong to the next condition, even if the points lines of
    // this summary never come.
    ++work->condition;
    summaryRead_ = 1;
    summaryLine_ = n;
  }

  // The lines that follow "FIM DA CONDIÇÃO": the two points and a separator. Returns false for
  // a line that does not continue the summary, which is then read as any other line.
  bool TakeSummaryLine(const Trecordline& line) {
    if (summaryRead_ == 1 && line.kind == Tlinekind::PointsA) {
      summaryPointsA_ = line.number1;
      summaryRead_ = 2;
      return true;
    }
    if (summaryRead_ == 2 && line.kind == Tlinekind::PointsB) {
      // The summary is stored as soon as both points are known, so a missing closing separator
      // gives a warning but loses no points. Current() is not null: StartSummary needed a session,
      // and a participant line ends the summary before it opens another.
      Current()->session.summaries.push_back({summaryLine_, summaryPointsA_, line.number1});
      summaryRead_ = 3;
      return true;
    }
    if (summaryRead_ == 3 && line.kind == Tlinekind::Separator) {
      summaryRead_ = 0;
      return true;
    }
    IncompleteSummary();
    return false;
  }

  void IncompleteSummary() {
    warnings_.Add(Twarningkind::IncompleteSummary, summaryLine_, "resumo de condição incompleto");
    summaryRead_ = 0;
  }

  void EndSession(std::int64_t n, std::string_view text, const Trecordline& line) {
    Tsessionwork* work = Current();
    // A second end line in the same session is unexpected, and the first time is kept.
    if (work == nullptr || work->session.endTime) return Unexpected(n, text);
    CloseHeader(*work);
    // An ended session counts as one even when it holds no trials.
    work->active = true;
    work->session.endTime = std::string(line.text1);
  }

  std::vector<Tsessionwork> sessions_;
  std::optional<Topentrial> open_;
  std::int64_t separator_ = 0;  // line of a separator whose following line has not come yet
  std::string_view separatorText_;
  // 1 after "FIM DA CONDIÇÃO", 2 after points A, 3 after points B; 0 outside a summary.
  int summaryRead_ = 0;
  std::int64_t summaryLine_ = 0;
  std::int32_t summaryPointsA_ = 0;
  Trecordwarnings warnings_;
};

}  // namespace

Trecordfile ReadRecordFile(std::string_view bytes) {
  LineReader reader(bytes);
  std::string_view line;
  if (!reader.Next(line)) throw Failure("não é um registro de sessão: o arquivo está vazio");
  if (line != recordlines::kProduct) {
    throw Failure("não é um registro de sessão: a primeira linha não é \"" +
                  std::string(recordlines::kProduct) + "\"");
  }
  Treader state;
  std::int64_t n = 1;
  while (reader.Next(line)) state.Take(++n, line);
  // Either byte counts as a break. An empty file has failed above, so back() has a byte to read.
  if (bytes.back() != '\r' && bytes.back() != '\n') state.LastLineCut(n, line);
  return state.Finish();
}

Trecordfile ReadRecordOrJournal(std::string_view path, std::string_view bytes) {
  // The name must be longer than the extension, so a path that is nothing but the extension is
  // read as an ordinary record.
  const bool journal = path.size() > kJournalExtension.size() &&
                       path.substr(path.size() - kJournalExtension.size()) ==
                           kJournalExtension;
  if (!journal) return ReadRecordFile(bytes);
  // Only the complete lines are read, and the size comparison further down tells whether anything
  // was dropped. A journal without a complete first line fails as an empty record does.
  const std::string_view lines = CompleteLines(bytes);
  Trecordfile record = ReadRecordFile(lines);
  std::string text =
      "é o diário de uma sessão que não terminou normalmente: lido como um registro interrompido";
  if (lines.size() < bytes.size()) text += "; a última linha, incompleta, fica de fora";
  record.warnings.insert(record.warnings.begin(), Trecordwarning{0, std::move(text)});
  return record;
}

}  // namespace vantiro::cli
