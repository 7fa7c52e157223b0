// vantiro_make_media: draws, composes and synthesises the default media set and writes the
// sample protocols. Run by scripts/make-media; its output is committed under media/.
//
//   vantiro_make_media <media folder>
//
// writes <media folder>/midia/ (pictures, number bitmaps, music, sounds),
// <media folder>/protocolos/ (sample protocols and the instruction picture) and
// <media folder>/icones/ (the programs' icons for the desktop).
#include <QGuiApplication>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "choice_pictures.h"
#include "icons.h"
#include "instruction_picture.h"
#include "message_pictures.h"
#include "number_bitmaps.h"
#include "sample_protocols.h"
#include "sounds.h"
#include "tune.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vantiro_make_media <media folder>\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // Drawing text needs a GUI application, but never a display.
  int qtArgc = 3;
  char platformOption[] = "-platform";
  char platformName[] = "offscreen";
  char* qtArgv[] = {argv[0], platformOption, platformName, nullptr};
  QGuiApplication application(qtArgc, qtArgv);

  try {
    const std::string midia = (root / "midia").string();
    const std::string protocolos = (root / "protocolos").string();
    std::filesystem::create_directories(midia);
    std::filesystem::create_directories(protocolos);
    const std::string icones = (root / "icones").string();
    std::filesystem::create_directories(icones);
    using namespace vantiro::media;
    WriteChoicePictures(midia);
    WriteMessagePictures(midia);
    WriteNumberBitmaps(midia);
    WriteTune(midia);
    WriteSounds(midia);
    WriteInstructionPicture(protocolos);
    WriteSampleProtocols(protocolos);
    WriteIcons(icones);
  } catch (const std::exception& failure) {
    std::cerr << "vantiro_make_media: " << failure.what() << "\n";
    return 1;
  }
  std::cout << "media written under " << root.string() << "\n";
  return 0;
}
