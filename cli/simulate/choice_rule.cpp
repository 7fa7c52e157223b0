/*
 * Turns the command line's choice text into a rule, then lets a second step add noise to that
 * rule. WithNoise judges the kind already set, so the rule must be parsed before it.
 */
#include "simulate/choice_rule.h"

#include "command_line/arguments.h"

namespace vantiro::cli {

Tchoicerule ParseChoiceRule(const std::string& text) {
  using Kind = Tchoicerule::Kind;
  if (text == "fixed") return {Kind::kFixed, 0.0};
  if (text == "adjustable") return {Kind::kAdjustable, 0.0};
  if (text == "alternate") return {Kind::kAlternate, 0.0};
  // rfind at position 0 tests for a prefix; "random:0.25" leaves "0.25".
  if (text.rfind("random:", 0) == 0) {
    return {Kind::kRandom, ProbabilityOption("--choose random:P", text.substr(7))};
  }
  if (text.rfind("discount:", 0) == 0) {
    return {Kind::kDiscount, NonNegativeOption("--choose discount:K", text.substr(9))};
  }
  throw UsageError("regra de escolha desconhecida: \"" + text +
                   "\" (use fixed, adjustable, alternate, random:P ou discount:K)");
}

Tchoicerule WithNoise(Tchoicerule rule, const std::string& text) {
  rule.noise = NonNegativeOption("--noise", text);
  // A noise of 0 passes with any kind.
  if (rule.noise > 0.0 && rule.kind != Tchoicerule::Kind::kDiscount) {
    throw UsageError("--noise só vale com --choose discount:K");
  }
  return rule;
}

}  // namespace vantiro::cli
