#include "sample_protocols.h"

#include "files/file_write.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"

namespace vantiro::media {

namespace {

std::string Flag(bool value) { return value ? "sim" : "nao"; }

// A condition of the long example: forced trials alternating A and B, then free trials.
void AddCondition(std::vector<SampleTrial>& trials, int forced, int free, int af1, int af2,
                  int ajubase, bool opensPause) {
  for (int k = 0; k < forced; ++k) {
    const Offer offer = k % 2 == 0 ? Offer::FixedOnly : Offer::AdjustableOnly;
    const bool first = k == 0;
    trials.push_back({offer, af1, af2, ajubase, first && opensPause, first && opensPause});
  }
  for (int k = 0; k < free; ++k) trials.push_back({Offer::Both, af1, af2, ajubase});
}

}  // namespace

std::vector<SampleProtocol> SampleProtocols() {
  SampleProtocol demo{
      "demonstracao.txt",
      {
          {Offer::FixedOnly, 1, 2, 2},       // forced: only A
          {Offer::AdjustableOnly, 1, 2, 2},  // forced: only B
          {Offer::Both, 1, 2, 2},            // free choices: trials 3 and 4 make a pair,
          {Offer::Both, 1, 2, 2},            // which moves B's delay by one second
          {Offer::AdjustableOnly, 1, 2, 2},  // forced B: its wait is the pair's result
          {Offer::AdjustableOnly, 1, 2, 2, true},    // the adjustment goes back to 0
          {Offer::FixedOnly, 1, 2, 3, false, true},  // 3 s pause, then the second condition
          {Offer::Both, 1, 2, 2},            // a free choice that pairs with none
      }};

  SampleProtocol twoConditions{"exemplo_duas_condicoes.txt", {}};
  AddCondition(twoConditions.trials, 4, 10, 5, 15, 10, false);
  AddCondition(twoConditions.trials, 4, 10, 10, 30, 20, true);

  return {demo, twoConditions};
}

std::string SampleProtocolText(const SampleProtocol& protocol) {
  TextLineStore store;
  Tprotocol text(store);
  std::int64_t number = 0;
  for (const SampleTrial& trial : protocol.trials) {
    text.AppendBlock(++number, {Flag(trial.offer != Offer::AdjustableOnly),
                                Flag(trial.offer != Offer::FixedOnly), std::to_string(trial.af1),
                                std::to_string(trial.af2), std::to_string(trial.ajubase),
                                Flag(trial.resetat), Flag(trial.encerra)});
  }
  return text.Text();
}

void WriteSampleProtocols(const std::string& protocolos) {
  for (const SampleProtocol& protocol : SampleProtocols()) {
    WriteFileReplacing(protocolos + "/" + protocol.fileName, SampleProtocolText(protocol));
  }
}

}  // namespace vantiro::media
