// The Qt application of a fuzz target that reaches the window edge (text boxes, picture readers):
// made once, before the first input, on Qt's offscreen platform, and kept for the life of the
// target. A target gets it by linking vantiro_fuzz_qt: this is its LLVMFuzzerInitialize.
#include <QApplication>
#include <QtGlobal>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No display: the offscreen platform draws in memory.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vantiro_fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return 0;
}
