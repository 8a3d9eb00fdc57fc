// The services a program lends to the drawing of its frames: the sound port for the beats, the
// error sound and the guard beeps, and the steam dots' generator. They are not state: the main
// window, gearsim or a test owns them and passes them into each frame.
#pragma once

namespace gearsim {

class SoundPort;
class DotRandom;

struct FrameServices {
  // Without a sound port the frame is silent; without a generator each steam drawing uses its
  // own, seeded from the time of day.
  SoundPort* sound = nullptr;
  DotRandom* dotRandom = nullptr;
};

}  // namespace gearsim
