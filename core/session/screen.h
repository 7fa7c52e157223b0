#pragma once
// What the session core requires of the experiment screen. Relative paths are relative to the
// program's folder; the screen puts that folder in front. Texts are Windows-1252 bytes.
// Operations that "never fail" must not throw; the others may throw Failure.
#include <cstdint>
#include <string_view>

namespace vantiro {

namespace pages {
inline constexpr std::string_view kInst = "inst";
inline constexpr std::string_view kChoice = "elo1";
inline constexpr std::string_view kWait = "aguarde";
inline constexpr std::string_view kTask = "eloA";
inline constexpr std::string_view kBlank = "telabranca";
inline constexpr std::string_view kRight = "correto";
inline constexpr std::string_view kPause = "intercond";
inline constexpr std::string_view kEnd = "fim";
}  // namespace pages

namespace media {
inline constexpr std::string_view kBackgroundA = "midia/fundoa.jpg";
inline constexpr std::string_view kBackgroundB = "midia/fundob.jpg";
inline constexpr std::string_view kRightPicture = "midia/certoA.jpg";
inline constexpr std::string_view kEndPicture = "midia/fimsessao.jpg";
inline constexpr std::string_view kMusic = "midia/musica.mid";
inline constexpr std::string_view kRightSound = "midia/certoa.wav";
inline constexpr std::string_view kBounceSound = "midia/quica.wav";
}  // namespace media

class Tscreen {
 public:
  virtual ~Tscreen() = default;

  virtual void ShowPage(std::string_view name) = 0;              // never fails
  virtual void SetCover(int alt, bool covered) = 0;               // alt 1 = A, 2 = B; never fails
  virtual void SetPoints(int alt, std::int32_t n) = 0;            // never fails
  virtual void SetTaskBackground(std::string_view relpath) = 0;   // may fail
  virtual void SetQuestion(std::string_view text) = 0;            // never fails
  virtual void SetNumberPicture(int i, std::string_view relpath) = 0;  // i = 1..5; may fail
  virtual void MoveNumber(int i, std::int32_t x, std::int32_t y) = 0;  // never fails
  virtual void PlaySound(std::string_view relpath) = 0;           // never fails
  virtual void StartMusic() = 0;                                  // may fail
  virtual void StopMusic() = 0;                                   // may fail
  virtual void StartTick() = 0;
  virtual void StopTick() = 0;
  virtual void StartMotion() = 0;
  virtual void StopMotion() = 0;
  // Holds both timers and the music where they stand; Resume lets them go on from there, each
  // timer running what was left of its period. Neither fails.
  virtual void Hold() = 0;
  virtual void Resume() = 0;
};

}  // namespace vantiro
