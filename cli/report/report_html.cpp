/*
 * Builds the whole report page as one string of HTML, with its style sheet and SVG charts inside
 * it. ReportHtml sets the order: counts and note, group or participant part, summary, one section
 * per session, then the method. The section functions append to the same string, so the order of
 * calls is the order on the page, while the small helpers return fragments. Texts from records and
 * messages are escaped as they become fragments, and Cell inserts what it gets unchanged. A figure
 * that is not known shows as a dash.
 */
#include "report/report_html.h"

#include <algorithm>
#include <set>

#include "analysis/indifference.h"
#include "chart/svg_writer.h"
#include "text/shown_text.h"
#include "plot/session_drawing.h"
#include "report/figure_text.h"
#include "report/group_charts.h"
#include "report/methods_text.h"
#include "report/participant_pool.h"
#include "report/session_order.h"
#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

// The charts' size in the page's pixels: the width of an A4 page's text.
constexpr double kChartWidth = 720.0;
constexpr double kChartHeight = 360.0;
// The extra 160 pixels make room for the choice times drawn below the titration.
constexpr double kChartWithTimesHeight = 520.0;

// Sent to the browser as it stands, its CSS comments included. The print rules set widths by
// column position: the 12 of table.resumo and the 9 of table.participantes each add up to 100%, so
// a column added to or removed from Summary or ParticipantTable needs new widths here. The class
// names must match those the section functions write.
constexpr std::string_view kStyle = R"(
body { font-family: 'Liberation Sans', Arial, Helvetica, sans-serif; font-size: 10.5pt;
  color: #000; margin: 1.5em auto; max-width: 190mm; }
h1 { font-size: 17pt; margin: 0 0 0.3em; }
h2 { font-size: 14pt; margin: 0 0 0.4em; }
h3 { font-size: 11.5pt; margin: 1em 0 0.3em; }
p { margin: 0.3em 0; }
table { border-collapse: collapse; margin: 0.4em 0 0.8em; }
th, td { border: 1px solid #999; padding: 0.2em 0.45em; text-align: left; vertical-align: top; }
th { background: #eee; }
td.n, td.data { text-align: right; white-space: nowrap; }
table.cabecalho { width: 100%; }
table.condicoes tbody th { white-space: nowrap; }
table.resumo { font-size: 8.5pt; width: 100%; }
table.resumo td, table.resumo th { padding: 0.15em 0.3em; }
.nota { font-size: 9pt; color: #333; }
.aviso { color: #8a2a00; }
figure { margin: 0.6em 0; break-inside: avoid; page-break-inside: avoid; }
figure svg { width: 100%; height: auto; display: block; }
figcaption { font-size: 9pt; color: #333; }
section.sessao { margin-top: 2em; }
table.participantes { font-size: 8.5pt; width: 100%; }
table.participantes td, table.participantes th { padding: 0.15em 0.3em; }
dl.termos dt { font-weight: bold; margin-top: 0.3em; }
dl.termos dd { margin: 0 0 0 1.5em; }
section.metodo { margin-top: 2em; }
p.metodo { text-align: justify; }
tr { break-inside: avoid; page-break-inside: avoid; }
@page { size: A4; margin: 14mm 12mm; }
@media print {
  /* A collapsed border lies half outside its table: the pixel of padding keeps the tables' outer
     borders inside the printed area. */
  body { margin: 0; padding: 0 1px; max-width: none; font-size: 9.5pt; }
  section.sessao { margin-top: 0; break-before: page; page-break-before: always; }
  section.sessao:first-of-type.sozinha { break-before: auto; page-break-before: auto; }
  thead { display: table-header-group; }
  /* Every table fits the page's width: its columns are set by the page, not by its texts, and a
     word wider than its column (a file's path) breaks. */
  table { width: 100%; table-layout: fixed; }
  th, td { padding: 0.15em 0.3em; overflow-wrap: break-word; box-sizing: border-box; }
  td.n, td.data { white-space: normal; }
  table.cabecalho th { width: 15%; }
  table.condicoes thead th:first-child { width: 23%; }
  table.resumo { font-size: 7pt; }
  table.resumo td, table.resumo th { padding: 0.1em 0.2em; }
  table.resumo th:nth-child(1) { width: 10%; }
  table.resumo th:nth-child(2) { width: 5%; }
  table.resumo th:nth-child(3) { width: 8%; }
  table.resumo th:nth-child(4) { width: 7%; }
  table.resumo th:nth-child(5) { width: 8%; }
  table.resumo th:nth-child(6) { width: 9.5%; }
  table.resumo th:nth-child(7) { width: 8.5%; }
  table.resumo th:nth-child(8) { width: 8%; }
  table.resumo th:nth-child(9) { width: 9.5%; }
  table.resumo th:nth-child(10) { width: 9%; }
  table.resumo th:nth-child(11) { width: 8.5%; }
  table.resumo th:nth-child(12) { width: 9%; }
  section.grupo ~ section.resumo { break-before: page; page-break-before: always; }
  table.participantes { font-size: 7.5pt; }
  table.participantes td, table.participantes th { padding: 0.1em 0.2em; }
  table.participantes th:nth-child(1) { width: 12%; }
  table.participantes th:nth-child(2) { width: 7%; }
  table.participantes th:nth-child(3) { width: 10%; }
  table.participantes th:nth-child(4) { width: 9%; }
  table.participantes th:nth-child(5) { width: 7%; }
  table.participantes th:nth-child(6) { width: 17%; }
  table.participantes th:nth-child(7) { width: 13%; }
  table.participantes th:nth-child(8) { width: 10%; }
  table.participantes th:nth-child(9) { width: 15%; }
  section.metodo { margin-top: 0; break-before: page; page-break-before: always; }
  h2, h3 { break-after: avoid; page-break-after: avoid; }
  dl.termos { font-size: 8.5pt; }
  dl.termos dt, dl.termos dd { break-inside: avoid; page-break-inside: avoid; }
}
)";

// Control characters are replaced first, so that whatever stands in for them is also escaped for
// XML. The input must be UTF-8; texts in Windows-1252 go through FromRecord.
std::string Escaped(std::string_view utf8) { return XmlEscaped(EscapeControls(utf8)); }

// A text of the record (Windows-1252) as the page shows it.
std::string FromRecord(const std::string& bytes) { return Escaped(Cp1252ToUtf8(bytes)); }

// Takes finished HTML and does not escape it, which lets a caller pass a link. Plain text must be
// escaped by the caller. The number flag picks the class that aligns the cell to the right.
std::string Cell(const std::string& html, bool number = false) {
  return (number ? "<td class=\"n\">" : "<td>") + html + "</td>";
}

std::string Seconds(const std::optional<double>& value, int decimals) {
  return value ? Decimal(*value, decimals) + " s" : "—";
}

// A time the analysis gives in microseconds, in seconds.
std::string SecondsOfUs(const std::optional<double>& us) {
  // Divides only when there is a value, so an unknown time stays a dash: 1234567 µs becomes
  // 1.234567 s and is shown with two decimals.
  return Seconds(us ? std::optional<double>(*us / 1e6) : std::nullopt, 2);
}

// A condition with nothing to count shows a dash, which also avoids dividing by zero. Starting
// from 100.0 makes the division one of doubles: 7 of 12 gives 58.33, shown as "58% (7 de 12)".
std::string Share(std::int32_t part, std::int32_t whole) {
  if (whole == 0) return "—";
  return Decimal(100.0 * part / whole, 0) + "% (" + std::to_string(part) + " de " +
         std::to_string(whole) + ")";
}

std::string Optional(const std::optional<std::int32_t>& value) {
  return value ? std::to_string(*value) : "—";
}

// One pair for the condition reads "2 e 8 s". Without a pair, the lowest and highest waits are
// given as a range, and fixedHigh is read on the strength of fixedLow being set. With neither, a
// dash.
std::string FixedDelays(const Tconditionanalysis& c) {
  if (c.af1 && c.af2) return std::to_string(*c.af1) + " e " + std::to_string(*c.af2) + " s";
  if (c.fixedLow) {
    return "de " + std::to_string(*c.fixedLow) + " a " + std::to_string(*c.fixedHigh) + " s";
  }
  return "—";
}

// Tells two absences apart: a dash when the condition has no indifference analysis, and "sem
// tentativas livres" when it has one without a point. Past those checks, low, high and spread are
// read unchecked, so they must come with the point.
std::string IndifferenceText(const Tconditionanalysis& c) {
  if (!c.indifference) return "—";
  const Tindifference& point = *c.indifference;
  if (!point.point) return "sem tentativas livres";
  std::string text = Decimal(*point.point, 1) + " s (intervalo: de " + Decimal(*point.low, 1) +
                     " a " + Decimal(*point.high, 1) + " s), " + SettlingText(point);
  // The bracket opened here is closed at the return, after the optional part on the earlier
  // trials. Text added in between lands inside it.
  text += " (média de " + std::to_string(point.averaged) +
          (point.averaged == 1 ? " tentativa livre" : " tentativas livres") +
          ", desvio padrão " + Decimal(*point.spread, 1) + " s";
  // The earlier mean is shown only where it exists, beside the number of trials the window needs,
  // so a reader can check the comparison behind the verdict.
  if (point.earlier) {
    text += "; as " + std::to_string(point.needed) + " anteriores: " + Decimal(*point.earlier, 1) +
            " s";
  }
  return text + ")";
}

// The result is already escaped HTML; escaping it again would show the entities themselves.
std::string SessionTitle(const Treportedsession& s) {
  return "Sessão de " + FromRecord(s.analysis.header.participant) + ", " +
         FromRecord(s.analysis.header.date);
}

// Joins a row of the summary to its session section: the link and the id both come from here, and
// both callers must index the same vector. Index 0 gives "sessao-1".
std::string Anchor(std::size_t index) { return "sessao-" + std::to_string(index + 1); }

// Writes one row per session and condition, repeating the participant on each. A session without
// conditions adds no row, though it still has its own section further down.
void Summary(std::string& html, const std::vector<Treportedsession>& sessions) {
  html += "<section class=\"resumo\">\n<h2>Resumo</h2>\n<table class=\"resumo\">\n<thead><tr>"
          "<th>Participante</th><th>Idade</th><th>Data</th><th>Condição</th>"
          "<th>Tentativas livres</th><th>AJUSTÁVEL nas livres</th><th>Ponto de indiferença</th>"
          "<th>Estabilizou</th><th>k (por segundo)</th><th>Acertos</th>"
          "<th>Tempo de escolha (mediana)</th><th>Tempo de resposta (mediana)</th>"
          "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const Tsessionanalysis& a = sessions[i].analysis;
    for (const Tconditionanalysis& c : a.conditions) {
      html += "<tr>";
      html += Cell("<a href=\"#" + Anchor(i) + "\">" + FromRecord(a.header.participant) + "</a>");
      html += Cell(FromRecord(a.header.age));
      html += "<td class=\"data\">" + FromRecord(a.header.date) + "</td>";
      html += Cell(std::to_string(c.index), true);
      html += Cell(Optional(c.freeTrials), true);
      // freeTrials is the test for both figures, so freeAdjustable must be set whenever it is. A
      // known count of zero also ends as a dash, through Share.
      html += Cell(c.freeTrials ? Share(*c.freeAdjustable, *c.freeTrials) : "—", true);
      html += Cell(c.indifference ? Seconds(c.indifference->point, 1) : "—", true);
      // The verdict on settling needs a point. Without this test, a condition with no free trials
      // would show a verdict beside an empty point.
      html += Cell(c.indifference && c.indifference->point
                       ? Escaped(SettlingText(*c.indifference))
                       : "—");
      html += Cell(Escaped(RateBrief(c)));
      html += Cell(Share(c.right, c.trials), true);
      html += Cell(SecondsOfUs(c.medianChoiceUs), true);
      html += Cell(SecondsOfUs(c.medianTaskUs), true);
      html += "</tr>\n";
    }
  }
  html += "</tbody>\n</table>\n</section>\n";
}

void HeaderTable(std::string& html, const Treportedsession& s) {
  const Tsessionheader& h = s.analysis.header;
  // The order decides: a recorded end wins over a stop, and the general sentence is left for
  // sessions with neither. Only the stop's text is escaped, as the other two are fixed words of
  // the page.
  std::string end = s.analysis.ended ? "fim da sessão registrado"
                    : s.stop         ? XmlEscaped("a sessão " + StopText(*s.stop))
                                     : "a sessão não chegou ao fim";
  if (s.analysis.cutShortTrials > 0) {
    end += "; " + std::to_string(s.analysis.cutShortTrials) +
           (s.analysis.cutShortTrials == 1 ? " tentativa interrompida" : " tentativas interrompidas");
  }
  // The record's name is taken as UTF-8, unlike the header's texts, which are converted from
  // Windows-1252. The position, such as "sessão 2 de 3", appears only when the record holds more
  // than one session.
  const std::string record =
      Escaped(s.record) + (s.sessionsInRecord > 1 ? ", sessão " + std::to_string(s.analysis.index) +
                                                        " de " + std::to_string(s.sessionsInRecord)
                                                  : std::string());
  // Two pairs of name and value a row.
  const std::pair<const char*, std::string> pairs[] = {
      {"Participante", FromRecord(h.participant)},
      {"Data", FromRecord(h.date) + ", " + FromRecord(h.time)},
      {"Idade", FromRecord(h.age)},
      {"Protocolo", FromRecord(h.protocol)},
      {"Experimentador", FromRecord(h.experimenter)},
      {"Registro", record},
      {"Situação", end},
      {"Instruções", FromRecord(h.instructions)}};
  html += "<table class=\"cabecalho\">\n";
  // Takes the pairs two at a time, so the 8 entries make 4 rows. The inner loop reads the second
  // of each two without a check, so the list must keep an even length.
  for (std::size_t i = 0; i < std::size(pairs); i += 2) {
    html += "<tr>";
    for (std::size_t k = i; k < i + 2; ++k) {
      html += "<th>";
      html += pairs[k].first;
      html += "</th><td>" + pairs[k].second + "</td>";
    }
    html += "</tr>\n";
  }
  html += "</table>\n";
}

// Lays the conditions out as columns and the figures as rows, the reverse of the summary, so the
// long texts on the point and on k have room to wrap.
void ConditionTable(std::string& html, const Treportedsession& s) {
  const std::vector<Tconditionanalysis>& conditions = s.analysis.conditions;
  html += "<table class=\"condicoes\">\n<thead><tr><th></th>";
  for (const Tconditionanalysis& c : conditions) {
    html += "<th>Condição " + std::to_string(c.index) + "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  // Writes one row by calling value once per condition. What value returns goes into the cell as
  // HTML, so a lambda that returns plain text has to escape it, as the one for k does.
  const auto row = [&](const char* name, auto value) {
    html += "<tr><th>";
    html += name;
    html += "</th>";
    for (const Tconditionanalysis& c : conditions) html += Cell(value(c));
    html += "</tr>\n";
  };
  row("Tentativas", [](const Tconditionanalysis& c) {
    return std::to_string(c.trials) + " (" + std::to_string(c.firstTrial) + " a " +
           std::to_string(c.lastTrial) + ")";
  });
  row("Livres", [](const Tconditionanalysis& c) { return Optional(c.freeTrials); });
  row("Forçadas", [](const Tconditionanalysis& c) { return Optional(c.forcedTrials); });
  row("AJUSTÁVEL nas livres", [](const Tconditionanalysis& c) {
    return c.freeTrials ? Share(*c.freeAdjustable, *c.freeTrials) : std::string("—");
  });
  row("Atrasos do FIXO", [](const Tconditionanalysis& c) { return FixedDelays(c); });
  row("Ponto de indiferença", [](const Tconditionanalysis& c) { return IndifferenceText(c); });
  row("k", [](const Tconditionanalysis& c) { return Escaped(RateSummary(c)); });
  row("Acertos", [](const Tconditionanalysis& c) { return Share(c.right, c.trials); });
  row("Pontos", [](const Tconditionanalysis& c) {
    return "elo A: " + std::to_string(c.pointsA) + ", elo B: " + std::to_string(c.pointsB);
  });
  // Without times both rows are left out. The summary keeps its two columns in any case and shows
  // dashes, because its rows mix sessions with and without times.
  if (s.withTimes) {
    row("Tempo de escolha (mediana)",
        [](const Tconditionanalysis& c) { return SecondsOfUs(c.medianChoiceUs); });
    row("Tempo de resposta (mediana)",
        [](const Tconditionanalysis& c) { return SecondsOfUs(c.medianTaskUs); });
  }
  html += "</tbody>\n</table>\n";
}

void Session(std::string& html, const Treportedsession& s, std::size_t index, bool alone) {
  html += "<section class=\"sessao";
  // In print each session starts on a new page. This class lifts that rule for a report of one
  // session, whose section is then the first on the page and can follow the heading directly.
  if (alone) html += " sozinha";
  html += "\" id=\"" + Anchor(index) + "\">\n<h2>" + SessionTitle(s) + "</h2>\n";
  HeaderTable(html, s);
  // Only the figures that depend on replaying the titration are missing; the table below still
  // shows trials, right answers and points.
  if (!s.protocol) {
    html += "<p class=\"aviso\">Sem o protocolo, a titulação não foi refeita: as tentativas livres "
            "e forçadas, o ponto de indiferença e k ficam de fora.</p>\n";
  }
  if (!s.analysis.conditions.empty()) {
    html += "<h3>Por condição</h3>\n";
    ConditionTable(html, s);
  } else {
    html += "<p>A sessão não tem nenhuma tentativa completa.</p>\n";
  }
  if (s.plot) {
    // The same test picks the height here and the second half of the caption below, so the text
    // does not mention choice times that are not drawn.
    const double height = s.plot->choiceTimes ? kChartWithTimesHeight : kChartHeight;
    html += "<figure>\n" + SvgOfDrawing(DrawSession(*s.plot, kChartWidth, height), false);
    html += "<figcaption>A titulação: o atraso ajustável em cada tentativa";
    if (s.plot->choiceTimes) html += "; abaixo, o tempo de escolha de cada tentativa";
    html += ".</figcaption>\n</figure>\n";
  }
  if (!s.warnings.empty()) {
    html += "<h3>Avisos</h3>\n<ul class=\"aviso\">\n";
    // Warnings may quote names or texts from the files, so each is escaped.
    for (const std::string& warning : s.warnings) html += "<li>" + Escaped(warning) + "</li>\n";
    html += "</ul>\n";
  }
  html += "</section>\n";
}

std::string PooledPointText(const Tpooledpoint& p) {
  if (!p.point) return "—";
  return Decimal(*p.point, 1) + " s (de " + Decimal(*p.low, 1) + " a " + Decimal(*p.high, 1) +
         " s)";
}

// Works through the cases in order: no point, too few sessions, then the verdict. The verdict
// gives one reason at most, so when the means differ too much a new extreme is not mentioned.
std::string StableText(const Tpooledpoint& p) {
  if (!p.point) return "—";
  if (!p.enough) {
    // Shows how far the count is from the two windows needed: if kPoolSessions were 3, four
    // sessions would read "poucas sessões (4 de 6)".
    return "poucas sessões (" + std::to_string(p.sessions) + " de " +
           std::to_string(2 * kPoolSessions) + ")";
  }
  std::string text = p.stable ? "sim" : "não";
  if (!p.steady) {
    text += ": as médias diferem demais";
  } else if (!p.inRange) {
    text += ": novo maior ou menor ponto nas " + std::to_string(kPoolSessions) + " últimas";
  }
  // Reached only with enough sessions, which is what allows the earlier mean to be read without a
  // check.
  return text + " (as " + std::to_string(kPoolSessions) + " anteriores: " + Decimal(*p.earlier, 1) +
         " s)";
}

// The table per participant, protocol and condition.
void ParticipantTable(std::string& html, const std::vector<Tpooledrow>& rows) {
  html += "<table class=\"participantes\">\n<thead><tr>"
          "<th>Participante</th><th>Idade</th><th>Protocolo</th><th>Condição</th>"
          "<th>Sessões</th><th>Ponto de indiferença</th><th>Estável entre as sessões</th>"
          "<th>Sessões estabilizadas</th><th>k (por segundo)</th>"
          "</tr></thead>\n<tbody>\n";
  for (const Tpooledrow& row : rows) {
    const Tpooledpoint& p = row.pooled;
    html += "<tr>";
    html += Cell(FromRecord(row.participant));
    html += Cell(FromRecord(row.age));
    html += Cell(FromRecord(row.protocol));
    html += Cell(std::to_string(row.condition), true);
    // The note on the average appears when some sessions fall outside the window: 5 sessions with
    // 3 averaged read "5 (média das 3 últimas)", while 2 of 2 read just "2".
    html += Cell(std::to_string(p.sessions) +
                     (p.sessions > p.averaged ? " (média das " + std::to_string(p.averaged) +
                                                    " últimas)"
                                              : std::string()),
                 true);
    html += Cell(PooledPointText(p), true);
    html += Cell(Escaped(StableText(p)));
    // Counted against the sessions averaged, not all of them, because settledInWindow covers the
    // window alone.
    html += Cell(p.point ? std::to_string(row.settledInWindow) + " de " + std::to_string(p.averaged)
                         : "—",
                 true);
    html += Cell(Escaped(RateBrief(p.point.has_value(), row.rate)));
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

// Serves a report on one participant with pooled sessions. It uses the same table as the group
// section but no charts, and ReportHtml writes one of the two sections at most.
void ParticipantSection(std::string& html, const std::vector<Tpooledrow>& rows) {
  html += "<section class=\"participantes\">\n<h2>Por participante</h2>\n";
  html += "<p class=\"nota\">As sessões de cada participante no mesmo protocolo, juntas: por "
          "condição, a média dos pontos de indiferença das últimas " +
          std::to_string(kPoolSessions) + " sessões.</p>\n";
  ParticipantTable(html, rows);
  html += "</section>\n";
}

// The group page: per protocol, the charts of the participants' points and of k by age; then
// the table per participant.
void GroupSection(std::string& html, const std::vector<Tpooledrow>& rows) {
  html += "<section class=\"grupo\">\n<h2>Grupo</h2>\n";
  // Holds pointers into rows, so rows must not change while the groups are in use. Unlike the
  // grouping in the pool, this one joins all participants of a protocol, since they share a chart.
  std::vector<std::vector<const Tpooledrow*>> protocols;
  for (const Tpooledrow& row : rows) {
    const auto same = [&](const std::vector<const Tpooledrow*>& group) {
      return CompareParticipants(group.front()->protocol, row.protocol) == 0;
    };
    const auto found = std::find_if(protocols.begin(), protocols.end(), same);
    if (found == protocols.end()) {
      protocols.push_back({&row});
    } else {
      found->push_back(&row);
    }
  }
  for (const std::vector<const Tpooledrow*>& group : protocols) {
    // A protocol whose sessions were not replayed has no point to draw.
    if (std::none_of(group.begin(), group.end(),
                     [](const Tpooledrow* row) { return row->pooled.point.has_value(); })) {
      // Skips the charts alone; the protocol's rows still appear in the table below.
      continue;
    }
    html += "<figure class=\"pontos\">\n" +
            SvgOfDrawing(DrawGroupPoints(group, kChartWidth, kChartHeight), false);
    html += "<figcaption>Os pontos de indiferença de cada participante por condição, com seus "
            "intervalos, sobre os atrasos do FIXO (af1 a af2).</figcaption>\n</figure>\n";
    // The drawing is absent when no row has both an age and a k, and the figure is then left out
    // with its caption.
    if (const auto byAge = DrawRateByAge(group, kChartWidth, kChartHeight)) {
      html += "<figure class=\"idades\">\n" + SvgOfDrawing(*byAge, false);
      html += "<figcaption>k de cada participante e condição pela idade, com seu "
              "intervalo.</figcaption>\n</figure>\n";
    }
  }
  html += "<h3>Por participante</h3>\n";
  ParticipantTable(html, rows);
  html += "</section>\n";
}

// The method in a paragraph to cite, and the page's terms.
void MethodSection(std::string& html, std::int32_t lastFree, bool pooled, const std::string& madeOn) {
  html += "<section class=\"metodo\">\n<h2>Método</h2>\n<p class=\"metodo\">" +
          Escaped(MethodsParagraph(lastFree, pooled, madeOn)) + "</p>\n<p class=\"nota\">" +
          Escaped(MethodsReference()) + "</p>\n<h3>Termos</h3>\n<dl class=\"termos\">\n";
  // Terms and definitions hold quotation marks and are plain text, so both are escaped here, one
  // after the other.
  for (const Tterm& term : ReportTerms(lastFree)) {
    html += "<dt>" + Escaped(term.term) + "</dt><dd>" + Escaped(term.definition) + "</dd>\n";
  }
  html += "</dl>\n</section>\n";
}

}  // namespace

// Expects the sessions in the report's order, with each participant's together, because pooling
// and counting participants depend on it. lastFree only words the explanations here; it must be
// the window the sessions were analysed with, or the text would contradict the figures.
std::string ReportHtml(const std::vector<Treportedsession>& sessions, std::int32_t lastFree,
                       const std::string& madeOn) {
  std::string html;
  // A rough allowance that saves reallocations as the string grows: 3 sessions reserve 136384
  // bytes. It is no limit, and a longer page is still built correctly.
  html.reserve(16384 + sessions.size() * 40000);
  html += "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<title>Relatório de sessões</title>\n<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n<h1>Relatório de sessões</h1>\n";
  // Counts distinct records by name, since one record can hold several sessions: three sessions of
  // which two share a record read "3 sessões de 2 registros".
  std::set<std::string> named;
  for (const Treportedsession& s : sessions) named.insert(s.record);
  const std::size_t records = named.size();
  html += "<p>" + std::to_string(sessions.size()) + (sessions.size() == 1 ? " sessão" : " sessões") +
          (records == 1 ? " de 1 registro.</p>\n" : " de " + std::to_string(records) + " registros.</p>\n");
  const std::string n = std::to_string(lastFree);
  // Goes into the page without escaping, so a "<" or "&" added to the wording must be written as
  // an entity. The same criteria are worded again in MethodsParagraph and ReportTerms, and a
  // change to one has to be made in all three.
  html += "<p class=\"nota\">Ponto de indiferença: a média do atraso ajustável nas últimas " + n +
          " tentativas de escolha livre da condição, terminando no último passo completo da "
          "titulação (um par de escolhas livres). Desvio padrão: o desses atrasos. Intervalo: o "
          "ponto mais ou menos meio segundo (meio passo da titulação) e um desvio padrão. A "
          "titulação estabilizou quando a condição teve essas " + n + " tentativas livres e as " +
          n + " anteriores, a média das " + n + " últimas difere da média das " + n +
          " anteriores em no máximo 1 s, ou 10% desta quando isso é mais, e nas " + n +
          " últimas houve escolhas das duas alternativas; com menos tentativas livres, não "
          "estabilizou (poucas tentativas livres). k: a taxa de desconto do modelo hiperbólico "
          "V = 1/(1 + k·D) que faz o atraso ajustável D valer o mesmo que o FIXO, cujo atraso é "
          "af1 ou af2 com a mesma chance: 1/(1 + k·D) = ½/(1 + k·af1) + ½/(1 + k·af2). Há k "
          "quando D fica entre a média harmônica e a média de af1 e af2; o intervalo de k é o "
          "que dá o intervalo do ponto (o fim mais baixo dá o k mais alto); \"nenhum k no "
          "ponto\": o próprio ponto fica fora desse trecho, mas parte do seu intervalo não. "
          "\"Sem desconto\": o intervalo do ponto fica todo na média de af1 e af2 ou acima; "
          "\"além de qualquer k\": todo na média harmônica ou abaixo; \"mal determinado\": o "
          "intervalo do ponto alcança a média ou a média harmônica (o de k fica aberto de um "
          "lado) ou o maior k do intervalo passa de três vezes o menor. k é escrito até a casa "
          "decimal que a largura do seu intervalo permite.</p>\n";
  const std::vector<Tpooledrow> rows = PoolSessions(sessions);
  // True when some condition's point rests on more than one session. One participant with two
  // sessions under different protocols gives false, as those are not pooled together. The flag
  // also decides whether the methods paragraph describes pooling.
  const bool pooled = std::any_of(rows.begin(), rows.end(),
                                  [](const Tpooledrow& row) { return row.pooled.sessions > 1; });
  // The three tests depend on each other. Two participants with one session each get the group
  // section and the summary; one participant with two pooled sessions gets the summary and the
  // participant section; a single session gets none of them.
  if (ParticipantCount(sessions) > 1) GroupSection(html, rows);
  if (sessions.size() > 1) Summary(html, sessions);
  if (ParticipantCount(sessions) == 1 && pooled) ParticipantSection(html, rows);
  // The index passed is the one Summary used for its links, so both loops must walk the sessions
  // in the same order.
  for (std::size_t i = 0; i < sessions.size(); ++i) Session(html, sessions[i], i, sessions.size() == 1);
  MethodSection(html, lastFree, pooled, madeOn);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace vantiro::cli
