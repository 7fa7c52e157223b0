#pragma once
// What the report says of its own method, in Portuguese (UTF-8): the paragraph to paste into a
// paper (the program's version, the date the report was made, the window, the interval, the
// settling criterion, the pooling of sessions and the model of k, with the values used), and the
// definition of every term the page shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::cli {

// lastFree: the window's free trials; pooled: some participant's sessions were pooled; madeOn:
// the date the report was made, as words ("18 de dezembro de 2026").
std::string MethodsParagraph(std::int32_t lastFree, bool pooled, std::string_view madeOn);

// The reference the paragraph cites.
std::string_view MethodsReference();

struct Tterm {
  std::string term;        // as the page shows it: a column's or a row's heading, or a word
  std::string definition;  // a sentence or more
};

// Every heading and term of the page, in the order the glossary lists them.
std::vector<Tterm> ReportTerms(std::int32_t lastFree);

// Today's date as the methods paragraph writes it, from the system's clock.
std::string TodayInWords();

}  // namespace vantiro::cli
