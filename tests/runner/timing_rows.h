#pragma once
// The rows of a timing file, read back for tests and benchmarks.
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantiro::testing {

// A row of a timing file.
struct TimingRow {
  int sessao = 0;
  int tentativa = 0;  // 0: empty
  std::string evento;
  double tMs = 0;
  std::string fonte;
  std::string detalhe;
};

// The fields of a CSV line none of whose fields holds a comma or a quote.
inline std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// A time field ("1234.567") read whatever the C locale is: the window programs' application
// object takes the user's locale, whose decimal separator may be a comma, and std::stod would then
// stop at the point.
inline double TimeField(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("time");
  }
  return value;
}

// The rows of a timing file's bytes (RFC 4180: a quoted field may hold commas, doubled quotes and
// line breaks), without its header, each as its fields; a row cut short at the end is left out.
inline std::vector<std::vector<std::string>> SplitCsvRows(const std::string& bytes) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (quoted && c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      fields.emplace_back();
    } else if (!quoted && c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      rows.push_back(std::move(fields));
      fields.assign(1, std::string());
      ++i;
    } else {
      fields.back() += c;
    }
  }
  if (!rows.empty()) rows.erase(rows.begin());  // the header
  return rows;
}

// The rows of a timing file's bytes, without its header; rows that do not read are left out and
// named in problems.
inline std::vector<TimingRow> ReadTimingRows(const std::string& bytes,
                                             std::string* problems = nullptr) {
  std::vector<TimingRow> rows;
  for (const std::vector<std::string>& fields : SplitCsvRows(bytes)) {
    try {
      if (fields.size() != 6) throw std::invalid_argument("fields");
      rows.push_back({std::stoi(fields[0]), fields[1].empty() ? 0 : std::stoi(fields[1]),
                      fields[2], TimeField(fields[3]), fields[4], fields[5]});
    } catch (const std::exception&) {
      if (problems != nullptr) {
        std::string line;
        for (const std::string& field : fields) line += (line.empty() ? "" : ",") + field;
        *problems += "unreadable row: " + line + "\n";
      }
    }
  }
  return rows;
}

}  // namespace vantiro::testing
