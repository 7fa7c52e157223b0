#include "sound/sounds.h"

#include <climits>
#include <exception>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "files/file_write.h"
#include "sound/audio_output.h"
#include "sound/default_beep.h"
#include "sound/riff_lengths.h"

namespace vantiro {
namespace {

// Every sound plays on this one mixer channel, so that starting one stops the one before.
constexpr int kChannel = 0;

// Whether bytes are a WAV file: a RIFF file of the form type "WAVE". The sound library would
// also take other formats by their first bytes (FLAC, Ogg, AIFF, VOC and more), through decoders
// of their own that a damaged file can make leak; the sounds are WAV files, and nothing else is
// handed to it.
bool IsWavFile(const std::string& bytes) {
  return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 &&
         bytes.compare(8, 4, "WAVE") == 0;
}

}  // namespace

Tsounds::Tsounds() : output_(Taudiooutput::Acquire()) {
  if (!output_->IsOpen()) return;
  const std::string wav = DefaultBeepWav();
  beep_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

Tsounds::~Tsounds() {
  if (!output_->IsOpen()) return;
  Mix_HaltChannel(kChannel);
  if (file_ != nullptr) Mix_FreeChunk(file_);
  if (beep_ != nullptr) Mix_FreeChunk(beep_);
}

void Tsounds::Play(const std::string& path) noexcept {
  if (!output_->IsOpen()) return;
  // The file is read here and handed over from memory, which the sound library never frees: left
  // to close a file itself, it forgets to for some contents it cannot decode.
  Mix_Chunk* file = nullptr;
  try {
    std::string bytes = ReadWholeFile(path);
    HoldRiffLengths(bytes);
    SDL_RWops* source = IsWavFile(bytes) && bytes.size() <= static_cast<std::size_t>(INT_MAX)
                            ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                            : nullptr;
    if (source != nullptr) {
      file = Mix_LoadWAV_RW(source, 0);
      SDL_RWclose(source);
    }
  } catch (const std::exception&) {
    // A file that cannot be read (missing, or too large for the memory) gives the beep.
  }
  if (file == nullptr || Mix_PlayChannel(kChannel, file, 0) < 0) {
    if (file != nullptr) Mix_FreeChunk(file);
    file = nullptr;
    if (beep_ != nullptr) Mix_PlayChannel(kChannel, beep_, 0);
  }
  // The channel has let go of the previous file: it plays the new sound now.
  if (file_ != nullptr) Mix_FreeChunk(file_);
  file_ = file;
}

Tsounds::Tsounding Tsounds::Sounding() const {
  if (!output_->IsOpen() || Mix_Playing(kChannel) == 0) return Tsounding::nothing;
  return Mix_GetChunk(kChannel) == beep_ ? Tsounding::beep : Tsounding::file;
}

}  // namespace vantiro
