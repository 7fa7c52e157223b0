#pragma once
// The music of the number task: one MIDI file, opened once and held until the music is
// destroyed, played through the General MIDI soundfont. Starting plays it once from its start and
// returns at once; stopping returns when it has stopped. Nothing runs on the audio thread on the
// music's behalf; when the music reaches its end it falls silent by itself.
//
// A machine without a sound device, soundfont (Linux) or MIDI output (Windows) cannot open the
// music. Open's failure is the one
// report of that: afterwards the screen asks IsOpen() and leaves the music out, so that no task
// stops at an error box in front of the participant.
#include <memory>
#include <string>
#include <string_view>

#include "failure.h"

struct _Mix_Music;

namespace vantiro {

class Taudiooutput;

class Tmusic {
 public:
  Tmusic();
  Tmusic(const Tmusic&) = delete;
  Tmusic& operator=(const Tmusic&) = delete;
  ~Tmusic();

  // Opens the MIDI file at path (a full path), reading it whole, and keeps it open. Fails with
  // "Cannot open file %s" (the path, or the soundfont's when it is missing), with "Not a MIDI
  // file", or, when the audio output (Tnoaudiooutput) or the synthesiser cannot be had, with the
  // library's or the system's text (PrepareSynthesizer), or "Unknown error code" when there is none; the music is
  // then closed. A music open
  // already is closed first.
  void Open(const std::string& path);
  bool IsOpen() const { return player_ != nullptr; }

  // Plays the music from its start, once, and returns at once. Fails with "No MCI device open"
  // when the music is not open, before doing anything.
  void Start();
  // Stops the music, returning when it is silent; stopping a music that has ended does no harm.
  // Fails like Start.
  void Stop();
  // After a stop, before the next start: makes that start cheap by making its fresh player now
  // (reading the soundfont), at a moment of the caller's choosing. Otherwise does nothing; never
  // fails (a player that cannot be made now is made by the start).
  void Prepare() noexcept;
  // Holds the music where it stands, silent, until Resume lets it go on from there; a start or a
  // stop ends the hold. Both do nothing to a music that is not open, and never fail.
  void Pause() noexcept;
  void Resume() noexcept;
  bool IsPaused() const { return paused_; }
  // Whether the music sounds now (false once it has reached its end, and while held).
  bool IsPlaying() const;

 private:
  void Close();
  // Replaces a player that has played by a fresh one: a player stopped midway would go on from
  // where it stopped, so the start of the music is a fresh player made from the bytes kept.
  void Renew();
  void RequireOpen() const;

  std::shared_ptr<Taudiooutput> output_;
  std::string bytes_;                // the MIDI file, read once
  _Mix_Music* player_ = nullptr;     // null while the music is closed
  bool played_ = false;              // the player has been started since it was made
  bool stopped_ = false;             // stopped since its last start
  bool paused_ = false;              // held since its last start
};

// Open's failure when the system gives no audio output at all: neither the music nor the sounds
// can sound. Its text is the library's or the system's (MusicOpenFailureText).
class Tnoaudiooutput final : public Failure {
 public:
  using Failure::Failure;
};

// The text of a failed opening: the library's text, or "Unknown error code" when it is empty.
std::string MusicOpenFailureText(std::string_view libraryText);

}  // namespace vantiro
