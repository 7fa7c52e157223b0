#pragma once
// The words after a subcommand: operands, and options written "--name value", "--name=value" or,
// for the one-letter ones, "-o value". "--" ends the options.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantiro::cli {

// A command line the tool cannot take; the text says why, in Portuguese.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Toptionnames {
  std::set<std::string> withValue;  // e.g. "--seed", "-o"
  std::set<std::string> flags;      // e.g. "--help"
};

class Targuments {
 public:
  // Fails with UsageError on an unknown option, a missing value or an option given twice.
  Targuments(const std::vector<std::string>& words, const Toptionnames& names);

  const std::vector<std::string>& Operands() const { return operands_; }
  bool Has(const std::string& name) const;
  std::optional<std::string> Value(const std::string& name) const;

 private:
  std::vector<std::string> operands_;
  std::map<std::string, std::string> values_;
};

// Whole-number and probability option values; fail with UsageError naming the option.
long long IntegerOption(const std::string& name, const std::string& text, long long low,
                        long long high);
double ProbabilityOption(const std::string& name, const std::string& text);
double NonNegativeOption(const std::string& name, const std::string& text);

}  // namespace vantiro::cli
