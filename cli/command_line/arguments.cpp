/*
 * Sorts a subcommand's words into operands and option values in one pass from left to right,
 * against the names the command accepts, and turns option texts into numbers within a range.
 * Operands keep their order. A flag is stored with an empty value, so Has answers for both kinds
 * of option. Each refusal is a UsageError naming the option.
 */
#include "command_line/arguments.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vantiro::cli {

Targuments::Targuments(const std::vector<std::string>& words, const Toptionnames& names) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone "-" and an empty word are shorter than two characters and so count as operands, as
    // does every word after "--".
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      operands_.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = word;
    std::optional<std::string> inlineValue;
    // Only a word starting with "--" is split, and at its first equals sign: "--csv=a=b" gives the
    // value "a=b".
    if (const auto eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = word.substr(0, eq);
      inlineValue = word.substr(eq + 1);
    }
    if (values_.count(name) != 0) throw UsageError("a opção " + name + " foi dada mais de uma vez");
    if (names.flags.count(name) != 0) {
      if (inlineValue) throw UsageError("a opção " + name + " não leva valor");
      values_[name] = "";
    } else if (names.withValue.count(name) != 0) {
      if (inlineValue) {
        values_[name] = *inlineValue;
      } else {
        if (i + 1 >= words.size()) throw UsageError("falta o valor da opção " + name);
        // The next word is taken whatever it looks like, so "-o -" gives the value "-". Moving i
        // on keeps the loop from reading that word again.
        values_[name] = words[++i];
      }
    } else {
      throw UsageError("opção desconhecida: " + name);
    }
  }
}

bool Targuments::Has(const std::string& name) const { return values_.count(name) != 0; }

std::optional<std::string> Targuments::Value(const std::string& name) const {
  const auto it = values_.find(name);
  // A flag that was given yields an empty string, not nullopt.
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

long long IntegerOption(const std::string& name, const std::string& text, long long low,
                        long long high) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Comparing ptr with end refuses left-over characters, as in "12x", and ec reports a number too
  // large for the type. Both low and high are allowed values.
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
    throw UsageError("o valor de " + name + " deve ser um número inteiro de " +
                     std::to_string(low) + " a " + std::to_string(high) + ": \"" + text + "\"");
  }
  return value;
}

namespace {

std::optional<double> Decimal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // A decimal comma is taken like a point.
  std::string copy = text;
  for (char& c : copy) {
    if (c == ',') c = '.';
  }
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // Stopping before the end means left-over text, as in "0,5x"; the finite test turns away "inf",
  // "nan" and overflows such as "1e999".
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

double ProbabilityOption(const std::string& name, const std::string& text) {
  const auto value = Decimal(text);
  if (!value || *value < 0.0 || *value > 1.0) {
    throw UsageError("o valor de " + name + " deve ser uma probabilidade de 0 a 1: \"" + text +
                     "\"");
  }
  return *value;
}

double NonNegativeOption(const std::string& name, const std::string& text) {
  const auto value = Decimal(text);
  if (!value || *value < 0.0) {
    throw UsageError("o valor de " + name + " deve ser um número de 0 para cima: \"" + text +
                     "\"");
  }
  return *value;
}

}  // namespace vantiro::cli
