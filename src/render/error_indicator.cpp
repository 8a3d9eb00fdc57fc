// The error indicator's blink cycle.
#include "render/error_indicator.h"

namespace gearsim {

// Counts error frames in ErrorBlink, which drives picture and sound; the reset at 21 clears count
// and flag together, so a new cycle starts from 1.
void AdvanceErrorIndicator(RunState& run, SteamState& steam, SoundPort& sound) {
  if (!run.ErrorFlag) return;
  steam.ErrorBlink += 1;
  if (steam.ErrorBlink < 10) steam.ErrorPictureShown = true;
  if (steam.ErrorBlink == 10) {
    steam.ErrorPictureShown = false;
    sound.PlayNamed(kErrorSound);
  }
  if (steam.ErrorBlink > 20) {
    steam.ErrorBlink = 0;
    run.ErrorFlag = false;
  }
}

}  // namespace gearsim
