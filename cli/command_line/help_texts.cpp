/*
 * Holds the Portuguese help as string constants fixed at compile time and hands out views of them.
 * Two accessors are the way in: one returns the overview, the other compares a command's name with
 * the names it knows and falls back to the overview. Nothing is allocated or changed, so a view
 * stays valid for the whole run and calls may come in any order. The manual page is built from the
 * same strings, so an edit to the wording here changes both outputs.
 */
#include "command_line/help_texts.h"

namespace vantiro::cli {
namespace {

// The manual page takes its name line from this text: the first line that is neither empty nor
// begins with "Uso:", here the one starting "Confere". A new line placed above it would become the
// tool's description there. The compiler joins the pieces into one string, so each needs its own
// "\n", or two lines run together.
constexpr std::string_view kOverview =
    "Uso: vantiro COMANDO [OPÇÕES] ARQUIVO...\n"
    "\n"
    "Confere protocolos, simula sessões e analisa registros do tobrin.\n"
    "\n"
    "Comandos:\n"
    "  check PROTOCOLO...           aponta, com o número da linha, onde o tobrin\n"
    "                               pararia ou faria o que talvez não se espera\n"
    "  simulate PROTOCOLO           roda uma sessão com um participante simulado\n"
    "  table REGISTRO...            junta as tentativas dos registros numa tabela CSV\n"
    "  plot REGISTRO --protocol P -o SAIDA.png|SAIDA.svg\n"
    "                               desenha o atraso ajustável ao longo da sessão\n"
    "\n"
    "vantiro COMANDO --help mostra as opções de cada comando; vantiro --version, a\n"
    "versão.\n"
    "\n"
    "Saída: 0 quando tudo está certo; 1 quando há achados, avisos ou um arquivo que\n"
    "não pôde ser lido; 2 quando a linha de comando está errada. Mensagens vão para a\n"
    "saída de erros; resultados para a saída padrão ou para o arquivo de -o.\n"
    "\n"
    "-o nunca grava sobre um arquivo de entrada do próprio comando (nem por outro\n"
    "nome, ligação ou atalho), nem, sem --force, sobre um registro de sessão ou um\n"
    "protocolo que já existe: o comando para com a saída 2 e nada é gravado.\n";

// The limits as worded: a delay of 0 is reported and 1 is not; 3600 is not and 3601 is. The
// minimum duration takes the smallest delay offered in each trial: with af1 = 5, af2 = 20 and
// ajubase = 8, a trial offering both counts 5 s, one offering only the AJUSTÁVEL counts 8 s, and a
// delay of 0 still counts 1 s.
constexpr std::string_view kCheck =
    "Uso: vantiro check PROTOCOLO... [-o ARQUIVO]\n"
    "\n"
    "Lê cada protocolo como o tobrin o lê e aponta, um achado por linha\n"
    "(ARQUIVO:LINHA: erro|aviso: ...), as linhas contadas a partir de 1:\n"
    "  - valores de atraso que não são números inteiros, com a mensagem que o tobrin\n"
    "    mostraria;\n"
    "  - o último bloco incompleto, e se o tobrin o lê;\n"
    "  - blocos que não oferecem nenhuma alternativa (a sessão esperaria para sempre);\n"
    "  - marcas que não são \"sim\" nem \"nao\";\n"
    "  - encerra ou resetat no bloco 1 (sem efeito);\n"
    "  - atrasos de 0 ou menos, e atrasos de mais de uma hora (3600 s);\n"
    "  - a diferença entre os blocos que o tobrin executa e os que o lusket conta;\n"
    "  - cabeçalhos fora do lugar (uma linha a mais ou a menos desloca os blocos);\n"
    "  - arquivos que não são protocolos (um registro de sessão, bytes binários).\n"
    "Depois mostra as condições (tentativas e pausas) e um resumo por arquivo, com a\n"
    "duração mínima da sessão (até o fim, ou até onde o tobrin para): cada espera no\n"
    "seu mínimo, isto é, em cada tentativa a menor das alternativas oferecidas (o FIXO\n"
    "com o menor de af1 e af2, o AJUSTÁVEL com ajubase, como se não houvesse ajuste;\n"
    "no mínimo 1 s), mais os 3 s da página em branco após uma resposta errada; cada\n"
    "pausa de condição; os cliques, instantâneos.\n"
    "\n"
    "Opções:\n"
    "  -o ARQUIVO            grava o relatório no arquivo em vez da saída padrão\n"
    "  --force               com -o, substitui um registro de sessão, um arquivo de\n"
    "                        tempos ou um protocolo\n"
    "\n"
    "Saída: 0 sem achados; 1 com achados ou com um arquivo que não pôde ser lido.\n";

// The discount rule by its printed formula: with K = 0.1, af1 = 10 and af2 = 30, the FIXO is worth
// the mean of 0.5 and 0.25, that is 0.375; an AJUSTÁVEL delay of 20 is worth 0.333, so the FIXO is
// chosen. The timing file's name follows from -o: s1.txt gives s1.tempos.csv, and s1.dat gives
// s1.dat.tempos.csv. The defaults are plain text here, so a changed default must be edited here
// too.
constexpr std::string_view kSimulate =
    "Uso: vantiro simulate PROTOCOLO [OPÇÕES]\n"
    "\n"
    "Roda uma sessão inteira do protocolo no núcleo do tobrin, num relógio virtual,\n"
    "com um participante simulado. Mostra a duração da sessão e, após cada\n"
    "tentativa, o atraso ajustável; com -o grava o registro da sessão como o tobrin\n"
    "e, ao lado dele, o arquivo de tempos no relógio virtual.\n"
    "\n"
    "Opções:\n"
    "  --choose REGRA        como o participante escolhe quando as duas alternativas\n"
    "                        são oferecidas (padrão: alternate):\n"
    "                          fixed       sempre o FIXO\n"
    "                          adjustable  sempre o AJUSTÁVEL\n"
    "                          alternate   alterna, começando pelo FIXO\n"
    "                          random:P    o AJUSTÁVEL com probabilidade P (0 a 1)\n"
    "                          discount:K  desconto hiperbólico: vale 1/(1+K·d); o FIXO\n"
    "                                      vale a média dos valores de af1 e af2, o\n"
    "                                      AJUSTÁVEL o do seu atraso; no empate, o FIXO\n"
    "  --accuracy P          probabilidade de acertar a soma (padrão: 1)\n"
    "  --seed N              semente do sorteio (padrão: 1); a mesma semente repete a\n"
    "                        mesma sessão\n"
    "  --reaction MS         tempo de cada clique do participante em ms (padrão: 1000)\n"
    "  --start DATA_HORA     início da sessão no relógio virtual, AAAA-MM-DDTHH:MM:SS\n"
    "                        (padrão: 2026-01-05T10:00:00)\n"
    "  --participant NOME    (padrão: simulado)   --age IDADE (padrão: vazio)\n"
    "  --experimenter NOME   (padrão: vantiro)\n"
    "  --instructions ARQ    nome da figura de instruções (padrão: instrucoes.jpg)\n"
    "  --hide-points         registra o marcador de pontos como não visível\n"
    "  -o ARQUIVO            grava o registro da sessão (Windows-1252, CR LF) e o\n"
    "                        arquivo de tempos ao lado: ARQUIVO com .tempos.csv no\n"
    "                        lugar de .txt (ou acrescentado, sem .txt)\n"
    "  --force               com -o, substitui um registro de sessão, um arquivo de\n"
    "                        tempos ou um protocolo\n"
    "\n"
    "Saída: 0 quando a sessão chega ao fim; 1 quando ela para antes (um erro que o\n"
    "tobrin mostraria, ou uma tela em que o participante não pode seguir).\n";

// Timing files are matched by name alone: s1.txt goes with s1.tempos.csv beside it. That is why a
// wildcard that catches both still gives one set of trials, while a timing file given on its own
// is taken for a record and refused. The four time columns come from that file.
constexpr std::string_view kTable =
    "Uso: vantiro table REGISTRO... [--protocol PROTOCOLO] [-o ARQUIVO.csv] [--force]\n"
    "\n"
    "Junta as tentativas completas dos registros numa tabela CSV (UTF-8, RFC 4180),\n"
    "uma linha por tentativa, com os dados do cabeçalho da sessão, o número da sessão\n"
    "no arquivo, a condição, a escolha, o atraso, a soma, os dois números escolhidos e\n"
    "o resultado. Com --protocol, refaz a titulação a partir das escolhas e acrescenta\n"
    "se a escolha foi livre, o ajuste e o atraso ajustável em vigor.\n"
    "Registros interrompidos dão as tentativas completas e um aviso. Quando um\n"
    "registro tem ao lado seu arquivo de tempos (REGISTRO.tempos.csv no lugar de\n"
    "REGISTRO.txt), acrescenta tempo_escolha_ms, espera_real_ms, tempo_primeiro_ms e\n"
    "tempo_resposta_ms; linhas danificadas dão avisos e células vazias.\n"
    "Um arquivo de tempos dado junto com seu registro (como em vantiro table\n"
    "registro/*) é lido só com ele; dado sem o registro, é lido como registro e\n"
    "recusado.\n"
    "\n"
    "Opções:\n"
    "  --protocol PROTOCOLO  o protocolo da sessão, para refazer a titulação\n"
    "  -o ARQUIVO.csv        grava a tabela no arquivo em vez da saída padrão\n"
    "  --force               com -o, substitui um registro de sessão, um arquivo de\n"
    "                        tempos ou um protocolo\n"
    "\n"
    "Saída: 0 sem avisos; 1 com avisos ou com um arquivo que não pôde ser lido.\n";

// The use line shows --protocol and -o without brackets because both are required here, unlike in
// the table command. The indifference point is a plain mean: with --last 6 and final free-choice
// delays of 10, 12, 10, 12, 10 and 12, it is 11.
constexpr std::string_view kPlot =
    "Uso: vantiro plot REGISTRO --protocol PROTOCOLO -o SAIDA.png|SAIDA.svg [OPÇÕES]\n"
    "\n"
    "Desenha uma sessão: o atraso ajustável ao longo das tentativas, cada escolha\n"
    "marcada (FIXO ou AJUSTÁVEL, certo ou errado), as pausas entre condições como\n"
    "linhas verticais e, por condição, o ponto de indiferença estimado: a média do\n"
    "atraso ajustável nas últimas tentativas de escolha livre.\n"
    "\n"
    "Opções:\n"
    "  --session N           a sessão do arquivo a desenhar (padrão: 1)\n"
    "  --last N              quantas escolhas livres finais entram na média (padrão: 6)\n"
    "  --width W --height H  tamanho da figura em pixels (padrão: 1000 × 600)\n"
    "  --choice-times        acrescenta um segundo painel com o tempo de escolha de\n"
    "                        cada tentativa (da tela de escolha ao clique), lido do\n"
    "                        arquivo de tempos ao lado do registro\n"
    "  --force               com -o, substitui um registro de sessão, um arquivo de\n"
    "                        tempos ou um protocolo\n"
    "\n"
    "Saída: 0 quando a figura foi gravada sem avisos; 1 com avisos ou erro.\n";

}  // namespace

// The view points into static storage, so callers may keep it without copying.
std::string_view OverviewHelp() { return kOverview; }

// Names are compared exactly, case included, so "Check" is not "check". Nothing in the result
// tells a fallback from a match: a caller that must refuse an unknown command has to test the name
// itself.
std::string_view CommandHelp(std::string_view command) {
  if (command == "check") return kCheck;
  if (command == "simulate") return kSimulate;
  if (command == "table") return kTable;
  if (command == "plot") return kPlot;
  return kOverview;
}

}  // namespace vantiro::cli
