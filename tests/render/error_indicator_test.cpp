// The error indicator's blink cycle and its sound.
#include "render/error_indicator.h"

#include <gtest/gtest.h>

#include <string>

#include "model/guards.h"
#include "support/recording_sound_port.h"

namespace gearsim {
namespace {

using testing::RecordingSoundPort;
using testing::SoundCall;

// Runs frames in which a persisting error is raised by every solve before the indicator draws;
// returns the picture's visibility per frame as a string of '#' (shown) and '.' (hidden).
std::string Blink(RunState& run, SteamState& steam, RecordingSoundPort& sound, int frames) {
  std::string shown;
  for (int i = 0; i < frames; ++i) {
    RaiseError(run);
    AdvanceErrorIndicator(run, steam, sound);
    shown += steam.ErrorPictureShown ? '#' : '.';
  }
  return shown;
}

TEST(ErrorIndicator, PersistingErrorBlinksInA21FrameCycleWithOneSoundEach) {
  RunState run;
  SteamState steam;
  RecordingSoundPort sound;
  const std::string cycle = "#########" + std::string(12, '.');
  EXPECT_EQ(Blink(run, steam, sound, 42), cycle + cycle);
  ASSERT_EQ(sound.calls().size(), 2u);
  for (const SoundCall& c : sound.calls())
    EXPECT_EQ(c, (SoundCall{SoundCall::PlayNamed, "Error.wav"}));
}

TEST(ErrorIndicator, SoundsOnTheTenthFrameAndClearsTheFlagAfterTheTwentieth) {
  RunState run;
  SteamState steam;
  RecordingSoundPort sound;
  Blink(run, steam, sound, 9);
  EXPECT_TRUE(sound.calls().empty());
  Blink(run, steam, sound, 1);
  EXPECT_EQ(sound.calls().size(), 1u);
  // A single error that is not raised again runs out its cycle and then stays quiet.
  for (int i = 0; i < 11; ++i) AdvanceErrorIndicator(run, steam, sound);
  EXPECT_FALSE(run.ErrorFlag);
  EXPECT_EQ(steam.ErrorBlink, 0);
  for (int i = 0; i < 30; ++i) AdvanceErrorIndicator(run, steam, sound);
  EXPECT_EQ(sound.calls().size(), 1u);
  EXPECT_FALSE(steam.ErrorPictureShown);
}

TEST(ErrorIndicator, NothingAtAllWhileTheErrorBeepIsOff) {
  RunState run;
  run.ErrorCheckEnabled = false;
  SteamState steam;
  RecordingSoundPort sound;
  EXPECT_EQ(Blink(run, steam, sound, 30), std::string(30, '.'));
  EXPECT_FALSE(run.ErrorFlag);
  EXPECT_EQ(steam.ErrorBlink, 0);
  EXPECT_TRUE(sound.calls().empty());
}

}  // namespace
}  // namespace gearsim
