#pragma once
// The lines vantiro check writes for one file: its findings, then the condition structure as
// information lines, then one summary line.
//
//   <path>:<line>: erro: <text>     (or "aviso"; "<path>: erro: <text>" for no single line)
//   <path>: condição 1: tentativas 1 a 5
//   <path>:<line of encerra>: pausa de 8 s antes da tentativa 6
//   <path>: condição 2: tentativas 6 a 12
//   <path>: 12 blocos (o tobrin executa 12, o lusket conta 12), 2 condições, duração mínima de
//           3 min 20 s: 2 erros, 1 aviso
// (on one line; the length is followed by " até o tobrin parar" or " até a sessão ficar parada"
// when the session does not reach its end).
#include <ostream>
#include <string_view>

#include "checker/protocol_check.h"

namespace vantiro::cli {

// path is shown as given, its control characters escaped.
void WriteCheckReport(std::ostream& out, std::string_view path, const Tcheckreport& report);

}  // namespace vantiro::cli
