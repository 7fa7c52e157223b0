// Names that differ from a file's name on disk only in letter case find that file, when it is
// the only one they can stand for.
#include <gtest/gtest.h>

#include <string>

#include "files/path_resolver.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using testing::WriteBytes;

#ifndef _WIN32
// Where letter case counts in file names (Linux).
TEST(PathResolver, ANameInAnotherCaseFindsTheOneFileItStandsFor) {
  testing::TempFolder folder;
  for (const char* name : {"FundoA.JPG", "certoA.jpg", "certoa.wav", "\xC3\x87\xC3\x83O.txt",
                           "dois.txt", "DOIS.txt", "Pasta"}) {
    WriteBytes(folder.Path(name), "x");
  }
  const struct {
    std::string asked;
    std::string found;
  } cases[] = {
      {"fundoa.jpg", "FundoA.JPG"},
      {"FUNDOA.jpg", "FundoA.JPG"},
      {"FundoA.JPG", "FundoA.JPG"},
      {"certoA.jpg", "certoA.jpg"},
      {"CERTOA.JPG", "certoA.jpg"},
      {"certoA.wav", "certoa.wav"},
      {"\xC3\xA7\xC3\xA3o.txt", "\xC3\x87\xC3\x83O.txt"},  // accented letters have a case too
      {"cao.txt", "cao.txt"},                               // but are other letters than plain ones
      {"dois.txt", "dois.txt"},                             // the exact name comes first
      {"Dois.txt", "Dois.txt"},                             // two files match: neither is taken
      {"nada.jpg", "nada.jpg"},
      {"fundoa.jpg.bak", "fundoa.jpg.bak"},
      {"pasta", "Pasta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(ResolveLetterCase(folder.Path(c.asked)), folder.Path(c.found));
  }
  // Only the file's own name is looked up; a relative name is looked up in the current folder.
  EXPECT_EQ(ResolveLetterCase(folder.Path("PASTA/x")), folder.Path("PASTA/x"));
  EXPECT_EQ(ResolveLetterCase(folder.Path("nenhuma/fundoa.jpg")),
            folder.Path("nenhuma/fundoa.jpg"));
  EXPECT_EQ(ResolveLetterCase(""), "");
}
#else
// Windows finds a file whatever the letter case of its name: a name in another case is given
// back as the file's name is spelled on disk.
TEST(PathResolver, ANameInAnotherCaseIsSpelledAsOnDisk) {
  testing::TempFolder folder;
  WriteBytes(folder.Path("FundoA.JPG"), "x");
  WriteBytes(folder.Path("\xC3\x87\xC3\x83O.txt"), "y");
  const struct {
    std::string asked;
    std::string found;
  } cases[] = {
      {"fundoa.jpg", "FundoA.JPG"},
      {"FUNDOA.jpg", "FundoA.JPG"},
      {"FundoA.JPG", "FundoA.JPG"},
      {"\xC3\xA7\xC3\xA3o.txt", "\xC3\x87\xC3\x83O.txt"},
      {"nada.jpg", "nada.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(ResolveLetterCase(folder.Path(c.asked)), folder.Path(c.found));
  }
}
#endif

TEST(PathResolver, LetterCaseCoversTheLettersOfTheCodePage) {
  const struct {
    std::string a;
    std::string b;
    bool same;
  } cases[] = {
      {"abc", "ABC", true},
      {"abc", "abd", false},
      {"abc", "abcd", false},
      {"", "", true},
      {"\xC3\xA9", "\xC3\x89", true},                  // é É
      {"\xC3\xBF", "\xC5\xB8", true},                  // ÿ Ÿ
      {"\xC5\x93", "\xC5\x92", true},                  // œ Œ
      {"\xC5\xA1", "\xC5\xA0", true},                  // š Š
      {"\xC5\xBE", "\xC5\xBD", true},                  // ž Ž
      {"\xC3\x97", "\xC3\xB7", false},                 // × is no letter, nor ÷
      {"\xC3\x9F", "SS", false},                       // ß has no upper case of its own here
      {"\xC3\xA9", "e", false},
      {"a\xE9", "A\xC9", false},                      // bytes that are no UTF-8 compare as bytes
      {"a\xE9", "A\xE9", true},
      {"\xE2\x82\xAC", "\xE2\x82\xAC", true},          // €
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(SameNameIgnoringCase(c.a, c.b), c.same);
    EXPECT_EQ(SameNameIgnoringCase(c.b, c.a), c.same);
  }
}

}  // namespace
}  // namespace vantiro
