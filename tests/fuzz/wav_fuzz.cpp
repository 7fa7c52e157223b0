// Sound files of any bytes, played as the experiment plays its sounds (on the sound library's
// dummy output, which needs no sound card): a file that cannot be played gives the default beep,
// and nothing ever fails, crashes or hangs.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "sound/audio_output.h"
#include "sound/sounds.h"
#include "support/fuzz_check.h"
#include "support/scratch_file.h"

namespace {
std::shared_ptr<vantiro::Taudiooutput> output;
std::unique_ptr<vantiro::Tsounds> sounds;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Without an open output Play returns at once and nothing would be read.
  output = vantiro::Taudiooutput::Acquire();
  FUZZ_REQUIRE(output->IsOpen());
  sounds = std::make_unique<vantiro::Tsounds>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantiro;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::WriteScratchFile("som.wav", bytes);
  // What is required here is what the sanitizers and the fuzzer's time limit watch: no bad
  // memory access, no leak, no undefined behaviour, no hang.
  sounds->Play(path);
  return 0;
}
