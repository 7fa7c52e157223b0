// CSV as vantiro table writes it: which fields are quoted and how, commas between fields, CR LF
// after every row, and rows that reach the stream whole and in order however many there are.
#include "table/csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vantiro::cli {
namespace {

TEST(TableCsv, QuotesOnlyFieldsThatNeedIt) {
  struct Tcase {
    std::string value;
    std::string written;
  };
  const std::vector<Tcase> cases = {
      {"", ""},
      {"P01", "P01"},
      {"Jo\xC3\xA3o da Silva", "Jo\xC3\xA3o da Silva"},
      {"Silva, Ana", "\"Silva, Ana\""},
      {"o \"Z\xC3\xA9\"", "\"o \"\"Z\xC3\xA9\"\"\""},
      {"\"", "\"\"\"\""},
      {"a\rb", "\"a\rb\""},
      {"a\nb", "\"a\nb\""},
      {" espa\xC3\xA7os ", " espa\xC3\xA7os "},
      {"tab\there;x", "tab\there;x"},
      {"'aspas simples'", "'aspas simples'"},
  };
  for (const Tcase& c : cases) {
    std::string text = "x,";
    AppendCsvField(text, c.value);
    EXPECT_EQ(text, "x," + c.written) << c.value;
  }
}

TEST(TableCsv, RowsEndWithCrLfAndFieldsAreSeparatedByCommas) {
  std::ostringstream out;
  {
    Tcsvwriter csv(out);
    csv.Field("a,b");
    csv.Field(std::int64_t{-7});
    csv.Fields("x,\"y\"");
    csv.Field("");
    csv.EndRow();
    csv.Field(std::int64_t{INT64_MIN});
    csv.EndRow();
    csv.EndRow();
  }  // the writer hands the rest to the stream when it goes
  EXPECT_EQ(out.str(), "\"a,b\",-7,x,\"y\",\r\n-9223372036854775808\r\n\r\n");
}

TEST(TableCsv, ManyRowsArriveWholeAndInOrder) {
  std::ostringstream out;
  std::string expected;
  {
    Tcsvwriter csv(out);
    for (int i = 0; i < 200'000; ++i) {
      csv.Field(std::int64_t{i});
      csv.Field("linha, n\xC3\xBAmero");
      csv.EndRow();
      expected += std::to_string(i) + ",\"linha, n\xC3\xBAmero\"\r\n";
    }
    csv.Flush();
    EXPECT_EQ(out.str(), expected);
  }
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace vantiro::cli
