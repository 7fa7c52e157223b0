#pragma once
// What the setup window requires of the experiment screen to start a session, in the order it
// calls them: the instruction picture, the page "inst", the points panels, then the screen shown;
// and the session core behind it, which the view of the session follows.
#include <functional>
#include <string>
#include <string_view>

#include "session/sequencer.h"

class QWidget;

namespace vantiro::runner {

class Tsessionscreen {
 public:
  virtual ~Tsessionscreen() = default;
  // Loads the picture at path (a full path) for the page "inst". May fail; a failed load keeps
  // the picture shown before.
  virtual void SetInstructions(const std::string& path) = 0;
  virtual void ShowPage(std::string_view name) = 0;
  virtual void SetPointsVisible(bool visible) = 0;
  // Makes the screen visible over the whole screen, in front of every other window.
  virtual void Show() = 0;
  // The session core the screen forwards the participant's clicks and its timers to.
  virtual Tsequencer& Session() = 0;
  // The experimenter's window (the setup window): while the screen covers another screen than
  // it, the screen's error boxes stand on it, out of the participant's sight.
  virtual void SetDesk(QWidget* desk) = 0;
  // Who hears the experimenter's chord for a hold (Ctrl+Shift+P) pressed on the screen.
  virtual void SetHoldChord(std::function<void()> pressed) = 0;
};

}  // namespace vantiro::runner
