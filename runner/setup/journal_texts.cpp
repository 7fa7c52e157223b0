/*
 * Builds the Portuguese messages about session journals, joining fixed Windows-1252 pieces with
 * paths and failure reasons into QStrings. The fixed texts are cut into heads and tails because a
 * folder, a file name or a reason stands between them. ReasonText turns error numbers into phrases
 * for the start warnings, the notice during a session and the recovery list, so one failure reads
 * alike in all three. The functions keep no state and only read the journals and outcomes handed
 * to them.
 */
#include "setup/journal_texts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include <QStringList>

#include "files/system_path.h"
#include "gui/cp1252_qstring.h"

namespace vantiro::runner {
namespace {

// Windows-1252 bytes, as every text of the program.
QString Text(std::string_view bytes) { return gui::QStringFromCp1252(bytes); }
QString Path(const std::string& path) { return gui::ShownPath(path); }
// The last component is split off in the std::filesystem form, then turned back into a string for
// ShownPath.
QString FileName(const std::string& path) {
  return Path(CorePath(SystemPath(path).filename()));
}

constexpr std::string_view kNotCreated = "N\xE3o foi poss\xEDvel criar o di\xE1rio desta sess\xE3o na pasta ";
constexpr std::string_view kNotCreatedTail =
    ". A sess\xE3o continua, mas o registro s\xF3 ser\xE1 gravado quando esta janela for fechada: "
    "corrija o problema antes de fech\xE1-la.";
constexpr std::string_view kTimingNotCreated =
    "N\xE3o foi poss\xEDvel criar o di\xE1rio de tempos desta sess\xE3o na pasta ";
constexpr std::string_view kTimingNotCreatedTail =
    ". A sess\xE3o continua, mas os tempos s\xF3 ser\xE3o gravados quando esta janela for "
    "fechada: corrija o problema antes de fech\xE1-la.";
// The parenthesis opened here is closed in JournalsNotWrittenText, after the reason.
constexpr std::string_view kNotWritten = "O di\xE1rio desta sess\xE3o parou de ser gravado (";
constexpr std::string_view kTimingNotWritten =
    "O di\xE1rio de tempos desta sess\xE3o parou de ser gravado (";
constexpr std::string_view kNotWrittenTail =
    "Nada se perde: tudo continua na mem\xF3ria e ser\xE1 salvo ao fechar a janela de "
    "configura\xE7\xE3o. Corrija o problema (libere espa\xE7o no disco, por exemplo) e o "
    "di\xE1rio volta a ser gravado, com tudo, na pr\xF3xima linha.";
// A hex escape swallows every hex digit after it, so a literal is split where the next letter is
// one of a to f: unsplit, \xF5 followed by "es" would be read as \xF5e.
constexpr std::string_view kRecoveryHead =
    "Foram encontradas sess\xF5" "es que n\xE3o terminaram normalmente (o programa foi "
    "interrompido ou o computador desligou) na pasta ";
constexpr std::string_view kRecoveredHead = "Registros recuperados:";
constexpr std::string_view kRecoveredFrom = ", recuperado de ";
constexpr std::string_view kAlreadyKept = ", j\xE1 salvo antes; o di\xE1rio ";
constexpr std::string_view kAlreadyKeptTail = " foi removido";
constexpr std::string_view kNotRemoved = " (o di\xE1rio n\xE3o p\xF4" "de ser removido: ";
constexpr std::string_view kNotRemovedTail = "; remova-o \xE0 m\xE3o)";
constexpr std::string_view kNotRecoveredHead =
    "Di\xE1rios n\xE3o recuperados (ficam na pasta, e o programa tentar\xE1 de novo ao ser "
    "aberto):";
constexpr std::string_view kUnreadable = ": n\xE3o p\xF4" "de ser lido (";
constexpr std::string_view kNotKept = ": o registro n\xE3o p\xF4" "de ser criado (";
// Carries its whole reason and closes its own parenthesis, while the texts ending in "(" need
// RecoveryText to add the reason and the ")".
constexpr std::string_view kIncomplete = ": n\xE3o p\xF4" "de ser lido (nenhuma linha completa)";
constexpr std::string_view kRefused = ": n\xE3o foi lido (";
constexpr std::string_view kLink = "\xE9 um link simb\xF3lico";
constexpr std::string_view kNotRegular = "n\xE3o \xE9 um arquivo comum";
constexpr std::string_view kNotOwned = "pertence a outro usu\xE1rio";
constexpr std::string_view kIndent = "  ";

std::string_view RefusalText(JournalOutcome::Refusal refusal) {
  switch (refusal) {
    case JournalOutcome::Refusal::kLink:
      return kLink;
    case JournalOutcome::Refusal::kNotRegular:
      return kNotRegular;
    case JournalOutcome::Refusal::kNotOwned:
      return kNotOwned;
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new one is left out.
  return kNotRegular;
}

// A journal not created: the head, the folder, why (ReasonText), and the tail.
QString NotCreatedText(std::string_view head, const std::string& folder, int error,
                       std::string_view tail) {
  // The tail begins with the full stop that ends the reason: for ENOSPC the middle reads ": o
  // disco está cheio. A sessão continua".
  return Text(head) + Path(folder) + QStringLiteral(": ") + ReasonText(error) + Text(tail);
}

}  // namespace

// Expects an errno value. Zero is not taken as success: it falls to the default like an unlisted
// number, so callers test for an error first.
QString ReasonText(int error) {
  switch (error) {
    case ENOENT:
      return Text("a pasta n\xE3o existe");
    case ENOTDIR:
      return Text("o caminho n\xE3o \xE9 uma pasta");
    case EACCES:
    case EPERM:
      return Text("sem permiss\xE3o de acesso");
    case EROFS:
      return Text("o disco \xE9 somente de leitura");
    case ENOSPC:
#ifdef EDQUOT  // Windows tells a user's quota as a full disk (ENOSPC)
    case EDQUOT:
#endif
      return Text("o disco est\xE1 cheio");
    case ENAMETOOLONG:
      return Text("o nome do arquivo \xE9 longo demais");
    case EIO:
      return Text("erro de leitura ou escrita no disco");
    default:
      // The number is kept beside the system's words, which vary with system and language.
      // strerror answers in the locale's encoding, not Windows-1252, and may reuse its buffer, so
      // the text is copied into a QString at once.
      return Text("erro do sistema ") + QString::number(error) + QStringLiteral(": ") +
             QString::fromLocal8Bit(std::strerror(error));
  }
}

QString JournalNotCreatedText(const std::string& folder, int error) {
  return NotCreatedText(kNotCreated, folder, error, kNotCreatedTail);
}

QString TimingJournalNotCreatedText(const std::string& folder, int error) {
  return NotCreatedText(kTimingNotCreated, folder, error, kTimingNotCreatedTail);
}

// Adds one line for each failing journal, the record's first, and then the shared advice once. If
// only the timing journal fails with ENOSPC, the result is its head, "o disco está cheio", "): ",
// the file name and ".", then the advice on a new line.
QString JournalsNotWrittenText(const LineJournal* record, const LineJournal* timing) {
  QString text;
  for (const auto& [journal, head] :
       {std::pair{record, kNotWritten}, std::pair{timing, kTimingNotWritten}}) {
    // A null journal was not created, so it has no writing error to tell here.
    if (journal == nullptr || journal->error() == 0) continue;
    text += Text(head) + ReasonText(journal->error()) + QStringLiteral("): ") +
            FileName(journal->path()) + QStringLiteral(".\n");
  }
  // The advice depends on a line having been added; otherwise the result stays empty, which tells
  // the caller there is nothing to show.
  if (!text.isEmpty()) text += Text(kNotWrittenTail);
  return text;
}

// Sorts the outcomes into two lists, keeping their order within each, and writes a section only
// for a list that has entries. With no outcomes at all the head sentence still comes back, so the
// caller decides whether there is anything to warn about.
QString RecoveryText(const std::string& folder, const std::vector<JournalOutcome>& outcomes) {
  QStringList recovered;
  QStringList notRecovered;
  for (const JournalOutcome& outcome : outcomes) {
    const QString journal = Path(outcome.journal);
    switch (outcome.kind) {
      case JournalOutcome::Kind::kRecovered:
      // Both kinds have a kept record to name, so they share the line's start and the note on
      // removal.
      case JournalOutcome::Kind::kAlreadyKept: {
        QString line = Text(kIndent) + FileName(outcome.kept);
        if (outcome.kind == JournalOutcome::Kind::kRecovered) {
          line += Text(kRecoveredFrom) + journal;
        } else {
          line += Text(kAlreadyKept) + journal + Text(kAlreadyKeptTail);
        }
        // A journal that could not be removed still counts as recovered, since its record is kept;
        // the line only gains the reason.
        if (outcome.removeError != 0) {
          line += Text(kNotRemoved) + ReasonText(outcome.removeError) + Text(kNotRemovedTail);
        }
        recovered.append(line);
        break;
      }
      case JournalOutcome::Kind::kUnreadable:
        notRecovered.append(Text(kIndent) + journal + Text(kUnreadable) +
                            ReasonText(outcome.error) + QStringLiteral(")"));
        break;
      case JournalOutcome::Kind::kIncomplete:
        notRecovered.append(Text(kIndent) + journal + Text(kIncomplete));
        break;
      case JournalOutcome::Kind::kRefused:
        notRecovered.append(Text(kIndent) + journal + Text(kRefused) +
                            Text(RefusalText(outcome.refusal)) + QStringLiteral(")"));
        break;
      case JournalOutcome::Kind::kNotKept:
        // The failure comes as UTF-8 text rather than an error number, so it goes through neither
        // ReasonText nor Text.
        notRecovered.append(Text(kIndent) + journal + Text(kNotKept) +
                            QString::fromUtf8(outcome.failure) + QStringLiteral(")"));
        break;
    }
  }
  QString text = Text(kRecoveryHead) + Path(folder) + QStringLiteral(".");
  if (!recovered.isEmpty()) {
    // The empty line sets the section apart, and join puts no line break after the last entry.
    text += QStringLiteral("\n\n") + Text(kRecoveredHead) + QStringLiteral("\n") +
            recovered.join(QStringLiteral("\n"));
  }
  if (!notRecovered.isEmpty()) {
    text += QStringLiteral("\n\n") + Text(kNotRecoveredHead) + QStringLiteral("\n") +
            notRecovered.join(QStringLiteral("\n"));
  }
  return text;
}

}  // namespace vantiro::runner
