#pragma once
// The short sounds of the experiment (a right answer, a bounce): WAV files played on their own,
// one at a time, beside the music and independently of it.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace vantiro {

class Taudiooutput;

class Tsounds {
 public:
  Tsounds();
  Tsounds(const Tsounds&) = delete;
  Tsounds& operator=(const Tsounds&) = delete;
  ~Tsounds();

  // Starts the WAV file at path (a full path) and returns at once; the sound started before, if
  // it still sounds, is cut off. A file that is missing, is no WAV file (a RIFF file of the form
  // type "WAVE") or cannot be played gives the default beep instead. Never fails: without an audio output nothing sounds.
  void Play(const std::string& path) noexcept;

  enum class Tsounding { nothing, file, beep };
  // What sounds now: the last file played, the beep in its place, or nothing once it has ended.
  Tsounding Sounding() const;

 private:
  std::shared_ptr<Taudiooutput> output_;
  Mix_Chunk* beep_ = nullptr;   // made once
  Mix_Chunk* file_ = nullptr;   // the last file played, freed when the next sound replaces it
};

}  // namespace vantiro
