#include "sound/music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "failure.h"
#include "files/file_write.h"
#include "sound/audio_output.h"
#include "sound/synthesizer.h"

namespace vantiro {
namespace {

// The player of a MIDI file held in memory, or null with the library's error set.
Mix_Music* NewPlayer(const std::string& bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return nullptr;
  return Mix_LoadMUSType_RW(source, MUS_MID, /*freesrc=*/1);
}

// A standard MIDI file begins with its header chunk. The synthesiser would take any bytes and
// play them as silence, so what is no MIDI file is refused here.
bool IsMidi(const std::string& bytes) {
  return bytes.size() >= 14 && bytes.compare(0, 4, "MThd") == 0;
}

}  // namespace

std::string MusicOpenFailureText(std::string_view libraryText) {
  if (libraryText.empty()) return "Unknown error code";
  return std::string(libraryText);
}

Tmusic::Tmusic() = default;

Tmusic::~Tmusic() { Close(); }

void Tmusic::Open(const std::string& path) {
  Close();
  std::string bytes = ReadWholeFile(path);
  if (!IsMidi(bytes)) throw Failure("Not a MIDI file");
  std::shared_ptr<Taudiooutput> output = Taudiooutput::Acquire();
  if (!output->IsOpen()) throw Tnoaudiooutput(MusicOpenFailureText(output->Error()));
  PrepareSynthesizer();
  SDL_ClearError();
  Mix_Music* player = NewPlayer(bytes);
  if (player == nullptr) throw Failure(MusicOpenFailureText(SDL_GetError()));
  output_ = std::move(output);
  bytes_ = std::move(bytes);
  player_ = player;
  played_ = false;
  stopped_ = false;
}

void Tmusic::Close() {
  if (player_ != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(player_);
    player_ = nullptr;
  }
  bytes_.clear();
  output_.reset();
}

void Tmusic::RequireOpen() const {
  if (!IsOpen()) throw Failure("No MCI device open");
}

void Tmusic::Renew() {
  if (!played_) return;
  Mix_Music* fresh = NewPlayer(bytes_);
  // Failing here would need the memory or the soundfont to vanish after a good opening; the old
  // player then stays and the music goes on from where it stopped.
  if (fresh == nullptr) return;
  Mix_FreeMusic(player_);
  player_ = fresh;
  played_ = false;
}

void Tmusic::Start() {
  RequireOpen();
  Mix_HaltMusic();
  Mix_ResumeMusic();
  paused_ = false;
  Renew();
  Mix_PlayMusic(player_, /*loops=*/0);
  played_ = true;
  stopped_ = false;
}

void Tmusic::Stop() {
  RequireOpen();
  // Halting returns once the audio thread has let go of the music: from then on it is silent.
  Mix_HaltMusic();
  Mix_ResumeMusic();
  paused_ = false;
  stopped_ = true;
}

void Tmusic::Pause() noexcept {
  if (!IsOpen() || paused_) return;
  Mix_PauseMusic();
  paused_ = true;
}

void Tmusic::Resume() noexcept {
  if (!IsOpen() || !paused_) return;
  Mix_ResumeMusic();
  paused_ = false;
}

void Tmusic::Prepare() noexcept {
  if (IsOpen() && stopped_) Renew();
}

bool Tmusic::IsPlaying() const { return IsOpen() && !paused_ && Mix_PlayingMusic() != 0; }

}  // namespace vantiro
