// A core path as people read it: with the system's own separator between folders, so that a
// Windows user reads "C:\Users\Ana\Vantiro\registro", never "C:/Users/...".
#include <gtest/gtest.h>

#include <string>

#include "files/system_path.h"

namespace vantiro {
namespace {

TEST(ShownPath, HasTheSystemsSeparatorBetweenFolders) {
  struct Tcase {
    std::string core;
    std::string windows;  // as Windows shows it; elsewhere the core's spelling stands
  };
  const Tcase cases[] = {
      {"C:/Users/Ana/Vantiro/registro", "C:\\Users\\Ana\\Vantiro\\registro"},
      {"registro/Ana L\xC3\xADvia848.txt", "registro\\Ana L\xC3\xADvia848.txt"},
      {"C:\\ja\\assim/e/misto", "C:\\ja\\assim\\e\\misto"},
      {"sem_pasta.txt", "sem_pasta.txt"},
      {"", ""},
  };
  for (const Tcase& c : cases) {
#ifdef _WIN32
    EXPECT_EQ(ShownPath(c.core), c.windows) << c.core;
#else
    EXPECT_EQ(ShownPath(c.core), c.core) << c.core;
#endif
  }
}

}  // namespace
}  // namespace vantiro
