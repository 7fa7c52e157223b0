#include "sound/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vantiro {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Frames per mixing buffer: about 23 ms at 44.1 kHz, short enough for a bounce sound to follow
// its bounce.
constexpr int kBufferFrames = 1024;

}  // namespace

std::shared_ptr<Taudiooutput> Taudiooutput::Acquire() {
  static std::weak_ptr<Taudiooutput> current;
  std::shared_ptr<Taudiooutput> output = current.lock();
  if (!output) {
    output.reset(new Taudiooutput());
    current = output;
  }
  return output;
}

Taudiooutput::Taudiooutput() {
  // The library would otherwise take over SIGINT and SIGTERM, and the program could no longer be
  // ended by them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_ClearError();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  SDL_ClearError();
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    error_ = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Loads the MIDI decoders now rather than at the first music; a missing decoder shows when the
  // music is opened.
  Mix_Init(MIX_INIT_MID);
  open_ = true;
}

Taudiooutput::~Taudiooutput() {
  if (!open_) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace vantiro
