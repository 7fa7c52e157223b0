/*
 * Runs one command line. RunVantiro picks the command, answers requests for help and the version,
 * and turns exceptions into a message on err and an exit status. Each command's function parses
 * its words with Targuments, fills in its options and checks its output paths against its inputs
 * before it calls the Run function that does the work. That order matters: a command line that is
 * refused must be refused before any work is done.
 */
#include "command_line/dispatch.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>

#include "check/check_command.h"
#include "command_line/arguments.h"
#include "command_line/help_texts.h"
#include "command_line/output_guard.h"
#include "command_line/result_output.h"
#include "files/system_path.h"
#include "text/shown_text.h"
#include "failure.h"
#include "plot/plot_command.h"
#include "protocol_sheet/protocol_command.h"
#include "protocol_sheet/xlsx_reader.h"
#include "report/report_command.h"
#include "simulate/simulate_command.h"
#include "table/csv.h"
#include "table/table_command.h"
#include "table/xlsx_sheet.h"
#include "records/timing_reader.h"
#include "session_files/session_names.h"
#include "timing_file/timing_log.h"
#include "version.h"

namespace vantiro::cli {
namespace {

constexpr std::string_view kProgram = "vantiro";

// Searches the raw words before Targuments sees them, so help is shown even when the rest of the
// command line would be refused. After "--" the words are operands, and "--help" there is not a
// request.
bool WantsHelp(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word == "--") return false;
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

// The same file however it is spelled (./a.html, a.html).
bool SamePlace(const std::string& a, const std::string& b) {
  std::error_code error;
  // weakly_canonical resolves the part of the path that exists and tidies the rest, so it also
  // works for an output not yet written. If either path cannot be resolved, the spellings are
  // compared instead.
  const std::filesystem::path pa =
      std::filesystem::weakly_canonical(std::filesystem::absolute(SystemPath(a)), error);
  if (error) return a == b;
  const std::filesystem::path pb =
      std::filesystem::weakly_canonical(std::filesystem::absolute(SystemPath(b)), error);
  return error ? a == b : pa == pb;
}

// A command's outputs, by option: each a file of its own, and none of them standard output when
// there are two or more.
void CheckOutputs(std::string_view command,
                  const std::vector<std::pair<std::string, std::optional<std::string>>>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Starting after i takes each pair once: two outputs make one pair, four make six. A pair with
    // an option that was not given is passed over, so a single output may still be "-".
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      const auto& [a, pathA] = outputs[i];
      const auto& [b, pathB] = outputs[j];
      if (!pathA || !pathB) continue;
      // Tested before the standard output rule, so two outputs that are both "-" get the message
      // about different files.
      if (SamePlace(*pathA, *pathB)) {
        throw UsageError(a + " e " + b + " devem ser arquivos diferentes");
      }
      if (pathA == kStandardOutputName || pathB == kStandardOutputName) {
        throw UsageError("com " + a + " e " + b + ", " + std::string(command) +
                         " grava dois arquivos: nenhum deles pode ser \"-\", a saída padrão");
      }
    }
  }
}

// --date-order dmy|mdy.
Tdateorder DateOrder(const Targuments& args) {
  const auto value = args.Value("--date-order");
  // Without the option the order stays unknown; neither order is assumed.
  if (!value) return Tdateorder::kUnknown;
  if (*value == "dmy") return Tdateorder::kDayFirst;
  if (*value == "mdy") return Tdateorder::kMonthFirst;
  throw UsageError("o valor de --date-order deve ser dmy (dia/mês/ano) ou mdy (mês/dia/ano): \"" +
                   *value + "\"");
}

// --xlsx in a build without spreadsheets.
void CheckXlsxBuiltIn(const Targuments& args) {
  if (args.Has("--xlsx") && !kXlsxBuiltIn) {
    throw UsageError(
        "este vantiro foi construído sem a gravação de planilhas xlsx: --xlsx não está "
        "disponível; grave a tabela em CSV com -o");
  }
}

// Refuses an -o that would destroy one of inputs, or an existing record or protocol.
void GuardResult(const Targuments& args, const std::vector<std::string>& inputs) {
  // Looks at -o alone: commands with further outputs must call GuardOutput for each of those
  // themselves.
  if (const auto output = args.Value("-o")) GuardOutput(*output, inputs, args.Has("--force"));
}

int Check(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  // The first set holds the options that take a value, the second the flags; Targuments refuses an
  // option found in neither.
  const Targuments args(words, {{"-o"}, {"--force"}});
  if (args.Operands().empty()) throw UsageError("falta o protocolo a conferir");
  // The operands are the inputs here, so an -o naming one of the protocols to be checked is caught
  // before the output object is made.
  GuardResult(args, args.Operands());
  Tresultoutput result(args.Value("-o"), out);
  const int status = RunCheck(args.Operands(), result.Stream(), err);
  // Reached only when RunCheck returns; an exception leaves the output unfinished.
  result.Finish();
  return status;
}

int Simulate(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  const Targuments args(words, {{"--choose", "--noise", "--accuracy", "--seed", "--reaction",
                                 "--start", "--participant", "--age", "--experimenter",
                                 "--instructions", "-o"},
                                {"--hide-points", "--force"}});
  if (args.Operands().size() != 1) throw UsageError("simulate recebe um protocolo, e só um");
  Tsimulateoptions options;
  options.protocol = args.Operands().front();
  if (auto v = args.Value("--choose")) options.choose = ParseChoiceRule(*v);
  // Noise is laid over the rule already in options, so --choose has to be read first. Without
  // --choose it works on the rule Tsimulateoptions starts with.
  if (auto v = args.Value("--noise")) options.choose = WithNoise(options.choose, *v);
  if (auto v = args.Value("--accuracy")) options.accuracy = ProbabilityOption("--accuracy", *v);
  // Read as a signed number from 0 to INT64_MAX, so the cast to unsigned cannot change it.
  if (auto v = args.Value("--seed")) {
    options.seed = static_cast<std::uint64_t>(IntegerOption("--seed", *v, 0, INT64_MAX));
  }
  if (auto v = args.Value("--reaction")) {
    // In milliseconds: the upper limit is one hour.
    options.reactionMs = IntegerOption("--reaction", *v, 0, 3'600'000);
  }
  if (auto v = args.Value("--start")) options.start = *v;
  if (auto v = args.Value("--participant")) options.participant = *v;
  if (auto v = args.Value("--age")) options.age = *v;
  if (auto v = args.Value("--experimenter")) options.experimenter = *v;
  if (auto v = args.Value("--instructions")) options.instructions = *v;
  options.pointsVisible = !args.Has("--hide-points");
  options.output = args.Value("-o");
  // An absent -o does not equal the name, so it passes this test.
  if (options.output == kStandardOutputName) {
    throw UsageError(
        "simulate grava dois arquivos, o registro e o arquivo de tempos ao lado dele: -o não "
        "pode ser \"-\", a saída padrão");
  }
  GuardResult(args, args.Operands());
  // The timing file's path is derived from the record's and was never typed by the user, so it
  // needs a guard of its own.
  if (options.output) {
    GuardOutput(TimingPathOfRecord(*options.output), args.Operands(), args.Has("--force"));
  }
  return RunSimulate(options, out, err);
}

int Table(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  const Targuments args(words, {{"--protocol", "-o", "--xlsx", "--date-order"}, {"--force"}});
  if (args.Operands().empty()) throw UsageError("falta o registro a tabular");
  CheckXlsxBuiltIn(args);
  Ttableoptions options;
  options.records = args.Operands();
  options.protocol = args.Value("--protocol");
  options.dateOrder = DateOrder(args);
  const auto xlsx = args.Value("--xlsx");
  CheckOutputs("table", {{"-o", args.Value("-o")}, {"--xlsx", xlsx}});
  // The protocol is read as well, so neither output may overwrite it any more than a record.
  std::vector<std::string> inputs = options.records;
  if (options.protocol) inputs.push_back(*options.protocol);
  GuardResult(args, inputs);
  if (xlsx) GuardOutput(*xlsx, inputs, args.Has("--force"));
  // The CSV goes to -o, or to standard output unless the table goes to a spreadsheet alone.
  std::optional<Tresultoutput> csvOutput;
  std::optional<Tresultoutput> xlsxOutput;
  // These two lines leave at least one output in place, which the last branch below relies on.
  // With neither option the CSV goes to out.
  if (args.Has("-o") || !xlsx) csvOutput.emplace(args.Value("-o"), out);
  if (xlsx) xlsxOutput.emplace(xlsx, out);
  std::optional<Tcsvwriter> csv;
  std::optional<XlsxSheet> sheet;
  std::vector<SheetWriter*> sheets;
  // The list holds pointers to the writers inside the optionals. Both are declared before copies
  // and so outlive it, and neither may be emplaced again while copies is in use.
  if (csvOutput) sheets.push_back(&csv.emplace(csvOutput->Stream()));
  if (xlsxOutput) sheets.push_back(&sheet.emplace("tentativas"));
  SheetCopies copies(sheets);
  const int status = RunTable(options, copies, err);
  // Both writers are completed into their streams, after the last row, before either output is
  // finished.
  if (csv) csv->Flush();
  if (sheet) sheet->Save(xlsxOutput->Stream());
  // Two outputs are handed over in a single call; otherwise exactly one exists and is finished
  // alone.
  if (csvOutput && xlsxOutput) {
    FinishTogether({&*csvOutput, &*xlsxOutput});
  } else {
    (csvOutput ? *csvOutput : *xlsxOutput).Finish();
  }
  return status;
}

// Takes no out, since the picture goes to a file: -o is required, and "-" is refused because it
// has neither of the two endings.
int Plot(const std::vector<std::string>& words, std::ostream& err) {
  const Targuments args(
      words, {{"--protocol", "-o", "--session", "--last", "--width", "--height"},
              {"--force", "--choice-times"}});
  if (args.Operands().size() != 1) throw UsageError("plot recebe um registro, e só um");
  Tplotoptions options;
  options.record = args.Operands().front();
  options.protocol = args.Value("--protocol");
  const auto output = args.Value("-o");
  if (!output) throw UsageError("plot precisa de -o SAIDA.png ou -o SAIDA.svg");
  const auto endsWith = [&](std::string_view suffix) {
    // The length is tested first because the subtraction is unsigned: for "a.x" and ".png", 3 - 4
    // would wrap to a huge position. The comparison is case-sensitive, so ".PNG" does not pass.
    return output->size() >= suffix.size() &&
           output->compare(output->size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (!endsWith(".png") && !endsWith(".svg")) {
    throw UsageError("a saída de plot deve terminar em .png ou .svg: \"" + *output + "\"");
  }
  options.output = *output;
  if (auto v = args.Value("--session")) {
    // The upper limit is what makes the cast to 32 bits lossless; the casts below rest on their
    // limits in the same way.
    options.session = static_cast<std::int32_t>(IntegerOption("--session", *v, 1, INT32_MAX));
  }
  if (auto v = args.Value("--last")) {
    options.lastFree = static_cast<std::int32_t>(IntegerOption("--last", *v, 1, INT32_MAX));
  }
  if (auto v = args.Value("--width")) {
    options.width = static_cast<std::int32_t>(IntegerOption("--width", *v, 200, 10000));
  }
  if (auto v = args.Value("--height")) {
    options.height = static_cast<std::int32_t>(IntegerOption("--height", *v, 150, 10000));
  }
  options.choiceTimes = args.Has("--choice-times");
  std::vector<std::string> inputs = {options.record};
  if (options.protocol) inputs.push_back(*options.protocol);
  GuardResult(args, inputs);
  return RunPlot(options, err);
}

int Protocol(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  const Targuments args(words, {{"-o"}, {"--force"}});
  if (args.Operands().size() != 1) {
    throw UsageError("protocol recebe uma tabela ou um protocolo, e só um");
  }
  Tprotocoloptions options;
  options.input = args.Operands().front();
  options.output = args.Value("-o");
  // The input's name alone sets the direction: a table becomes a protocol, and anything else is
  // taken as a protocol to be made into a table.
  const bool toTable = !IsTableName(options.input);
  // Writing and reading spreadsheets are separate build features. Making a table needs the first
  // when the output is xlsx; reading one needs the second when the input is xlsx.
  if ((toTable && options.output && IsXlsxName(*options.output) && !kXlsxBuiltIn) ||
      (!toTable && IsXlsxName(options.input) && !kXlsxReadBuiltIn)) {
    throw UsageError(
        "este vantiro foi construído sem planilhas xlsx: use uma tabela em CSV");
  }
  if (!toTable && options.output && IsTableName(*options.output)) {
    throw UsageError("de uma tabela, protocol faz um protocolo: -o não pode ser outra tabela (\"" +
                     *options.output + "\")");
  }
  GuardResult(args, args.Operands());
  return RunProtocol(options, out, err);
}

int Report(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  const Targuments args(words, {{"--protocol", "-o", "--csv", "--xlsx", "--pooled-csv", "--last",
                                  "--date-order"},
                                 {"--force"}});
  if (args.Operands().empty()) throw UsageError("falta o registro do relatório");
  CheckXlsxBuiltIn(args);
  Treportoptions options;
  options.records = args.Operands();
  options.protocol = args.Value("--protocol");
  options.html = args.Value("-o");
  options.csv = args.Value("--csv");
  options.xlsx = args.Value("--xlsx");
  options.pooledCsv = args.Value("--pooled-csv");
  options.dateOrder = DateOrder(args);
  // Unlike table, report has no standard output to fall back on when no output option is given, so
  // at least one of the four is required.
  if (!options.html && !options.csv && !options.xlsx && !options.pooledCsv) {
    throw UsageError(
        "report precisa de -o RELATORIO.html, de --csv RESUMO.csv, de --xlsx RESUMO.xlsx, de "
        "--pooled-csv PARTICIPANTES.csv ou de mais de um deles");
  }
  CheckOutputs("report", {{"-o", options.html},
                          {"--csv", options.csv},
                          {"--xlsx", options.xlsx},
                          {"--pooled-csv", options.pooledCsv}});
  if (auto v = args.Value("--last")) {
    options.lastFree = static_cast<std::int32_t>(IntegerOption("--last", *v, 1, 1000));
  }
  // Guards need the record paths themselves, so the operands go through ReportRecords first;
  // options.records keeps them as typed for RunReport.
  std::vector<std::string> inputs = ReportRecords(options.records);
  // Loops over a copy, because push_back may move the storage of inputs and would also feed the
  // new paths back into the loop. Two records give four entries: both records, then the timing
  // path beside each.
  for (const std::string& record : std::vector<std::string>(inputs)) {
    inputs.push_back(TimingPathBeside(record));
  }
  if (options.protocol) inputs.push_back(*options.protocol);
  // Each of the four outputs is guarded against the whole list, timing files and protocol
  // included.
  for (const auto& output : {options.html, options.csv, options.xlsx, options.pooledCsv}) {
    if (output) GuardOutput(*output, inputs, args.Has("--force"));
  }
  return RunReport(options, out, err);
}

}  // namespace

int RunVantiro(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  try {
    // An empty command line is a usage error, so the overview goes to err; help that was asked for
    // goes to out with kExitOk.
    if (words.empty()) {
      err << OverviewHelp();
      return kExitUsage;
    }
    const std::string& command = words.front();
    if (command == "--help" || command == "-h" || command == "help") {
      // A second word picks the command: "help table" and "--help table" both show the help for
      // table.
      out << (words.size() > 1 ? CommandHelp(words[1]) : OverviewHelp());
      return kExitOk;
    }
    if (command == "--version") {
      out << kProgram << ' ' << kVersion << '\n';
      return kExitOk;
    }
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    const bool known = std::find(std::begin(kCommands), std::end(kCommands), command) !=
                       std::end(kCommands);
    // Comes before the help test, so that an unknown name followed by "--help" is refused and
    // never reaches CommandHelp.
    if (!known) throw UsageError("comando desconhecido: \"" + command + "\"");
    if (WantsHelp(rest)) {
      out << CommandHelp(command);
      return kExitOk;
    }
    if (command == "check") return Check(rest, out, err);
    if (command == "simulate") return Simulate(rest, out, err);
    if (command == "table") return Table(rest, out, err);
    if (command == "report") return Report(rest, out, err);
    if (command == "protocol") return Protocol(rest, out, err);
    // Reached by any known command not named above, so a command added to kCommands needs its own
    // line before this one or it would run as plot.
    return Plot(rest, err);
  } catch (const OutputRefused& e) {
    // The same status as a usage error, but without the hint about help. The handler for
    // std::exception must stay last: UsageError derives from it and would otherwise be caught
    // there.
    err << kProgram << ": " << e.what() << "\n";
    return kExitUsage;
  } catch (const UsageError& e) {
    err << kProgram << ": " << e.what() << "\n"
        << "Use \"vantiro --help\" para ver os comandos e \"vantiro COMANDO --help\" para as "
           "opções de cada um.\n";
    return kExitUsage;
  } catch (const Failure& e) {
    // A failure during the work, not in the command line, gives kExitFindings, and its text goes
    // through ShownMessage before it is printed.
    err << kProgram << ": " << ShownMessage(e.Message()) << "\n";
    return kExitFindings;
  } catch (const std::exception& e) {
    err << kProgram << ": erro: " << ShownMessage(e.what()) << "\n";
    return kExitFindings;
  }
}

}  // namespace vantiro::cli
