#pragma once
// The sample protocols that come with the program, written exactly as the protocol editor writes
// them (eight lines a block, Windows-1252, CR LF after every line):
// - demonstracao.txt: a short demo of every feature with delays of 1 to 3 s;
// - exemplo_duas_condicoes.txt: a realistic session of two conditions, each of forced then
//   free trials.
#include <string>
#include <vector>

namespace vantiro::media {

// Which alternatives a trial offers.
enum class Offer { FixedOnly, AdjustableOnly, Both };

struct SampleTrial {
  Offer offer;
  int af1, af2, ajubase;  // seconds
  bool resetat = false;
  bool encerra = false;   // the condition pause (ajubase seconds) comes before this trial
};

struct SampleProtocol {
  std::string fileName;
  std::vector<SampleTrial> trials;
};

std::vector<SampleProtocol> SampleProtocols();

// The protocol file's bytes.
std::string SampleProtocolText(const SampleProtocol& protocol);

// Writes every sample protocol into the folder protocolos.
void WriteSampleProtocols(const std::string& protocolos);

}  // namespace vantiro::media
