#include "checker/protocol_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "checker/duration_text.h"
#include "protocol/flag_rule.h"
#include "protocol/integer_rule.h"
#include "protocol/trial_block.h"
#include "session/session_times.h"
#include "text/line_reader.h"
#include "text/shown_text.h"

namespace vantiro {
namespace {

// The field of each line of a block, by its offset within the block.
constexpr std::array<std::string_view, kBlockLines> kFieldNames = {
    "cabeçalho", "mostrafixo", "mostraaju", "af1", "af2", "ajubase", "resetat", "encerra"};
constexpr int kMostrafixo = 1;
constexpr int kMostraaju = 2;
constexpr int kAf1 = 3;
constexpr int kAjubase = 5;
constexpr int kResetat = 6;
constexpr int kEncerra = 7;

std::string Quoted(std::string_view bytes) {
  std::string quoted = "\"";
  quoted += ShownText(bytes);
  quoted += '"';
  return quoted;
}

// "nenhum erro", "1 erro", "2 erros".
std::string Counted(std::int64_t n, std::string_view none, std::string_view singular,
                    std::string_view plural) {
  if (n == 0) return std::string(none);
  return std::to_string(n) + " " + std::string(n == 1 ? singular : plural);
}

// "bloco 3, af1: "
std::string FieldPrefix(std::int64_t block, int offset) {
  return "bloco " + std::to_string(block) + ", " + std::string(kFieldNames[offset]) + ": ";
}

// "atraso de 7200 s (2 h), mais de uma hora"
std::string LongDelay(std::int32_t seconds) {
  return "atraso de " + std::to_string(seconds) + " s (" + DurationText(seconds) +
         "), mais de uma hora";
}
const std::string kInSeconds = "; confira se o valor está em segundos";

// How long the runner waits for a delay or a pause.
std::int64_t Waited(std::int32_t seconds) { return sessiontimes::Waited(seconds); }

// Walks the blocks in file order and fills the report: the findings, and the conditions as the
// runner would go through them until it stops.
class Tchecker {
 public:
  explicit Tchecker(Tcheckreport& report) : report_(report) {}

  // Block n with its count lines (8, or fewer for the last block).
  void Block(std::int64_t n, const std::string_view* lines, int count);

  // After the last block: the findings about the file as a whole, then the order by line.
  void Finish();

 private:
  std::int64_t LineNumber(int offset) const { return first_ + offset; }
  // Adds a finding, unless it lies in a block whose header is off after the first one (then it is
  // only counted); forced findings, those that tell where the runner stops, are always added.
  void Add(int offset, Tseverity severity, std::string text, bool forced = false);
  // As Add, at a line of another block.
  void AddAt(std::int64_t line, Tseverity severity, std::string text);
  // The free choice of trial n makes a pair: warns when a condition end or a reset lies between
  // its two choices.
  void PairMade(std::int64_t n);

  Tcheckreport& report_;
  std::int64_t block_ = 0;
  std::int64_t first_ = 0;  // the line number of the block's first line
  bool suppress_ = false;
  bool runnerAlive_ = true;  // the runner reaches the block at hand

  // The titration as the runner goes through the blocks: the free choices counted towards the
  // next pair (every free trial counts one, whichever alternative is chosen), and the largest and
  // the smallest adjustment the participant's choices can have made by the block at hand (every
  // pair of free choices of the adjustable alternative adds one second, every pair of the fixed
  // one takes one away; resetat brings it back to 0).
  int pairchoices_ = 0;
  std::int64_t mostAjuste_ = 0;
  // The trial of the first free choice of the pair in the making, and the last block before the
  // block at hand that ended a condition or reset the adjustment (0 when none has): a pair whose
  // two choices lie on either side of one is counted across it.
  std::int64_t pairFirst_ = 0;
  std::int64_t lastBreak_ = 0;
  bool lastBreakEnds_ = false;
  bool lastBreakResets_ = false;
  std::size_t lastBreakCondition_ = 0;  // the condition that the block ended
  std::int64_t leastAjuste_ = 0;

  // Headers that do not start with kBlockHeaderStart.
  std::int64_t firstOffBlock_ = 0;
  std::int64_t moreOff_ = 0;
  std::int64_t secondOffLine_ = 0;
  std::int64_t secondOffBlock_ = 0;
  std::int64_t lastOffBlock_ = 0;
  std::int64_t suppressedErrors_ = 0;
  std::int64_t suppressedWarnings_ = 0;

  // The last block when it is incomplete.
  int lastCount_ = kBlockLines;
  bool lastAllEmpty_ = false;  // only empty lines, no delay line among them
  std::string lastFailure_;    // the message its read fails with
};

void Tchecker::Add(int offset, Tseverity severity, std::string text, bool forced) {
  if (suppress_ && !forced) {
    ++(severity == Tseverity::kError ? suppressedErrors_ : suppressedWarnings_);
    return;
  }
  report_.findings.push_back(Tfinding{LineNumber(offset), severity, std::move(text)});
}

void Tchecker::AddAt(std::int64_t line, Tseverity severity, std::string text) {
  if (suppress_) {
    ++(severity == Tseverity::kError ? suppressedErrors_ : suppressedWarnings_);
    return;
  }
  report_.findings.push_back(Tfinding{line, severity, std::move(text)});
}

void Tchecker::PairMade(std::int64_t n) {
  if (lastBreak_ <= pairFirst_) return;
  std::string what;
  if (lastBreakEnds_) what = "a condição " + std::to_string(lastBreakCondition_) + " termina";
  if (lastBreakEnds_ && lastBreakResets_) what += " e ";
  if (lastBreakResets_) what += "o ajuste é zerado (resetat)";
  std::string text = "as tentativas " + std::to_string(pairFirst_) + " e " + std::to_string(n) +
                     " formam um par de escolhas livres, mas " + what + " antes da tentativa " +
                     std::to_string(lastBreak_) +
                     ": o tobrin conta as escolhas livres aos pares desde o início da sessão, e "
                     "o ajuste depois da tentativa " + std::to_string(n) +
                     " depende da escolha da tentativa " + std::to_string(pairFirst_);
  if (lastBreakEnds_) text += ", da condição " + std::to_string(lastBreakCondition_);
  const std::int64_t breakFirst = (lastBreak_ - 1) * kBlockLines + 1;
  AddAt(breakFirst + (lastBreakEnds_ ? kEncerra : kResetat), Tseverity::kWarning,
        std::move(text));
}

void Tchecker::Block(std::int64_t n, const std::string_view* lines, int count) {
  block_ = n;
  first_ = (n - 1) * kBlockLines + 1;
  suppress_ = false;

  // The header is never read, but one that is not lusket's usually means a shifted file. Empty
  // lines after the last block are told of on their own (Finish).
  const bool emptyTail = count <= kAf1 && std::all_of(lines, lines + count,
                                                      [](std::string_view l) { return l.empty(); });
  if (!emptyTail && lines[0].substr(0, kBlockHeaderStart.size()) != kBlockHeaderStart) {
    if (firstOffBlock_ == 0) {
      firstOffBlock_ = n;
      Add(0, Tseverity::kWarning,
          "o cabeçalho do bloco " + std::to_string(n) +
              " não começa com \"---tentativa\": " + Quoted(lines[0]) +
              "; talvez uma linha tenha sido inserida ou removida antes dele, e então este bloco "
              "e os seguintes são lidos fora do lugar");
    } else {
      if (++moreOff_ == 1) {
        secondOffLine_ = first_;
        secondOffBlock_ = n;
      }
      lastOffBlock_ = n;
      suppress_ = true;
    }
  }

  // Flag lines: anything but "sim" is false, which is meant only when it says "nao".
  for (const int offset : {kMostrafixo, kMostraaju, kResetat, kEncerra}) {
    if (offset >= count || emptyTail) break;
    const std::string_view text = lines[offset];
    if (text != kFlagTrue && text != kFlagFalse) {
      Add(offset, Tseverity::kWarning,
          FieldPrefix(n, offset) + Quoted(text) +
              " não é \"sim\" nem \"nao\"; o tobrin o lê como \"nao\" (falso)");
    }
  }

  // Delay lines, converted in the runner's order; the first that fails, a missing one reading as
  // the empty text, ends the read.
  std::array<std::optional<std::int32_t>, 3> values;
  int firstFailing = -1;
  for (int k = 0; k < 3; ++k) {
    if (kAf1 + k < count) values[k] = TryStrToInt(lines[kAf1 + k]);
    if (!values[k] && firstFailing < 0) firstFailing = k;
  }
  const bool readable = firstFailing < 0;
  const bool failsOnMissing = !readable && kAf1 + firstFailing >= count;
  for (int k = 0; k < 3; ++k) {
    const int offset = kAf1 + k;
    if (offset >= count || values[k]) continue;
    Add(offset, Tseverity::kError,
        FieldPrefix(n, offset) + Quoted(lines[offset]) +
            " não é um número inteiro; o tobrin para com a mensagem: " +
            ShownIntegerError(lines[offset]),
        runnerAlive_ && k == firstFailing);
  }
  if (count < kBlockLines) {
    lastCount_ = count;
    lastAllEmpty_ = emptyTail;
    if (!readable) {
      lastFailure_ =
          ShownIntegerError(failsOnMissing ? std::string_view() : lines[kAf1 + firstFailing]);
    }
  }

  const bool mostrafixo = count > kMostrafixo && IsFlagSet(lines[kMostrafixo]);
  const bool mostraaju = count > kMostraaju && IsFlagSet(lines[kMostraaju]);
  const bool resetat = count > kResetat && IsFlagSet(lines[kResetat]);
  const bool encerra = count > kEncerra && IsFlagSet(lines[kEncerra]);
  const bool pause = encerra && n > 1;

  // The rest concerns a block that the runner can read once its delay lines are right, which an
  // incomplete block missing a delay line never is.
  if (count > kAjubase) {
    if (!mostrafixo && !mostraaju) {
      Add(kMostrafixo, Tseverity::kError,
          "o bloco " + std::to_string(n) +
              " não oferece nenhuma alternativa (nem mostrafixo nem mostraaju é \"sim\"); a "
              "sessão fica esperando para sempre na página de escolha",
          runnerAlive_ && readable);
    }
    if (n == 1 && resetat) {
      Add(kResetat, Tseverity::kWarning,
          FieldPrefix(n, kResetat) +
              "\"sim\" não tem efeito no bloco 1; o ajuste não é zerado antes da primeira "
              "tentativa");
    }
    if (n == 1 && encerra) {
      Add(kEncerra, Tseverity::kWarning,
          FieldPrefix(n, kEncerra) +
              "\"sim\" não tem efeito no bloco 1; não há pausa antes da primeira tentativa");
    }
    if (mostrafixo) {
      for (int k = 0; k < 2; ++k) {
        if (!values[k]) continue;
        if (*values[k] <= 0) {
          const std::string value = std::to_string(*values[k]);
          Add(kAf1 + k, Tseverity::kWarning,
              FieldPrefix(n, kAf1 + k) + "atraso de " + value +
                  " s; a espera dura 1 s e a linha de atraso do registro mostra " + value);
        } else if (*values[k] > kLongestPlausibleDelay) {
          Add(kAf1 + k, Tseverity::kWarning,
              FieldPrefix(n, kAf1 + k) + LongDelay(*values[k]) + kInSeconds);
        }
      }
    }
    if (values[2] && *values[2] > kLongestPlausibleDelay && (mostraaju || pause)) {
      std::string text = FieldPrefix(n, kAjubase) + LongDelay(*values[2]) + "; ";
      if (mostraaju) text += "o atraso ajustável parte dele";
      if (mostraaju && pause) text += ", e ";
      if (pause) {
        text += "a pausa de condição antes da tentativa " + std::to_string(n) + " dura " +
                DurationText(*values[2]);
      }
      Add(kAjubase, Tseverity::kWarning, text + kInSeconds);
    }
    if (values[2] && *values[2] <= 0 && (mostraaju || pause)) {
      std::string text =
          FieldPrefix(n, kAjubase) + "atraso de " + std::to_string(*values[2]) + " s; ";
      if (mostraaju) text += "o atraso ajustável é ajubase + ajuste, mas no mínimo 1 s";
      if (mostraaju && pause) text += ", e ";
      if (pause) {
        text += "a pausa de condição antes da tentativa " + std::to_string(n) + " dura 1 s";
      }
      Add(kAjubase, Tseverity::kWarning, std::move(text));
    }
  }

  // The runner: blocks are put in force in order until one cannot be read or hangs.
  if (!runnerAlive_) return;
  if (!readable) {
    report_.stop =
        Tstop{Tstopkind::kReadFails, n, failsOnMissing ? first_ : LineNumber(kAf1 + firstFailing)};
    runnerAlive_ = false;
    return;
  }
  if (n == 1) {
    report_.conditions.push_back(Tcondition{1, 1, 0, 0});
  } else if (encerra) {
    report_.conditions.push_back(Tcondition{n, n, LineNumber(kEncerra), Waited(*values[2])});
    report_.shortestSeconds += Waited(*values[2]);
  } else {
    report_.conditions.back().lastTrial = n;
  }
  if (!mostrafixo && !mostraaju) {
    report_.stop = Tstop{Tstopkind::kHangs, n, LineNumber(kMostrafixo)};
    runnerAlive_ = false;
    return;
  }
  // The block is put in force after the titration of the pair that the trials before it made.
  if (pairchoices_ == 2) {
    ++mostAjuste_;
    --leastAjuste_;
    pairchoices_ = 0;
  }
  if (resetat && n > 1) {
    mostAjuste_ = 0;
    leastAjuste_ = 0;
  }
  if (n > 1 && (resetat || encerra)) {
    lastBreak_ = n;
    lastBreakEnds_ = encerra;
    lastBreakResets_ = resetat;
    lastBreakCondition_ = report_.conditions.size() - 1;
  }
  // The adjustable delay is the 32-bit sum ajubase + ajuste: past the largest integer it wraps to
  // a negative number, and the wait then lasts the least, 1 s; below the smallest it wraps to a
  // positive number near the largest, a wait of some 68 years.
  if (mostraaju && *values[2] > 0 && *values[2] + mostAjuste_ > INT32_MAX) {
    const std::int64_t wrapsAt = std::int64_t{INT32_MAX} - *values[2] + 1;
    Add(kAjubase, Tseverity::kWarning,
        FieldPrefix(n, kAjubase) + "com um ajuste de " + std::to_string(wrapsAt) +
            " s ou mais, ajubase + ajuste passa do maior número inteiro (" +
            std::to_string(INT32_MAX) + ") e dá a volta a um número negativo: a espera ajustável "
            "dura só 1 s (antes desta tentativa o ajuste pode chegar a " +
            std::to_string(mostAjuste_) + " s)");
  }
  if (mostraaju && *values[2] < 0 && *values[2] + leastAjuste_ < INT32_MIN) {
    const std::int64_t wrapsAt = std::int64_t{INT32_MIN} - *values[2] - 1;
    Add(kAjubase, Tseverity::kWarning,
        FieldPrefix(n, kAjubase) + "com um ajuste de " + std::to_string(wrapsAt) +
            " s ou menos, ajubase + ajuste passa do menor número inteiro (" +
            std::to_string(INT32_MIN) + ") e dá a volta a um número positivo: a espera ajustável "
            "dura cerca de " + std::to_string(INT32_MAX) + " s (" + DurationText(INT32_MAX) +
            ") e a sessão não chega ao fim (antes desta tentativa o ajuste pode chegar a " +
            std::to_string(leastAjuste_) + " s)");
  }
  if (mostrafixo && mostraaju) {
    if (++pairchoices_ == 1) {
      pairFirst_ = n;
    } else {
      PairMade(n);
    }
  }
  report_.shortestSeconds +=
      ShortestTrialSeconds(mostrafixo, mostraaju, *values[0], *values[1], *values[2]);
}

void Tchecker::Finish() {
  suppress_ = false;
  const std::int64_t lines = report_.lines;
  if (lines == 0) {
    report_.findings.push_back(
        Tfinding{0, Tseverity::kError,
                 "o arquivo está vazio; o tobrin lê o bloco 1 e para com a mensagem: " +
                     ShownIntegerError("")});
    report_.stop = Tstop{Tstopkind::kReadFails, 1, 0};
  } else if (lastCount_ < kBlockLines) {
    const std::int64_t n = block_;
    const std::string blockName = "bloco " + std::to_string(n);
    const std::string have =
        "o último bloco (" + blockName + ") tem só " + std::to_string(lastCount_) + " das 8 linhas";
    std::string text;
    Tseverity severity = Tseverity::kError;
    if (lastCount_ >= kResetat) {
      severity = Tseverity::kWarning;
      text = have + "; o tobrin o executa com " +
             (lastCount_ == kResetat ? "resetat e encerra falsos" : "encerra falso") +
             ", mas o lusket não o conta (o tobrin executa " +
             Counted(report_.runnerBlocks, "nenhum bloco", "bloco", "blocos") +
             ", o lusket conta " + std::to_string(report_.editorBlocks) + ")";
    } else if (lastAllEmpty_) {
      // Line breaks too many at the end: the editor's count ignores them, the runner does not.
      const bool one = lastCount_ == 1;
      const std::string empty =
          one ? "uma linha vazia" : std::to_string(lastCount_) + " linhas vazias";
      if (lines == lastCount_) {
        text = "o arquivo só tem " + empty + "; o tobrin " + (one ? "a" : "as") +
               " toma pelo bloco 1 e para com a mensagem: " + lastFailure_;
      } else {
        text = "o arquivo termina com " + empty + " a mais (" +
               (one ? std::string("duas") : std::to_string(lastCount_ + 1)) +
               " quebras de linha no fim); o tobrin " + (one ? "a" : "as") + " toma pelo " +
               blockName + ", que o lusket não conta, e para com a mensagem: " + lastFailure_;
      }
    } else {
      text = have +
             " e o lusket não o conta; o tobrin tenta lê-lo e para com a mensagem: " + lastFailure_;
    }
    report_.findings.push_back(Tfinding{(n - 1) * kBlockLines + 1, severity, std::move(text)});
  }

  if (moreOff_ > 0) {
    std::string text = "mais " + std::to_string(moreOff_) +
                       (moreOff_ == 1 ? " cabeçalho não começa" : " cabeçalhos não começam") +
                       " com \"---tentativa\", ";
    text += moreOff_ == 1 ? "no bloco " + std::to_string(secondOffBlock_)
                          : "do bloco " + std::to_string(secondOffBlock_) + " ao bloco " +
                                std::to_string(lastOffBlock_);
    if (suppressedErrors_ + suppressedWarnings_ > 0) {
      text += "; os outros problemas desses blocos não são listados (" +
              Counted(suppressedErrors_, "nenhum erro", "erro", "erros") + ", " +
              Counted(suppressedWarnings_, "nenhum aviso", "aviso", "avisos") + ")";
    }
    report_.findings.push_back(Tfinding{secondOffLine_, Tseverity::kWarning, std::move(text)});
  }

  const auto byLine = [](const Tfinding& a, const Tfinding& b) { return a.line < b.line; };
  if (!std::is_sorted(report_.findings.begin(), report_.findings.end(), byLine)) {
    std::stable_sort(report_.findings.begin(), report_.findings.end(), byLine);
  }
}

// The line number (from 1) of the line that holds byte offset at.
std::int64_t LineOfOffset(std::string_view bytes, std::size_t at) {
  LineReader reader(bytes);
  std::string_view line;
  std::int64_t number = 0;
  while (reader.Next(line)) {
    ++number;
    const auto end = static_cast<std::size_t>(line.data() + line.size() - bytes.data());
    if (at <= end) break;
  }
  return number;
}

}  // namespace

std::int64_t ShortestTrialSeconds(bool mostrafixo, bool mostraaju, std::int32_t af1,
                                  std::int32_t af2, std::int32_t ajubase) {
  // The blank page after a wrong answer: the shortest way from the number task to the next block.
  constexpr std::int64_t kAfterTask = sessiontimes::kBlankAfterWrong;
  if (!mostrafixo && !mostraaju) return 0;
  std::int64_t wait = INT64_MAX;
  if (mostrafixo) wait = Waited(std::min(af1, af2));
  if (mostraaju) wait = std::min(wait, Waited(ajubase));
  return wait + kAfterTask;
}

std::int64_t Tcheckreport::Errors() const {
  return std::count_if(findings.begin(), findings.end(),
                       [](const Tfinding& f) { return f.severity == Tseverity::kError; });
}

std::int64_t Tcheckreport::Warnings() const {
  return std::count_if(findings.begin(), findings.end(),
                       [](const Tfinding& f) { return f.severity == Tseverity::kWarning; });
}

Tcheckreport CheckProtocol(std::string_view bytes) {
  Tcheckreport report;

  report.kind = KindOf(bytes);
  if (report.kind == Tfilekind::kBinary) {
    const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
    const auto at = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
    report.findings.push_back(Tfinding{LineOfOffset(bytes, at), Tseverity::kError,
                                       "o arquivo contém bytes NUL: não é um arquivo de texto, "
                                       "nem um protocolo"});
    return report;
  }
  if (report.kind == Tfilekind::kRecord) {
    report.findings.push_back(Tfinding{
        1, Tseverity::kError,
        "é um registro de sessão do tobrin (primeira linha \"Vantiro 1.0\"), não um protocolo"});
    return report;
  }

  Tchecker checker(report);
  LineReader reader(bytes);
  std::array<std::string_view, kBlockLines> block;
  int count = 0;
  std::int64_t blocks = 0;
  std::int64_t lines = 0;
  std::string_view line;
  while (reader.Next(line)) {
    ++lines;
    block[count++] = line;
    if (count == kBlockLines) {
      checker.Block(++blocks, block.data(), count);
      count = 0;
    }
  }
  report.lines = lines;
  report.fileBlocks = (lines + kBlockLines - 1) / kBlockLines;
  report.runnerBlocks = std::max<std::int64_t>(1, report.fileBlocks);
  report.editorBlocks = lines / kBlockLines;
  if (count > 0) checker.Block(++blocks, block.data(), count);
  checker.Finish();
  return report;
}

}  // namespace vantiro
