// The main of the runner's test programs: GoogleTest inside a Qt application, so that timers,
// socket notifiers, image plugins and message boxes work as they do in the program. Listing the
// tests (as the build does, without the test environment) needs no application.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
