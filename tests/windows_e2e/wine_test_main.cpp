// The environment of the tests under Wine, as CTest gives the Linux end-to-end tests theirs:
// sounds through the sound library's dummy driver (neither side has a sound device here), for the
// Linux programs and, through Wine, which passes the environment on, the Windows ones; no output
// of Wine's debugging channels.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("WINEDEBUG", "-all", 1);
  ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
