// vantiro check on protocol bytes: a table of protocols with the exact lines that check writes
// for each, and the findings' kinds and line numbers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "check/check_report.h"
#include "checker/protocol_check.h"

namespace vantiro::cli {
namespace {

using ::testing::ElementsAreArray;

// One block: its header "---tentativa <n>" and seven value lines, each followed by lineBreak.
std::string Blk(int n, const std::string& mostrafixo, const std::string& mostraaju,
                const std::string& af1, const std::string& af2, const std::string& ajubase,
                const std::string& resetat, const std::string& encerra,
                const std::string& lineBreak = "\r\n") {
  std::string text;
  for (const std::string& line : {"---tentativa " + std::to_string(n), mostrafixo, mostraaju, af1,
                                  af2, ajubase, resetat, encerra}) {
    text += line + lineBreak;
  }
  return text;
}

// A plain block that needs no finding: both offered, 5/10/10, no reset, no pause.
std::string Plain(int n, const std::string& lineBreak = "\r\n") {
  // Both alternatives offered make a free choice, so two plain blocks in a row can form a pair.
  // The shortest length of such a trial is 8 s: the smallest offered wait, 5, plus 3.
  return Blk(n, "sim", "sim", "5", "10", "10", "nao", "nao", lineBreak);
}

// The two-block example protocol as the editor writes it, 16 lines.
std::string Example(const std::string& lineBreak = "\r\n") {
  // Block 2 offers only mostrafixo, so it is a forced trial and takes no part in the pairs. Its
  // ajubase of 8 serves as the length of the pause that its encerra asks for.
  return Blk(1, "sim", "sim", "5", "10", "10", "nao", "nao", lineBreak) +
         Blk(2, "sim", "nao", "5", "5", "8", "sim", "sim", lineBreak);
}

// The first n lines of a text with CR LF breaks, each with its break.
std::string FirstLines(const std::string& text, int n) {
  std::size_t at = 0;
  // Each step moves just past the next CR LF, so n = 0 gives an empty text. The text must hold at
  // least n such breaks: a failed find returns npos, and npos + 2 wraps round to 1.
  for (int i = 0; i < n; ++i) at = text.find("\r\n", at) + 2;
  return text.substr(0, at);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Splits at LF and drops it. A break inside a finding's text would therefore show up as an extra
  // element and fail an exact comparison. Empty text gives an empty vector, so callers that index
  // the result or call back() assert that it is not empty first.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// CheckProtocol sees only the bytes; the path comes in when the report is written, as the prefix
// of the lines. The expected lines in the table rely on the default "p.txt".
std::vector<std::string> Output(const std::string& bytes, const std::string& path = "p.txt") {
  std::ostringstream out;
  WriteCheckReport(out, path, CheckProtocol(bytes));
  return Lines(out.str());
}

const std::string kNoFinding = "nenhum erro, nenhum aviso";
const std::string kExampleStructure[] = {
    "p.txt: condição 1: tentativa 1",
    "p.txt:16: pausa de 8 s antes da tentativa 2",
    "p.txt: condição 2: tentativa 2",
};

struct Tcase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // or underscores.
  std::string name;
  // Raw file content, not text: it may hold NUL bytes, mixed line breaks or none at all.
  std::string bytes;
  std::vector<std::string> lines;  // the whole output for the path "p.txt"
};

std::vector<Tcase> Cases() {
  std::vector<Tcase> cases;
  const std::string exampleClean[] = {
      kExampleStructure[0], kExampleStructure[1], kExampleStructure[2],
      "p.txt: 2 blocos (o tobrin executa 2, o lusket conta 2), 2 condições, duração mínima de "
      "24 s: " + kNoFinding};
  // The cases that follow share this one expectation. The kind of line break may change neither
  // the line numbers nor the counts, so the 16 lines stay 16 whether they end in CR LF, LF or CR.
  const std::vector<std::string> clean(std::begin(exampleClean), std::end(exampleClean));

  cases.push_back({"ExampleCrLf", Example(), clean});
  cases.push_back({"ExampleLf", Example("\n"), clean});
  cases.push_back({"ExampleCr", Example("\r"), clean});
  {
    std::string noFinalBreak = Example();
    noFinalBreak.resize(noFinalBreak.size() - 2);
    cases.push_back({"ExampleWithoutFinalBreak", noFinalBreak, clean});
  }
  // LF, CR and CR LF mixed in one file: still 16 lines.
  cases.push_back({"ExampleMixedBreaks",
                   Blk(1, "sim", "sim", "5", "10", "10", "nao", "nao", "\n") +
                       Blk(2, "sim", "nao", "5", "5", "8", "sim", "sim", "\r"),
                   clean});
  // The CR that ends block 1 is followed by a dash, so it is a break of its own, while each CR LF
  // of block 2 counts once: 8 + 8 = 16 lines. Counting CR and LF apart would give 24.
  cases.push_back({"ExampleMixedBreaksCrThenCrLf",
                   Blk(1, "sim", "sim", "5", "10", "10", "nao", "nao", "\r") +
                       Blk(2, "sim", "nao", "5", "5", "8", "sim", "sim", "\r\n"),
                   clean});

  // One line break too many at the end, whatever the breaks: the same output.
  const std::vector<std::string> extraEmptyLine = {
      "p.txt:17: erro: o arquivo termina com uma linha vazia a mais (duas quebras de linha no "
      "fim); o tobrin a toma pelo bloco 3, que o lusket não conta, e para com a mensagem: '' is "
      "not a valid integer value.",
      kExampleStructure[0], kExampleStructure[1], kExampleStructure[2],
      "p.txt:17: o tobrin para com erro ao ler o bloco 3; a tentativa 3 e as seguintes não "
      "acontecem",
      "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 2), 2 condições, duração mínima de "
      "24 s até o tobrin parar: 1 erro, nenhum aviso"};
  cases.push_back({"ExtraLineBreakAtTheEnd", Example() + "\r\n", extraEmptyLine});
  cases.push_back({"ExtraLfLfAtTheEnd", Example("\n") + "\n", extraEmptyLine});

  cases.push_back(
      {"TwoExtraLineBreaksAtTheEnd",
       Example() + "\r\n\r\n",
       {"p.txt:17: erro: o arquivo termina com 2 linhas vazias a mais (3 quebras de linha no "
        "fim); o tobrin as toma pelo bloco 3, que o lusket não conta, e para com a mensagem: '' "
        "is not a valid integer value.",
        kExampleStructure[0], kExampleStructure[1], kExampleStructure[2],
        "p.txt:17: o tobrin para com erro ao ler o bloco 3; a tentativa 3 e as seguintes não "
        "acontecem",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 2), 2 condições, duração mínima de "
        "24 s até o tobrin parar: 1 erro, nenhum aviso"}});
  // Two lines round up to one block for the runner and down to none for the editor. Reading fails
  // before any trial, which leaves no condition and 0 s.
  cases.push_back(
      {"OnlyTwoEmptyLines",
       "\n\n",
       {"p.txt:1: erro: o arquivo só tem 2 linhas vazias; o tobrin as toma pelo bloco 1 e para "
        "com a mensagem: '' is not a valid integer value.",
        "p.txt:1: o tobrin para com erro ao ler o bloco 1; nenhuma tentativa acontece",
        "p.txt: 1 bloco (o tobrin executa 1, o lusket conta 0), nenhuma condição, duração mínima "
        "de 0 s até o tobrin parar: 1 erro, nenhum aviso"}});
  // With no line to point at, the messages carry the path without a number. The file has no block,
  // yet the runner still tries to read block 1, so the two counts in the summary differ: none in
  // the file, 1 for the runner.
  cases.push_back(
      {"EmptyFile",
       "",
       {"p.txt: erro: o arquivo está vazio; o tobrin lê o bloco 1 e para com a mensagem: '' is "
        "not a valid integer value.",
        "p.txt: o tobrin para com erro ao ler o bloco 1; nenhuma tentativa acontece",
        "p.txt: nenhum bloco (o tobrin executa 1, o lusket conta 0), nenhuma condição, duração "
        "mínima de 0 s até o tobrin parar: 1 erro, nenhum aviso"}});
  cases.push_back(
      {"SingleEmptyLine",
       "\r\n",
       {"p.txt:1: erro: o arquivo só tem uma linha vazia; o tobrin a toma pelo bloco 1 e para com "
        "a mensagem: '' is not a valid integer value.",
        "p.txt:1: o tobrin para com erro ao ler o bloco 1; nenhuma tentativa acontece",
        "p.txt: 1 bloco (o tobrin executa 1, o lusket conta 0), nenhuma condição, duração mínima "
        "de 0 s até o tobrin parar: 1 erro, nenhum aviso"}});

  const std::string three = Example() + Plain(3);
  cases.push_back(
      {"LastBlockWithoutEncerra",
       FirstLines(three, 23),
       {"p.txt:16: aviso: as tentativas 1 e 3 formam um par de escolhas livres, mas a condição 1 "
        "termina e o ajuste é zerado (resetat) antes da tentativa 2: o tobrin conta as escolhas "
        "livres aos pares desde o início da sessão, e o ajuste depois da tentativa 3 depende da "
        "escolha da tentativa 1, da condição 1",
        "p.txt:17: aviso: o último bloco (bloco 3) tem só 7 das 8 linhas; o tobrin o executa com "
        "encerra falso, mas o lusket não o conta (o tobrin executa 3 blocos, o lusket conta 2)",
        kExampleStructure[0], kExampleStructure[1], "p.txt: condição 2: tentativas 2 a 3",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 2), 2 condições, duração mínima de "
        "32 s: nenhum erro, 2 avisos"}});
  cases.push_back(
      {"LastBlockWithoutResetatAndEncerra",
       FirstLines(three, 22),
       {"p.txt:16: aviso: as tentativas 1 e 3 formam um par de escolhas livres, mas a condição 1 "
        "termina e o ajuste é zerado (resetat) antes da tentativa 2: o tobrin conta as escolhas "
        "livres aos pares desde o início da sessão, e o ajuste depois da tentativa 3 depende da "
        "escolha da tentativa 1, da condição 1",
        "p.txt:17: aviso: o último bloco (bloco 3) tem só 6 das 8 linhas; o tobrin o executa com "
        "resetat e encerra falsos, mas o lusket não o conta (o tobrin executa 3 blocos, o lusket "
        "conta 2)",
        kExampleStructure[0], kExampleStructure[1], "p.txt: condição 2: tentativas 2 a 3",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 2), 2 condições, duração mínima de "
        "32 s: nenhum erro, 2 avisos"}});
  cases.push_back(
      {"LastBlockCutAfterAf2",
       FirstLines(three, 21),
       {"p.txt:17: erro: o último bloco (bloco 3) tem só 5 das 8 linhas e o lusket não o conta; "
        "o tobrin tenta lê-lo e para com a mensagem: '' is not a valid integer value.",
        kExampleStructure[0], kExampleStructure[1], kExampleStructure[2],
        "p.txt:17: o tobrin para com erro ao ler o bloco 3; a tentativa 3 e as seguintes não "
        "acontecem",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 2), 2 condições, duração mínima de "
        "24 s até o tobrin parar: 1 erro, nenhum aviso"}});
  cases.push_back(
      {"LastBlockCutAfterABadAf1",
       Example() + "---tentativa 3\r\nsim\r\nsim\r\nabc\r\n",
       {"p.txt:17: erro: o último bloco (bloco 3) tem só 4 das 8 linhas e o lusket não o conta; "
        "o tobrin tenta lê-lo e para com a mensagem: 'abc' is not a valid integer value.",
        "p.txt:20: erro: bloco 3, af1: \"abc\" não é um número inteiro; o tobrin para com a "
        "mensagem: 'abc' is not a valid integer value.",
        kExampleStructure[0], kExampleStructure[1], kExampleStructure[2],
        "p.txt:20: o tobrin para com erro ao ler o bloco 3; a tentativa 3 e as seguintes não "
        "acontecem",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 2), 2 condições, duração mínima de "
        "24 s até o tobrin parar: 2 erros, nenhum aviso"}});

  cases.push_back(
      {"BadIntegerLines",
       Plain(1) + Blk(2, "sim", "sim", "5 ", "", "1.5", "nao", "nao") +
           Blk(3, "sim", "sim", "2147483648", "-$5", "10", "nao", "nao"),
       {"p.txt:12: erro: bloco 2, af1: \"5 \" não é um número inteiro; o tobrin para com a "
        "mensagem: '5 ' is not a valid integer value.",
        "p.txt:13: erro: bloco 2, af2: \"\" não é um número inteiro; o tobrin para com a "
        "mensagem: '' is not a valid integer value.",
        "p.txt:14: erro: bloco 2, ajubase: \"1.5\" não é um número inteiro; o tobrin para com a "
        "mensagem: '1.5' is not a valid integer value.",
        "p.txt:20: erro: bloco 3, af1: \"2147483648\" não é um número inteiro; o tobrin para com "
        "a mensagem: '2147483648' is not a valid integer value.",
        "p.txt:21: erro: bloco 3, af2: \"-$5\" não é um número inteiro; o tobrin para com a "
        "mensagem: '-$5' is not a valid integer value.",
        "p.txt: condição 1: tentativa 1",
        "p.txt:12: o tobrin para com erro ao ler o bloco 2; a tentativa 2 e as seguintes não "
        "acontecem",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 3), 1 condição, duração mínima de 8 s "
        "até o tobrin parar: 5 erros, nenhum aviso"}});
  // Leading spaces, leading zeros, a plus sign and the $, 0x and X prefixes are accepted. The 20 s
  // pin down the two sevens: af2 is the smallest wait in both blocks, which gives (7 + 3) + (7 +
  // 3).
  cases.push_back(
      {"IntegerRuleAcceptsWhatTheRunnerAccepts",
       Blk(1, "sim", "sim", "  12", "007", "$A", "nao", "nao") +
           Blk(2, "sim", "sim", "0x1f", "+7", "X10", "nao", "nao"),
       {"p.txt: condição 1: tentativas 1 a 2",
        "p.txt: 2 blocos (o tobrin executa 2, o lusket conta 2), 1 condição, duração mínima de "
        "20 s: " + kNoFinding}});

  cases.push_back(
      {"NeitherAlternative",
       Plain(1) + Blk(2, "nao", "Sim", "5", "5", "5", "nao", "nao") + Plain(3),
       {"p.txt:10: erro: o bloco 2 não oferece nenhuma alternativa (nem mostrafixo nem mostraaju "
        "é \"sim\"); a sessão fica esperando para sempre na página de escolha",
        "p.txt:11: aviso: bloco 2, mostraaju: \"Sim\" não é \"sim\" nem \"nao\"; o tobrin o lê "
        "como \"nao\" (falso)",
        "p.txt: condição 1: tentativas 1 a 2",
        "p.txt:10: a sessão fica parada na tentativa 2: nenhuma alternativa é oferecida",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 3), 1 condição, duração mínima de 8 s "
        "até a sessão ficar parada: 1 erro, 1 aviso"}});
  // A space, capitals, an empty text and accented or control bytes all make a flag false. The
  // single byte E3 comes out as the letter it stands for in Windows-1252, while 01 and 7F are
  // written as escapes. Block 1 then offers only B and block 2 only A, and each trial takes 5 + 3
  // s.
  cases.push_back(
      {"FlagTexts",
       Blk(1, " sim", "sim", "5", "5", "5", "", "SIM") +
           Blk(2, "sim", "n\xE3o", "5", "5", "5", "nao", std::string("s\x01m\x7F")),
       {"p.txt:2: aviso: bloco 1, mostrafixo: \" sim\" não é \"sim\" nem \"nao\"; o tobrin o lê "
        "como \"nao\" (falso)",
        "p.txt:7: aviso: bloco 1, resetat: \"\" não é \"sim\" nem \"nao\"; o tobrin o lê como "
        "\"nao\" (falso)",
        "p.txt:8: aviso: bloco 1, encerra: \"SIM\" não é \"sim\" nem \"nao\"; o tobrin o lê como "
        "\"nao\" (falso)",
        "p.txt:11: aviso: bloco 2, mostraaju: \"não\" não é \"sim\" nem \"nao\"; o tobrin o lê "
        "como \"nao\" (falso)",
        "p.txt:16: aviso: bloco 2, encerra: \"s\\x01m\\x7F\" não é \"sim\" nem \"nao\"; o tobrin "
        "o lê como \"nao\" (falso)",
        "p.txt: condição 1: tentativas 1 a 2",
        "p.txt: 2 blocos (o tobrin executa 2, o lusket conta 2), 1 condição, duração mínima de "
        "16 s: nenhum erro, 5 avisos"}});
  // There is no trial before block 1, so nothing can be reset and no condition can end there. Both
  // flags are warned of and then ignored: one condition, no pause, 8 + 8 = 16 s.
  cases.push_back(
      {"FlagsOfBlockOneHaveNoEffect",
       Blk(1, "sim", "sim", "5", "5", "5", "sim", "sim") + Plain(2),
       {"p.txt:7: aviso: bloco 1, resetat: \"sim\" não tem efeito no bloco 1; o ajuste não é "
        "zerado antes da primeira tentativa",
        "p.txt:8: aviso: bloco 1, encerra: \"sim\" não tem efeito no bloco 1; não há pausa antes "
        "da primeira tentativa",
        "p.txt: condição 1: tentativas 1 a 2",
        "p.txt: 2 blocos (o tobrin executa 2, o lusket conta 2), 1 condição, duração mínima de "
        "16 s: nenhum erro, 2 avisos"}});
  // A wait of zero or less lasts 1 s, and a delay is warned of only where it serves. Blocks 3 and
  // 4 do not offer A, so their af1 and af2 pass in silence; block 2 does not offer B, so its
  // ajubase matters as a pause alone. The length is 4 + (1 + 8) + (1 + 4) + 7 = 25 s.
  cases.push_back(
      {"DelaysOfZeroOrBelow",
       Blk(1, "sim", "sim", "0", "-1", "0", "nao", "nao") +
           Blk(2, "sim", "nao", "5", "5", "-5", "nao", "sim") +
           Blk(3, "nao", "sim", "0", "-2", "-3", "nao", "sim") +
           Blk(4, "nao", "sim", "0", "-2", "4", "nao", "nao"),
       {"p.txt:4: aviso: bloco 1, af1: atraso de 0 s; a espera dura 1 s e a linha de atraso do "
        "registro mostra 0",
        "p.txt:5: aviso: bloco 1, af2: atraso de -1 s; a espera dura 1 s e a linha de atraso do "
        "registro mostra -1",
        "p.txt:6: aviso: bloco 1, ajubase: atraso de 0 s; o atraso ajustável é ajubase + ajuste, "
        "mas no mínimo 1 s",
        "p.txt:14: aviso: bloco 2, ajubase: atraso de -5 s; a pausa de condição antes da "
        "tentativa 2 dura 1 s",
        "p.txt:22: aviso: bloco 3, ajubase: atraso de -3 s; o atraso ajustável é ajubase + "
        "ajuste, mas no mínimo 1 s, e a pausa de condição antes da tentativa 3 dura 1 s",
        "p.txt: condição 1: tentativa 1", "p.txt:16: pausa de 1 s antes da tentativa 2",
        "p.txt: condição 2: tentativa 2", "p.txt:24: pausa de 1 s antes da tentativa 3",
        "p.txt: condição 3: tentativas 3 a 4",
        "p.txt: 4 blocos (o tobrin executa 4, o lusket conta 4), 3 condições, duração mínima de "
        "25 s: nenhum erro, 5 avisos"}});

  // Delays of more than an hour that can serve: af1 and af2 where A is offered, ajubase where B
  // is offered or where it is a pause's length. An hour itself passes; so does a delay that
  // cannot serve.
  cases.push_back(
      {"DelaysOfMoreThanAnHour",
       Blk(1, "sim", "sim", "500000", "5", "2147483647", "nao", "nao") +
           Blk(2, "nao", "sim", "99999", "3601", "3600", "nao", "sim") +
           Blk(3, "sim", "nao", "3601", "1", "7200", "nao", "sim") +
           Blk(4, "nao", "sim", "1", "1", "90061", "nao", "sim") +
           Blk(5, "sim", "nao", "5", "5", "999999", "nao", "nao"),
       {"p.txt:4: aviso: bloco 1, af1: atraso de 500000 s (5 d 18 h 53 min 20 s), mais de uma "
        "hora; confira se o valor está em segundos",
        "p.txt:6: aviso: bloco 1, ajubase: atraso de 2147483647 s (24855 d 3 h 14 min 7 s), mais "
        "de uma hora; o atraso ajustável parte dele; confira se o valor está em segundos",
        "p.txt:20: aviso: bloco 3, af1: atraso de 3601 s (1 h 1 s), mais de uma hora; confira se "
        "o valor está em segundos",
        "p.txt:22: aviso: bloco 3, ajubase: atraso de 7200 s (2 h), mais de uma hora; a pausa de "
        "condição antes da tentativa 3 dura 2 h; confira se o valor está em segundos",
        "p.txt:30: aviso: bloco 4, ajubase: atraso de 90061 s (1 d 1 h 1 min 1 s), mais de uma "
        "hora; o atraso ajustável parte dele, e a pausa de condição antes da tentativa 4 dura 1 d "
        "1 h 1 min 1 s; confira se o valor está em segundos",
        "p.txt: condição 1: tentativa 1", "p.txt:16: pausa de 3600 s antes da tentativa 2",
        "p.txt: condição 2: tentativa 2", "p.txt:24: pausa de 7200 s antes da tentativa 3",
        "p.txt: condição 3: tentativa 3", "p.txt:32: pausa de 90061 s antes da tentativa 4",
        "p.txt: condição 4: tentativas 4 a 5",
        // 8 + (3600 + 3603) + (7200 + 4) + (90061 + 90064) + 8 seconds.
        "p.txt: 5 blocos (o tobrin executa 5, o lusket conta 5), 4 condições, duração mínima de "
        "2 d 6 h 2 min 28 s: nenhum erro, 5 avisos"}});
  // The shortest length stops where the session hangs, after the pause that comes before.
  cases.push_back(
      {"ShortestLengthUpToAHang",
       Plain(1) + Blk(2, "nao", "nao", "5", "5", "60", "nao", "sim") + Plain(3),
       {"p.txt:10: erro: o bloco 2 não oferece nenhuma alternativa (nem mostrafixo nem mostraaju "
        "é \"sim\"); a sessão fica esperando para sempre na página de escolha",
        "p.txt: condição 1: tentativa 1", "p.txt:16: pausa de 60 s antes da tentativa 2",
        "p.txt: condição 2: tentativa 2",
        "p.txt:10: a sessão fica parada na tentativa 2: nenhuma alternativa é oferecida",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 3), 2 condições, duração mínima de "
        "1 min 8 s até a sessão ficar parada: 1 erro, nenhum aviso"}});

  {
    // Conditions: pauses on blocks 6 and 13 of 20.
    std::string text;
    // Trials pair as 1-2, 3-4, 5-6 and so on, all of them being free here. A condition that ends
    // before trial 6 splits the pair 5-6; one that ends before trial 13 splits nothing, because 13
    // opens a new pair. Hence two pauses but a single warning.
    for (int n = 1; n <= 20; ++n) {
      text += Blk(n, "sim", "sim", "5", "10", n == 13 ? "12" : "8", "nao",
                  n == 6 || n == 13 ? "sim" : "nao");
    }
    cases.push_back(
        {"Conditions",
         text,
         {"p.txt:48: aviso: as tentativas 5 e 6 formam um par de escolhas livres, mas a condição "
          "1 termina antes da tentativa 6: o tobrin conta as escolhas livres aos pares desde o "
          "início da sessão, e o ajuste depois da tentativa 6 depende da escolha da tentativa 5, "
          "da condição 1",
          "p.txt: condição 1: tentativas 1 a 5", "p.txt:48: pausa de 8 s antes da tentativa 6",
          "p.txt: condição 2: tentativas 6 a 12", "p.txt:104: pausa de 12 s antes da tentativa 13",
          "p.txt: condição 3: tentativas 13 a 20",
          "p.txt: 20 blocos (o tobrin executa 20, o lusket conta 20), 3 condições, duração mínima "
          "de 3 min: nenhum erro, 1 aviso"}});
  }

  // The runner counts free choices in pairs from the session's start: a pair whose two choices lie
  // on either side of a condition end or a reset is warned of, on that block's line.
  cases.push_back(
      {"PairAcrossAConditionEnd",
       Plain(1) + Plain(2) + Plain(3) + Blk(4, "sim", "sim", "5", "10", "10", "nao", "sim"),
       {"p.txt:32: aviso: as tentativas 3 e 4 formam um par de escolhas livres, mas a condição 1 "
        "termina antes da tentativa 4: o tobrin conta as escolhas livres aos pares desde o início "
        "da sessão, e o ajuste depois da tentativa 4 depende da escolha da tentativa 3, da "
        "condição 1",
        "p.txt: condição 1: tentativas 1 a 3", "p.txt:32: pausa de 10 s antes da tentativa 4",
        "p.txt: condição 2: tentativa 4",
        "p.txt: 4 blocos (o tobrin executa 4, o lusket conta 4), 2 condições, duração mínima de "
        "42 s: nenhum erro, 1 aviso"}});
  // The warning stands on the resetat line, 3 * 8 + 7 = 31, not on the encerra line. With encerra
  // "nao" the condition goes on, so the message names no condition and the length has no pause: 4
  // * 8 = 32 s.
  cases.push_back(
      {"PairAcrossAReset",
       Plain(1) + Plain(2) + Plain(3) + Blk(4, "sim", "sim", "5", "10", "10", "sim", "nao"),
       {"p.txt:31: aviso: as tentativas 3 e 4 formam um par de escolhas livres, mas o ajuste é "
        "zerado (resetat) antes da tentativa 4: o tobrin conta as escolhas livres aos pares desde "
        "o início da sessão, e o ajuste depois da tentativa 4 depende da escolha da tentativa 3",
        "p.txt: condição 1: tentativas 1 a 4",
        "p.txt: 4 blocos (o tobrin executa 4, o lusket conta 4), 1 condição, duração mínima de "
        "32 s: nenhum erro, 1 aviso"}});
  // A forced trial between the two choices: the pair is still the one the runner counts.
  cases.push_back(
      {"PairAcrossAForcedTrialThatEndsTheCondition",
       Plain(1) + Blk(2, "sim", "nao", "5", "10", "10", "nao", "sim") + Plain(3),
       {"p.txt:16: aviso: as tentativas 1 e 3 formam um par de escolhas livres, mas a condição 1 "
        "termina antes da tentativa 2: o tobrin conta as escolhas livres aos pares desde o início "
        "da sessão, e o ajuste depois da tentativa 3 depende da escolha da tentativa 1, da "
        "condição 1",
        "p.txt: condição 1: tentativa 1", "p.txt:16: pausa de 10 s antes da tentativa 2",
        "p.txt: condição 2: tentativas 2 a 3",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 3), 2 condições, duração mínima de "
        "34 s: nenhum erro, 1 aviso"}});
  // Pairs that close before the condition ends, and a pair that starts on the block that ends it.
  cases.push_back(
      {"PairsWithinTheirConditions",
       Plain(1) + Plain(2) + Blk(3, "sim", "sim", "5", "10", "10", "sim", "sim") + Plain(4),
       {"p.txt: condição 1: tentativas 1 a 2", "p.txt:24: pausa de 10 s antes da tentativa 3",
        "p.txt: condição 2: tentativas 3 a 4",
        "p.txt: 4 blocos (o tobrin executa 4, o lusket conta 4), 2 condições, duração mínima de "
        "42 s: " + kNoFinding}});

  cases.push_back(
      {"EmptyLineBetweenBlocksFromLfCr",
       Plain(1, "\n") + "\r" + Plain(2, "\n"),
       {"p.txt:9: aviso: o cabeçalho do bloco 2 não começa com \"---tentativa\": \"\"; talvez "
        "uma linha tenha sido inserida ou removida antes dele, e então este bloco e os seguintes "
        "são lidos fora do lugar",
        "p.txt:10: aviso: bloco 2, mostrafixo: \"---tentativa 2\" não é \"sim\" nem \"nao\"; o "
        "tobrin o lê como \"nao\" (falso)",
        "p.txt:12: erro: bloco 2, af1: \"sim\" não é um número inteiro; o tobrin para com a "
        "mensagem: 'sim' is not a valid integer value.",
        "p.txt:15: aviso: bloco 2, resetat: \"10\" não é \"sim\" nem \"nao\"; o tobrin o lê como "
        "\"nao\" (falso)",
        "p.txt:17: erro: o último bloco (bloco 3) tem só 1 das 8 linhas e o lusket não o conta; o "
        "tobrin tenta lê-lo e para com a mensagem: '' is not a valid integer value.",
        "p.txt:17: aviso: mais 1 cabeçalho não começa com \"---tentativa\", no bloco 3",
        "p.txt: condição 1: tentativa 1",
        "p.txt:12: o tobrin para com erro ao ler o bloco 2; a tentativa 2 e as seguintes não "
        "acontecem",
        "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 2), 1 condição, duração mínima de 8 s "
        "até o tobrin parar: 2 erros, 4 avisos"}});

  // Once the first line marks a record, the lines are not read as blocks, so the summary has
  // neither counts nor length.
  cases.push_back(
      {"SessionRecord",
       "Vantiro 1.0\r\nParticipante: Ana, 9 anos\r\n",
       {"p.txt:1: erro: é um registro de sessão do tobrin (primeira linha \"Vantiro 1.0\"), não "
        "um protocolo",
        "p.txt: não é um protocolo: 1 erro, nenhum aviso"}});
  cases.push_back(
      {"NulBytes",
       Plain(1) + std::string("sim\r\nn\0o\r\n", 10),
       {"p.txt:10: erro: o arquivo contém bytes NUL: não é um arquivo de texto, nem um protocolo",
        "p.txt: não é um protocolo: 1 erro, nenhum aviso"}});
  return cases;
}

// GoogleTest finds this by the argument's namespace and prints a case by its name. Without it a
// failure would dump the members' raw bytes.
void PrintTo(const Tcase& c, std::ostream* os) { *os << c.name; }

class CheckProtocolCase : public ::testing::TestWithParam<Tcase> {};

// The match is exact in number, order and wording, so an extra finding fails a case just as a
// missing one does. A change of any message must be made in the table too.
TEST_P(CheckProtocolCase, WritesExactlyTheseLines) {
  EXPECT_THAT(Output(GetParam().bytes), ElementsAreArray(GetParam().lines));
}

// Each entry becomes a test of its own, for example
// Table/CheckProtocolCase.WritesExactlyTheseLines/EmptyFile, which can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Table, CheckProtocolCase, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Findings as (line, severity), for the cases where the wording is not the point.
std::vector<std::pair<std::int64_t, Tseverity>> Kinds(const Tcheckreport& report) {
  // Keeps the report's own order and does not sort, so comparisons with the result check the order
  // of the findings as well.
  std::vector<std::pair<std::int64_t, Tseverity>> kinds;
  for (const Tfinding& f : report.findings) kinds.emplace_back(f.line, f.severity);
  return kinds;
}

constexpr Tseverity kErro = Tseverity::kError;
constexpr Tseverity kAviso = Tseverity::kWarning;

TEST(CheckProtocol, CountsSideBySide) {
  // L lines: the runner reads ceil(L/8) blocks (block 1 even when L is 0), the editor counts
  // floor(L/8).
  std::string text;
  for (int n = 1; n <= 3; ++n) text += Plain(n);
  // Covers the empty file and every cut of three blocks. With 9 lines the file has (9 + 7) / 8 = 2
  // blocks, the runner reads 2 and the editor counts 9 / 8 = 1. Plain blocks have no reset or
  // pause, so no pair warning can disturb the counts of findings below.
  for (int lines = 0; lines <= 24; ++lines) {
    const Tcheckreport report = CheckProtocol(FirstLines(text, lines));
    SCOPED_TRACE(lines);
    EXPECT_EQ(report.lines, lines);
    EXPECT_EQ(report.fileBlocks, (lines + 7) / 8);
    EXPECT_EQ(report.runnerBlocks, lines == 0 ? 1 : (lines + 7) / 8);
    EXPECT_EQ(report.editorBlocks, lines / 8);
    // A cut block is a finding: an error when a delay line is missing, else a warning.
    const int r = lines % 8;
    // The last delay, ajubase, is the sixth line of a block, so a remainder of 1 to 5 leaves at
    // least one delay out and reading fails. With 6 or 7 lines just the flags are missing. The
    // empty file has remainder 0 but fails as well, because block 1 is read regardless.
    if (lines == 0 || (r >= 1 && r <= 5)) {
      EXPECT_EQ(report.Errors(), 1);
      EXPECT_EQ(report.stop.kind, Tstopkind::kReadFails);
    } else if (r >= 6) {
      EXPECT_EQ(report.Errors(), 0);
      EXPECT_EQ(report.Warnings(), 1);
      EXPECT_EQ(report.stop.kind, Tstopkind::kNone);
    } else {
      EXPECT_TRUE(report.findings.empty());
    }
  }
}

TEST(CheckProtocol, EveryFailingLineIsReportedAndTheRunnerStopsAtTheFirst) {
  const Tcheckreport report =
      CheckProtocol(Plain(1) + Plain(2) + Blk(3, "sim", "sim", "5", "x", "y", "nao", "nao") +
                    Plain(4) + Blk(5, "sim", "sim", "z", "5", "5", "nao", "nao"));
  EXPECT_EQ(Kinds(report), (std::vector<std::pair<std::int64_t, Tseverity>>{
                               {21, kErro}, {22, kErro}, {36, kErro}}));
  EXPECT_EQ(report.stop.kind, Tstopkind::kReadFails);
  EXPECT_EQ(report.stop.block, 3);
  EXPECT_EQ(report.stop.line, 21);
  ASSERT_EQ(report.conditions.size(), 1u);
  // Block 3 fails while it is being read, before its trial, so the condition ends with trial 2. A
  // block that hangs differs: its trial has begun and is included.
  EXPECT_EQ(report.conditions[0].lastTrial, 2);
}

TEST(CheckProtocol, DelaysOfAnAlternativeNotOfferedAreNoFinding) {
  // A not offered: af1 and af2 never serve. B not offered and no pause: ajubase never serves.
  const Tcheckreport report = CheckProtocol(Blk(1, "nao", "sim", "0", "0", "5", "nao", "nao") +
                                            Blk(2, "sim", "nao", "5", "5", "0", "nao", "nao"));
  EXPECT_TRUE(report.findings.empty());
}

TEST(CheckProtocol, PauseOfAjubaseZeroOrBelowLastsOneSecond) {
  const Tcheckreport report =
      CheckProtocol(Plain(1) + Blk(2, "sim", "nao", "5", "5", "-7", "nao", "sim"));
  ASSERT_EQ(report.conditions.size(), 2u);
  EXPECT_EQ(report.conditions[1].pauseSeconds, 1);
  EXPECT_EQ(report.conditions[1].pauseLine, 16);
}

// ajubase + ajuste is a 32-bit sum: an ajubase near 2^31 wraps to a negative delay, and so to the
// one-second wait, once the free choices of B have lengthened it enough. The adjustment that can
// have been made by a block counts the pairs of free trials before it since the last resetat.
TEST(CheckProtocol, AnAjubaseThatTheAdjustmentWrapsToOneSecondIsWarnedOf) {
  const std::string kMax = "2147483647";
  const std::string kMaxLess1 = "2147483646";
  // The number beside each block is the adjustment that can have been reached before it. Pair 1-2
  // closes in time for block 3 and pair 3-4 for block 5. At block 4, 2147483646 + 1 still fits; at
  // block 5, 2147483646 + 2 does not. Block 6 starts again from 0, and pair 5-6 closes after it,
  // so block 7 can be at 1.
  const std::string protocol = Blk(1, "sim", "sim", "5", "5", kMax, "nao", "nao") +      // 0
                               Blk(2, "sim", "sim", "5", "5", kMax, "nao", "nao") +      // 0
                               Blk(3, "sim", "sim", "5", "5", kMax, "nao", "nao") +      // 1
                               Blk(4, "sim", "sim", "5", "5", kMaxLess1, "nao", "nao") +  // 1
                               Blk(5, "sim", "sim", "5", "5", kMaxLess1, "nao", "nao") +  // 2
                               Blk(6, "sim", "sim", "5", "5", kMax, "sim", "nao") +      // 0
                               Blk(7, "nao", "sim", "5", "5", kMax, "nao", "nao") +      // 1
                               Blk(8, "sim", "nao", "5", "5", kMax, "nao", "nao") +      // 1
                               Blk(9, "nao", "sim", "5", "5", kMax, "nao", "nao");       // 1
  std::vector<std::string> wraps;
  for (const std::string& line : Output(protocol)) {
    // These huge delays also bring the warnings for more than an hour, and the reset brings one
    // for a split pair. Only the overflow messages contain "volta", so filtering on it leaves the
    // findings under test.
    if (line.find("volta") != std::string::npos) wraps.push_back(line);
  }
  const std::string kWraps =
      " s ou mais, ajubase + ajuste passa do maior número inteiro (2147483647) e dá a volta a um "
      "número negativo: a espera ajustável dura só 1 s (antes desta tentativa o ajuste pode "
      "chegar a ";
  // The lines are those of ajubase: 2 * 8 + 6 = 22, then 38, 54 and 70. Blocks 4 and 6 are absent
  // because their sums still fit, and block 8 because it does not offer B.
  EXPECT_THAT(wraps,
              ElementsAreArray({"p.txt:22: aviso: bloco 3, ajubase: com um ajuste de 1" + kWraps +
                                    "1 s)",
                                "p.txt:38: aviso: bloco 5, ajubase: com um ajuste de 2" + kWraps +
                                    "2 s)",
                                // Trials 6 and 7 make a pair again after the reset.
                                "p.txt:54: aviso: bloco 7, ajubase: com um ajuste de 1" + kWraps +
                                    "1 s)",
                                // Block 8 offers only A: the sum is not made.
                                "p.txt:70: aviso: bloco 9, ajubase: com um ajuste de 1" + kWraps +
                                    "1 s)"}));
  // A block that the runner never reaches is not walked through.
  EXPECT_THAT(Output(Blk(1, "sim", "sim", "5", "x", "5", "nao", "nao") + Plain(2) +
                     Blk(3, "sim", "sim", "5", "5", kMax, "nao", "nao")),
              ::testing::Not(::testing::Contains(::testing::HasSubstr("volta"))));
}

// Below the smallest integer the 32-bit sum wraps to a positive number near the largest: once
// the free choices of A have shortened an ajubase near -2^31 enough, the wait lasts some 68 years.
TEST(CheckProtocol, AnAjubaseThatTheAdjustmentWrapsToDecadesIsWarnedOf) {
  const std::string kMin = "-2147483648";
  const std::string kMinMore1 = "-2147483647";
  // Here choices of A push the adjustment down. Before block 3 it can be -1, and -2147483648 - 1
  // wraps. Trial 3 is forced and skipped in the pairing, so 4-5 is the next pair and blocks 4 and
  // 5 stay at -1, where -2147483647 - 1 just fits. At block 6 it can be -2, and the sum wraps
  // again.
  const std::string protocol = Blk(1, "sim", "sim", "1", "1", "10", "nao", "nao") +        // 0
                               Blk(2, "sim", "sim", "1", "1", "10", "nao", "nao") +        // 0
                               Blk(3, "nao", "sim", "1", "1", kMin, "nao", "nao") +        // -1
                               Blk(4, "sim", "sim", "1", "1", kMinMore1, "nao", "nao") +   // -1
                               Blk(5, "sim", "sim", "1", "1", kMinMore1, "nao", "nao") +   // -1
                               Blk(6, "sim", "sim", "1", "1", kMinMore1, "nao", "nao") +   // -2
                               Blk(7, "sim", "sim", "1", "1", kMin, "sim", "nao") +        // 0
                               Blk(8, "sim", "nao", "1", "1", kMin, "nao", "nao");         // 0
  std::vector<std::string> wraps;
  for (const std::string& line : Output(protocol)) {
    if (line.find("volta") != std::string::npos) wraps.push_back(line);
  }
  const std::string kWraps =
      " s ou menos, ajubase + ajuste passa do menor número inteiro (-2147483648) e dá a volta a um "
      "número positivo: a espera ajustável dura cerca de 2147483647 s (24855 d 3 h 14 min 7 s) e "
      "a sessão não chega ao fim (antes desta tentativa o ajuste pode chegar a ";
  EXPECT_THAT(wraps,
              ElementsAreArray({"p.txt:22: aviso: bloco 3, ajubase: com um ajuste de -1" + kWraps +
                                    "-1 s)",
                                // Trials 3 and 4 make no pair: trial 3 was forced.
                                "p.txt:46: aviso: bloco 6, ajubase: com um ajuste de -2" + kWraps +
                                    "-2 s)"}));
  // Blocks 1 to 3 alone: the file has no error, and the wrap is its one warning beside ajubase's.
  const std::vector<std::string> three = Output(FirstLines(protocol, 24));
  // back() on an empty vector is undefined, so the test must stop here if nothing was written.
  ASSERT_FALSE(three.empty());
  // The shortest length ignores the possible wrap: blocks 1 and 2 take 1 + 3 s each, and block 3,
  // with its negative ajubase, waits 1 s and takes 4 s too. The wrap is a warning and not an error
  // because it depends on the choices made.
  EXPECT_EQ(three.back(),
            "p.txt: 3 blocos (o tobrin executa 3, o lusket conta 3), 1 condição, duração mínima "
            "de 12 s: nenhum erro, 2 avisos");
  // An ajubase at the largest integer wraps only upwards, one at -5 not at all.
  EXPECT_THAT(Output(Plain(1) + Plain(2) + Blk(3, "sim", "sim", "1", "1", "2147483647", "nao",
                                              "nao") +
                     Plain(4) + Blk(5, "sim", "sim", "1", "1", "-5", "nao", "nao")),
              ::testing::Not(::testing::Contains(::testing::HasSubstr("menor número inteiro"))));
}

TEST(CheckProtocol, TheStructureStopsAtAHangingBlockAndItsPauseStillComes) {
  const Tcheckreport report =
      CheckProtocol(Plain(1) + Blk(2, "nao", "nao", "5", "5", "9", "nao", "sim") + Plain(3));
  ASSERT_EQ(report.conditions.size(), 2u);
  EXPECT_EQ(report.conditions[1].firstTrial, 2);
  EXPECT_EQ(report.conditions[1].lastTrial, 2);
  EXPECT_EQ(report.conditions[1].pauseSeconds, 9);
  EXPECT_EQ(report.stop.kind, Tstopkind::kHangs);
  EXPECT_EQ(report.stop.line, 10);
}

TEST(CheckProtocol, AHeaderOfAnyTextAtItsPlaceIsNoFindingWhenItStartsLikeTheEditors) {
  std::string text = Plain(1) + Plain(2);
  // The 14 characters are the length of "---tentativa 2", so the whole old header goes and the
  // line count stays the same. The new number, 99, does not match the block's place: only the
  // start of the header is compared.
  text.replace(text.find("---tentativa 2"), 14, "---tentativa 99 (editado)");
  EXPECT_TRUE(CheckProtocol(text).findings.empty());
}

TEST(CheckProtocol, ALongShiftedFileGivesBoundedOutput) {
  // 1000 blocks, one line removed from block 3: every later block is read out of step.
  std::string text;
  for (int n = 1; n <= 1000; ++n) text += Plain(n);
  const std::string removed = "10\r\n";
  // The search starts at block 3 because blocks 1 and 2 have one-digit numbers and so the same
  // size. The first "10" found there is af2. From then on ajubase is read as af2, and the "nao"
  // after it as ajubase.
  text.erase(text.find(removed, Plain(1).size() * 2), removed.size());  // block 3's af2
  const std::vector<std::string> lines = Output(text);
  // Nearly a thousand blocks are out of step, and listing each finding would bury the cause. These
  // limits hold the report to a few lines however long the file is.
  EXPECT_LE(lines.size(), 15u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 400u) << line;

  const Tcheckreport report = CheckProtocol(text);
  // Block 3 reads "nao" as ajubase and stops the runner; block 4's header is the first off.
  EXPECT_EQ(report.stop.block, 3);
  EXPECT_EQ(report.stop.line, 22);
  bool firstOff = false;
  bool moreOff = false;
  for (const Tfinding& f : report.findings) {
    if (f.line == 25 && f.text.find("cabeçalho do bloco 4") != std::string::npos) {
      firstOff = true;
    }
    // The headers of blocks 4 to 1000 are off, 997 in all. One is told in full, and the other 996
    // are summed up on the line of the first of them, block 5's header, 4 * 8 + 1 = 33.
    if (f.line == 33 && f.text.find("mais 996 cabeçalhos") != std::string::npos) moreOff = true;
  }
  EXPECT_TRUE(firstOff);
  EXPECT_TRUE(moreOff);
}

TEST(CheckProtocol, TheRunnersStopIsListedEvenAmongOffHeaders) {
  // Headers of blocks 1 to 3 are off; only block 1's findings are listed, but the runner stops in
  // block 2, whose failing line is listed all the same. Block 3's failing line is only counted.
  std::string text = Plain(1) + Blk(2, "sim", "sim", "5", "x", "5", "nao", "nao") +
                     Blk(3, "sim", "sim", "y", "5", "5", "nao", "nao");
  for (int n = 1; n <= 3; ++n) {
    text.replace(text.find("---tentativa " + std::to_string(n)), 14, "bloco");
  }
  const Tcheckreport report = CheckProtocol(text);
  EXPECT_EQ(Kinds(report), (std::vector<std::pair<std::int64_t, Tseverity>>{
                               {1, kAviso}, {9, kAviso}, {13, kErro}}));
  // The finding that stands for the other headers also carries the count of what was left out,
  // here block 3's one error. Nothing is dropped without being counted.
  EXPECT_NE(report.findings[1].text.find("(1 erro, nenhum aviso)"), std::string::npos)
      << report.findings[1].text;
  EXPECT_EQ(report.stop.block, 2);
  EXPECT_EQ(report.stop.line, 13);
}

TEST(CheckProtocol, AHugeLineIsShownCut) {
  // Used both as a delay and as a flag, so that the messages for a bad number and for a bad flag
  // both have to shorten what they quote.
  const std::string huge(5'000'000, '7');
  const std::vector<std::string> lines =
      Output(Plain(1) + Blk(2, "sim", "sim", huge, "5", "5", "nao", huge));
  ASSERT_FALSE(lines.empty());
  // The value is quoted twice, in the checker's words and in the runner's message, and both copies
  // are cut to 60 characters and an ellipsis. Findings come before the structure lines, so this
  // one is first.
  EXPECT_EQ(lines[0], "p.txt:12: erro: bloco 2, af1: \"" + std::string(60, '7') +
                          "…\" não é um número inteiro; o tobrin para com a mensagem: '" +
                          std::string(60, '7') + "…' is not a valid integer value.");
  // size() counts bytes, not letters: accented letters and the ellipsis take more than one in
  // UTF-8. The limit must hold for the structure and summary lines too.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 400u);
}

TEST(CheckProtocol, ControlBytesNeverReachTheOutput) {
  std::string bytes;
  // Starts at 1 because a NUL would make the file binary, and the values would then never be
  // quoted. CR and LF are left out below because they would split the line and shift the blocks.
  for (int c = 1; c < 256; ++c) {
    if (c != '\r' && c != '\n') bytes += static_cast<char>(c);
  }
  std::string text = Blk(1, bytes, bytes, bytes, bytes, bytes, bytes, bytes) +
                     Blk(2, "\x1B[2J", "sim", "\x1B", "5", "5", "nao", "nao");
  std::ostringstream out;
  // The path holds an escape character as well, since it is printed at the start of the lines and
  // must be escaped like the file's contents.
  WriteCheckReport(out, "a\x1B.txt", CheckProtocol(text));
  for (const char c : out.str()) {
    const auto u = static_cast<unsigned char>(c);
    // LF is allowed as the end of the report's own lines. Bytes of 0x80 and above pass this test
    // because UTF-8 letters are made of them, so control characters of that range need the
    // separate search below.
    EXPECT_TRUE(u >= 0x20 || c == '\n') << static_cast<int>(u);
    EXPECT_NE(u, 0x7F);
  }
  // C2 81 is the UTF-8 form of U+0081. Both of its bytes get through the loop above, so a byte 81
  // that was converted instead of escaped would be noticed only here.
  EXPECT_EQ(out.str().find("\xC2\x81"), std::string::npos);  // C1 controls are escaped too
}

TEST(CheckProtocol, RecordAndBinaryGetNoFurtherFinding) {
  // As a protocol this text would give several findings: the first line is no header, the block is
  // shifted by one and the file ends in empty lines. The record's first line is judged before any
  // of that, which leaves one error.
  const Tcheckreport record = CheckProtocol("Vantiro 1.0\r\n" + Plain(1) + "\r\n\r\n");
  EXPECT_EQ(record.kind, Tfilekind::kRecord);
  EXPECT_EQ(Kinds(record), (std::vector<std::pair<std::int64_t, Tseverity>>{{1, kErro}}));

  // The explicit length keeps the three NULs, which a plain literal would lose. The empty lines
  // after them would be an error in a protocol, but a binary file gets just its one error, on the
  // line of the first NUL.
  const Tcheckreport binary = CheckProtocol(std::string("\0\0\0", 3) + "\r\n\r\n");
  EXPECT_EQ(binary.kind, Tfilekind::kBinary);
  EXPECT_EQ(Kinds(binary), (std::vector<std::pair<std::int64_t, Tseverity>>{{1, kErro}}));

  // "Vantiro 1.0" must be the whole first line.
  EXPECT_EQ(CheckProtocol("Vantiro 1.0 \r\n").kind, Tfilekind::kProtocol);
}

}  // namespace
}  // namespace vantiro::cli
