// vantiro report on records in a folder as tobrin leaves them: the page and the summary table it
// writes, and what it says when a protocol, a record or an output is not as it should be.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "protocol_bytes.h"
#include "record_bytes.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using testing::End;
using testing::Header;
using testing::RecordOf;
using testing::Trial;
using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// A program folder: protocolos/ with a protocol of two conditions, registro/ for the records.
struct Treportfolder {
  Treportfolder() {
    std::filesystem::create_directories(folder / "protocolos");
    std::filesystem::create_directories(folder / "registro");
    std::vector<Tblocktexts> blocks(16, Block(true, true, "2", "20", "10"));
    for (int i = 8; i < 16; ++i) blocks[i] = Block(true, true, "5", "15", "10", i == 8, i == 8);
    blocks[0] = Block(true, false, "2", "20", "10");  // one forced trial first
    WriteFileReplacing(protocol, ProtocolBytes(blocks));
  }

  // A simulated session's record (and its timing file) in registro/.
  std::string Simulate(const std::string& name, const std::string& participant, double k) {
    Tsimulateoptions options;
    options.protocol = protocol;
    options.choose = {Tchoicerule::Kind::kDiscount, k};
    options.participant = participant;
    options.age = "8 anos";
    options.output = (folder / "registro" / name).string();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunSimulate(options, out, err), 0) << err.str();
    return *options.output;
  }

  int Run(std::vector<std::string> words) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunVantiro(words, out, errors);
    err = errors.str();
    return status;
  }

  vantiro::testing::TempFolder folder;
  std::string protocol = (folder / "protocolos" / "duas.txt").string();
  std::string html = (folder / "relatorio.html").string();
  std::string csv = (folder / "resumo.csv").string();
  std::string err;
};

TEST(ReportCommand, AFolderOfRecordsGivesASummaryThenAPagePerSession) {
  Treportfolder f;
  f.Simulate("ana.txt", "Ana", 0.05);
  f.Simulate("bia.txt", "Bia", 0.2);
  ASSERT_EQ(f.Run({"report", (f.folder / "registro").string(), "-o", f.html}), 0) << f.err;
  const std::string page = ReadWholeFile(f.html);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"pt-BR\">", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("2 sessões de 2 registros."), std::string::npos);
  // The summary first, then each session, by participant.
  const std::size_t summary = page.find("<h2>Resumo</h2>");
  const std::size_t ana = page.find("<h2>Sessão de Ana, ");
  const std::size_t bia = page.find("<h2>Sessão de Bia, ");
  ASSERT_NE(summary, std::string::npos);
  ASSERT_NE(ana, std::string::npos);
  ASSERT_NE(bia, std::string::npos);
  EXPECT_LT(summary, ana);
  EXPECT_LT(ana, bia);
  // Two conditions each: four summary rows, linked to their sessions.
  EXPECT_EQ(Count(page, "<a href=\"#sessao-1\">Ana</a>"), 2u);
  EXPECT_EQ(Count(page, "<a href=\"#sessao-2\">Bia</a>"), 2u);
  // A chart with its panel of choice times for each session, inline; before them, the group
  // page's two charts.
  EXPECT_EQ(Count(page, "<figure>\n<svg xmlns="), 2u);
  EXPECT_EQ(Count(page, "<svg xmlns="), 2u + 2u);
  EXPECT_EQ(Count(page, ">Tempo de escolha: da tela de escolha ao clique<"), 2u);
  EXPECT_EQ(Count(page, "<th>Tempo de escolha (mediana)</th>"), 2u + 1u);
  // Nothing to fetch: no script, no link, no image or font from a file.
  for (const char* outside : {"<script", "<link", "<img", "src=", "url(", "@import", "@font-face"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  EXPECT_EQ(std::regex_search(page, std::regex("href=\"(?!#)")), false);
  // Each session starts a printed page; no chart or table row is cut across pages.
  EXPECT_NE(page.find("section.sessao { margin-top: 0; break-before: page;"), std::string::npos);
  EXPECT_NE(page.find("figure { margin: 0.6em 0; break-inside: avoid;"), std::string::npos);
  EXPECT_NE(page.find("@page { size: A4;"), std::string::npos);
  // The forced first trial: 7 free and 1 forced in condition 1.
  EXPECT_NE(page.find("<tr><th>Livres</th><td>7</td><td>8</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("<tr><th>Forçadas</th><td>1</td><td>0</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("<tr><th>Atrasos do FIXO</th><td>2 e 20 s</td><td>5 e 15 s</td></tr>"),
            std::string::npos);
}

TEST(ReportCommand, OneSessionHasNoSummary) {
  Treportfolder f;
  const std::string record = f.Simulate("ana.txt", "Ana", 0.2);
  ASSERT_EQ(f.Run({"report", record, "--protocol", f.protocol, "-o", f.html}), 0) << f.err;
  const std::string page = ReadWholeFile(f.html);
  EXPECT_EQ(page.find("Resumo"), std::string::npos);
  EXPECT_NE(page.find("1 sessão de 1 registro."), std::string::npos);
  EXPECT_EQ(Count(page, "<section class=\"sessao sozinha\""), 1u);
}

// Three free trials where the rule averages twelve: the point is never shown without its caveat.
TEST(ReportCommand, APointFromTooFewFreeTrialsSaysSo) {
  Treportfolder f;
  const std::string record = (f.folder / "registro" / "p01.txt").string();
  WriteFileReplacing(record, RecordOf({"Vantiro 1.0"}) + Header("P01", "9", "E02", "duas.txt") +
                                 Trial(1, true, 2, 4, 5) + Trial(2, true, 20, 3, 3) +
                                 Trial(3, true, 2, 1, 1) + Trial(4, true, 20, 2, 2, false) +
                                 End());
  ASSERT_EQ(f.Run({"report", record, "-o", f.html, "--csv", f.csv}), 0) << f.err;
  const std::string page = ReadWholeFile(f.html);
  // The free trials' adjustable delays: 10, 10, then 9 after two pairs of FIXO; their standard
  // deviation 0.577 s, the interval 9.67 ± 1.077 s.
  EXPECT_NE(page.find("<td>9,7 s (intervalo: de 8,6 a 10,7 s), não estabilizou (poucas tentativas "
                      "livres) (média de 3 tentativas livres, desvio padrão 0,6 s)</td>"),
            std::string::npos);
  // k to the hundredth its interval allows, from a point that did not settle.
  EXPECT_NE(page.find("<td>0,02 por segundo (intervalo: de 0,0033 a 0,044) (mal determinado) (de "
                      "um ponto que não estabilizou)</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr><th>Acertos</th><td>75% (3 de 4)</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("<tr><th>Pontos</th><td>elo A: 3, elo B: 0</td></tr>"), std::string::npos);
  // The chart draws that point dashed, with its caveat (on the legend's next row, where the
  // page's chart is too narrow for both on one).
  const std::size_t point = page.find(">indiferença, condição 1: 9,7 s<");
  ASSERT_NE(point, std::string::npos);
  EXPECT_NE(page.find(">(poucas tentativas)<", point), std::string::npos);
  const std::string table = ReadWholeFile(f.csv);
  // A k from a point that did not settle is marked so in the table too.
  EXPECT_NE(table.find(",1,4,3,1,0,0,2,20,9.6667,8.5893,10.744,3,nao,0.02,0.0033,0.044,"
                       "nao_estabilizou,3,3,0,,\r\n"),
            std::string::npos)
      << table;
}

TEST(ReportCommand, TheSummaryTableIsTidyCsv) {
  Treportfolder f;
  const std::string record = (f.folder / "registro" / "p02.txt").string();
  WriteFileReplacing(record, RecordOf({"Vantiro 1.0"}) +
                                 Header("Ana \"Bia\", C\xE9u", "7,5 anos", "E02", "duas.txt") +
                                 Trial(1, true, 2, 4, 5) + Trial(2, true, 20, 3, 3) + End());
  ASSERT_EQ(f.Run({"report", record, "--csv", f.csv}), 0) << f.err;
  EXPECT_FALSE(std::filesystem::exists(f.html));
  const std::string table = ReadWholeFile(f.csv);
  const std::string header =
      "arquivo,sessao,participante,idade,idade_anos,experimentador,data,hora,data_iso,hora_iso,"
      "protocolo,condicao,tentativas,tentativas_livres,tentativas_forcadas,escolhas_ajustavel,"
      "fracao_ajustavel,af1,af2,indiferenca_s,indiferenca_min_s,indiferenca_max_s,"
      "tentativas_na_media,estabilizou,k,k_min,k_max,k_situacao,acertos,pontos_a,pontos_b,"
      "mediana_tempo_escolha_ms,mediana_tempo_resposta_ms\r\n";
  ASSERT_EQ(table.rfind(header, 0), 0u) << table;
  EXPECT_EQ(table.substr(header.size()),
            record + ",1,\"Ana \"\"Bia\"\", Céu\",\"7,5 anos\",7.5,E02,14/03/2011,10:05:31,"
                     "2011-03-14,10:05:31,duas.txt,1,2,1,1,0,0,2,20,10,9.5,10.5,1,nao,0.01,0.0066,"
                     "0.023,nao_estabilizou,2,2,0,,\r\n");
  // k = 1/70 makes 10 s worth as much as 2 or 20 s: 1/(1 + 10/70) = 7/8 = ½/(1 + 2/70) + ½/(1 + 20/70);
  // the interval from 9.5 to 10.5 s gives k from 1/151 to 1/43.
}

TEST(ReportCommand, WithoutItsProtocolTheRecordIsReportedWithoutTheTitration) {
  Treportfolder f;
  const std::string record = (f.folder / "registro" / "p03.txt").string();
  WriteFileReplacing(record, RecordOf({"Vantiro 1.0"}) + Header("P03", "9", "E02", "outro.txt") +
                                 Trial(1, true, 2, 4, 5) + End());
  EXPECT_EQ(f.Run({"report", record, "-o", f.html}), 1);
  EXPECT_EQ(f.err, record +
                       ": aviso: o protocolo \"outro.txt\" não foi encontrado ao lado do registro "
                       "nem em ../protocolos/: sem ele, a titulação não foi refeita (use "
                       "--protocol)\n");
  const std::string page = ReadWholeFile(f.html);
  EXPECT_NE(page.find("Sem o protocolo, a titulação não foi refeita"), std::string::npos);
  EXPECT_NE(page.find("<li>o protocolo &quot;outro.txt&quot; não foi encontrado"), std::string::npos);
  EXPECT_EQ(page.find("<svg"), std::string::npos);
  EXPECT_NE(page.find("<tr><th>Livres</th><td>—</td></tr>"), std::string::npos);
}

// Without --protocol, the protocol found by the record's first session serves every session; a
// later session that started on another protocol is pointed out.
TEST(ReportCommand, ASessionOnAnotherProtocolThanTheOneFoundIsPointedOut) {
  Treportfolder f;
  const std::string record = (f.folder / "registro" / "p05.txt").string();
  WriteFileReplacing(record, RecordOf({"Vantiro 1.0"}) + Header("P05", "9", "E02", "duas.txt") +
                                 Trial(1, true, 2, 4, 5) + Header("P05", "9", "E02", "outro.txt") +
                                 Trial(1, true, 2, 4, 5) + End());
  EXPECT_EQ(f.Run({"report", record, "-o", f.html}), 1);
  EXPECT_NE(f.err.find(": aviso: a sessão 2 usou o protocolo \"outro.txt\", não \"duas.txt\""),
            std::string::npos)
      << f.err;
}

// The protocol a record names is looked for by its file name only: a name that climbs out of the
// folders (as a record from elsewhere may hold) reads no file outside them.
TEST(ReportCommand, TheProtocolARecordNamesIsLookedForByItsFileNameOnly) {
  Treportfolder f;
  WriteFileReplacing((f.folder / "segredo.txt").string(), "linha particular\r\n");
  const std::string record = (f.folder / "registro" / "p04.txt").string();
  WriteFileReplacing(record, RecordOf({"Vantiro 1.0"}) +
                                 Header("P04", "9", "E02", "../segredo.txt") +
                                 Trial(1, true, 2, 4, 5) + End());
  EXPECT_EQ(f.Run({"report", record, "-o", f.html}), 1);
  EXPECT_NE(f.err.find("o protocolo \"../segredo.txt\" não foi encontrado"), std::string::npos)
      << f.err;
  EXPECT_EQ(ReadWholeFile(f.html).find("particular"), std::string::npos);
}

TEST(ReportCommand, FilesThatCannotBeReadAndOutputsThatAreRefused) {
  Treportfolder f;
  const std::string good = f.Simulate("ana.txt", "Ana", 0.2);
  const std::string bad = (f.folder / "registro" / "lixo.txt").string();
  WriteFileReplacing(bad, "isto não é um registro\r\n");
  // A file that is no record is named; the others are still reported.
  EXPECT_EQ(f.Run({"report", bad, good, "-o", f.html}), 1);
  EXPECT_EQ(f.err.rfind("vantiro: " + bad + ": ", 0), 0u) << f.err;
  EXPECT_NE(ReadWholeFile(f.html).find("<h2>Sessão de Ana, "), std::string::npos);
  // Nothing readable: nothing written.
  const std::string none = (f.folder / "nada.html").string();
  EXPECT_EQ(f.Run({"report", bad, "-o", none}), 1);
  EXPECT_NE(f.err.find("vantiro: nenhuma sessão pôde ser lida; nada foi gravado"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(none));
  // Never written over a record, its timing file or the protocol.
  for (const std::string& input :
       {good, (f.folder / "registro" / "ana.tempos.csv").string(), f.protocol}) {
    const std::string before = ReadWholeFile(input);
    EXPECT_EQ(f.Run({"report", good, "--protocol", f.protocol, "--csv", input}), 2) << input;
    EXPECT_NE(f.err.find("nada foi gravado"), std::string::npos) << f.err;
    EXPECT_EQ(ReadWholeFile(input), before);
  }
}

}  // namespace
}  // namespace vantiro::cli
