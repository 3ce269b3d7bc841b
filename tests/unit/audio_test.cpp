// Sound over the silent backend: sources end when their clip does (in real time, scaled by
// pitch), loops go on, the listener's pause holds them, and the backend is chosen as the run asks.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_bank.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_clips.h"
#include "support/test_engine.h"

using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

using testing_support::registerTestClips;

// Checks how an AudioSource keeps its playing state when no sound comes out. The fixture closes
// the Audio of a headless engine; the tests then set the fields of a source, call play and step
// audio().update in frames of kFrame, reading isPlaying in between. Time passes only through those
// updates, so the tests never sleep. The last suite opens the Audio again with a given headless
// flag and environment value, and reads which backend it took and what it logged.
constexpr double kFrame = 1.0 / 60;

/// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied into a string before the variable is changed, because setenv and
  // unsetenv may invalidate the pointer that getenv returned. A null `value` removes the variable
  // for the object's life.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was not set at all, which the destructor restores by removing it; a
  // variable set to empty text comes back as empty text.
  std::optional<std::string> old_;
};

/// A headless game with the silent backend and one source on an object.
class SilentAudio : public testing::Test {
 protected:
  SilentAudio() : game(TestEngineOptions{}) {
    registerTestClips(audio().bank());
    audio().close();  // silent, whatever the lead wiring or the environment chose
    source = game.engine().world().createObject("Speaker").addComponent<pf::AudioSource>();
  }
  pf::Audio& audio() { return game.engine().audio(); }
  /// Runs the sound's frames for `seconds` of real time.
  void advance(double seconds) {
    // Time is rounded up to whole frames, and the small margin keeps rounding errors in the sum of
    // t from adding one more: advance(0.1) is meant to be 6 updates, not 7. Zero or negative
    // `seconds` runs no frame.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) audio().update(kFrame);
  }

  TestEngine game;
  pf::AudioSource* source = nullptr;
};

// The run lasts lengths * clip length + extra seconds of real time, whatever the pitch. For the
// 0.40 s tone, lengths 0.5 and extra 0.05 give 0.25 s: enough at pitch 2, where the clip takes
// 0.20 s.
struct PlayCase {
  const char* name;
  const char* clip;
  bool loop;
  float pitch;
  bool listenerPaused;
  /// Real time to run, in clip lengths at pitch 1, plus `extra` seconds.
  double lengths;
  double extra;
  /// Play again after this many seconds of real time (< 0: never).
  double replayAfter;
  bool stillPlaying;
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class SilentPlayback : public SilentAudio, public testing::WithParamInterface<PlayCase> {};

TEST_P(SilentPlayback, EndsWhenItsClipWouldHaveEnded) {
  const PlayCase& c = GetParam();
  const double length = audio().bank().lengthSeconds(c.clip);
  source->clip = c.clip;
  source->loop = c.loop;
  source->pitch = c.pitch;
  audio().setListenerPaused(c.listenerPaused);
  source->play();
  EXPECT_TRUE(source->isPlaying()) << "playing at once, before any frame";
  double total = c.lengths * length + c.extra;
  // The replay falls within the total. For the 0.40 s tone, 1 length plus 0.05 s is 0.45 s; with a
  // replay at 0.30 s, 0.15 s remain, so the source is still playing only if play went back to the
  // start.
  if (c.replayAfter >= 0) {
    advance(c.replayAfter);
    ASSERT_TRUE(source->isPlaying());
    source->play();
    total -= c.replayAfter;
  }
  advance(total);
  EXPECT_EQ(source->isPlaying(), c.stillPlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Audio, SilentPlayback,
    testing::Values(PlayCase{"JustBeforeItsEnd", "tone", false, 1, false, 1, -0.05, -1, true},
                    PlayCase{"JustAfterItsEnd", "tone", false, 1, false, 1, 0.05, -1, false},
                    PlayCase{"LoopGoesRoundAndRound", "tone", true, 1, false, 3.5, 0, -1, true},
                    PlayCase{"DoublePitchEndsInHalfTheTime", "tone", false, 2, false, 0.5, 0.05, -1, false},
                    PlayCase{"HalfPitchLastsTwiceAsLong", "tone", false, 0.5f, false, 1, 0.05, -1, true},
                    PlayCase{"ListenerPauseHoldsIt", "tone", false, 1, true, 3, 0, -1, true},
                    PlayCase{"PlayAgainStartsFromTheBeginning", "tone", false, 1, false, 1, 0.05, 0.3, true},
                    PlayCase{"LongMusicLoopGoesOn", "loop-a", true, 1, false, 1.2, 0, -1, true},
                    PlayCase{"EmptyClipIsOverAtTheNextFrame", "", false, 1, false, 0, kFrame, -1, false},
                    PlayCase{"UnknownClipIsOverAtTheNextFrame", "nope", false, 1, false, 0, kFrame, -1, false},
                    PlayCase{"EmptyLoopPlaysSilenceOn", "", true, 1, false, 0, 1, -1, true}),
    [](const testing::TestParamInfo<PlayCase>& p) { return std::string(p.param.name); });

TEST_F(SilentAudio, APitchChangeWhilePlayingCountsFromTheNextFrame) {
  source->clip = "tone";  // 0.40 s
  source->play();
  advance(0.1);
  source->pitch = 3;  // the remaining 0.30 s of clip take 0.10 s
  // At pitch 3 this covers 0.45 s of clip, more than the 0.30 s left; at the old pitch 0.15 s
  // would remain and the source would still play.
  advance(0.15);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudio, TurningTheLoopOffEndsItAtTheEndOfThePass) {
  source->clip = "clack";  // 0.30 s
  source->loop = true;
  source->play();
  advance(0.4);  // in the second pass
  ASSERT_TRUE(source->isPlaying());
  source->loop = false;
  // The source is 0.10 s into its second pass, so 0.20 s remain and 0.25 s is enough to reach the
  // end.
  advance(0.25);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudio, PauseHoldsAndPlayStartsAgain) {
  source->clip = "tone";
  source->play();
  advance(0.2);
  source->pause();
  // A source's own pause reads as not playing, unlike the listener's pause, during which isPlaying
  // stays true.
  EXPECT_FALSE(source->isPlaying());
  advance(1);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  advance(0.35);
  EXPECT_TRUE(source->isPlaying()) << "from the beginning: 0.40 s to go, not 0.20 s";
  EXPECT_EQ(source->playCount(), 2);
}

TEST_F(SilentAudio, ListenerPauseHoldsAndResumeGoesOnWhereItWas) {
  source->clip = "tone";
  source->play();
  advance(0.3);
  audio().setListenerPaused(true);
  advance(2);
  EXPECT_TRUE(source->isPlaying());
  audio().setListenerPaused(false);
  advance(0.15);
  EXPECT_FALSE(source->isPlaying()) << "0.10 s were left when the listener paused";
}

TEST_F(SilentAudio, AVoiceThatIgnoresTheListenersPausePlaysThroughIt) {
  source->clip = "tick";
  source->ignoreListenerPause = true;
  audio().setListenerPaused(true);
  source->play();
  advance(0.05);
  EXPECT_TRUE(source->isPlaying());
  advance(0.1);
  EXPECT_FALSE(source->isPlaying()) << "the 0.1 s click ended while the listener was paused";
}

TEST_F(SilentAudio, ListenerVolumeZeroKeepsEveryStateAndClampsTo01) {
  audio().setListenerVolume(0);
  source->clip = "tone";
  source->play();
  EXPECT_TRUE(source->isPlaying());
  advance(0.5);
  EXPECT_FALSE(source->isPlaying()) << "silence still ends with its clip";
  audio().setListenerVolume(-2);
  EXPECT_EQ(audio().listenerVolume(), 0);
  audio().setListenerVolume(7);
  EXPECT_EQ(audio().listenerVolume(), 1);
}

TEST_F(SilentAudio, GroupVolumesStartAtOneAndClamp) {
  EXPECT_EQ(audio().groupVolume("Music"), 1);
  audio().setGroupVolume("Music", 0.25f);
  audio().setGroupVolume("Effects", 3);
  EXPECT_EQ(audio().groupVolume("Music"), 0.25f);
  EXPECT_EQ(audio().groupVolume("Effects"), 1);
  EXPECT_EQ(audio().groupVolume("Other"), 1);
}

TEST_F(SilentAudio, DeactivatingTheObjectStopsTheSourceForGood) {
  source->clip = "loop-b";
  // Looping rules out the clip's own end as the reason that the source stops.
  source->loop = true;
  source->play();
  source->gameObject().setActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject().setActive(true);
  advance(0.1);
  EXPECT_FALSE(source->isPlaying()) << "coming back does not restart it";
  source->play();
  advance(0.1);
  EXPECT_TRUE(source->isPlaying()) << "it has a voice again";
}

TEST_F(SilentAudio, PlayOnAwakeStartsWhenTheObjectWakesAndEndsWithItsClip) {
  auto& world = game.engine().world();
  // The batch leaves room to set `clip` and `playOnAwake` after the component is added and before
  // the object wakes; the source is playing as soon as the batch ends.
  world.beginBatch();
  auto* s = world.createObject("Jingle").addComponent<pf::AudioSource>();
  s->clip = "jingle";  // 0.60 s
  s->playOnAwake = true;
  world.endBatch();
  EXPECT_TRUE(s->isPlaying());
  advance(0.65);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudio, ADestroyedSourceGivesItsVoiceBack) {
  // Were it still on the Audio's list, the next frame of sound would touch freed memory (the
  // sanitizer build catches that).
  source->clip = "tone";
  source->play();
  game.engine().world().destroy(source->gameObject());
  // Completes the destruction before the next frame of sound. `source` dangles from here on, and
  // the test uses a second source to see that the Audio still works.
  game.engine().world().flushDestroyed();
  advance(0.5);
  pf::AudioSource* other = game.engine().world().createObject("Other").addComponent<pf::AudioSource>();
  other->clip = "chime";
  other->play();
  advance(0.6);
  EXPECT_FALSE(other->isPlaying());
}

struct OpenCase {
  const char* name;
  bool headless;
  const char* env;  // BOLTFALL_AUDIO, null: unset
  const char* infoLine;
  bool warns;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class AudioOpen : public testing::TestWithParam<OpenCase> {};

TEST_P(AudioOpen, ChoosesSilenceAndSaysWhyOnce) {
  const OpenCase& c = GetParam();
  TestEngine game(TestEngineOptions{});
  ScopedEnv env("BOLTFALL_AUDIO", c.env);
  // Drops what the engine logged while it was being made, so the checks below concern this open
  // call alone.
  game.clearTrace();
  game.engine().audio().open(c.headless, game.engine().log());
  EXPECT_EQ(game.engine().audio().backendName(), "silent");
  EXPECT_EQ(game.logTexts("info"), std::vector<std::string>{c.infoLine});
  EXPECT_EQ(game.logTexts("warning").size(), c.warns ? 1u : 0u);
}

// The second case has headless false, so the variable alone brings silence. In the third the
// unknown value costs one warning and the headless flag then decides.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioOpen,
    testing::Values(OpenCase{"HeadlessPlaysSilently", true, nullptr, "sound: headless run, playing silently", false},
                    OpenCase{"SilentOverridesAWindow", false, "silent", "sound: BOLTFALL_AUDIO=silent, playing silently",
                             false},
                    OpenCase{"AnUnknownChoiceIsReportedAndIgnored", true, "loud",
                             "sound: headless run, playing silently", true}),
    [](const testing::TestParamInfo<OpenCase>& p) { return std::string(p.param.name); });

}  // namespace
