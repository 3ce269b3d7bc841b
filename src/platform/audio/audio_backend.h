#pragma once
// What makes sources audible. Audio owns exactly one backend and talks to it in voices: each live
// AudioSource holds one voice. Two backends exist: the silent one (state only, clip lengths
// counted down in real time) and OpenAL (audio_openal.h). Engine-internal: gameplay uses
// AudioSource and Audio.
#include <cstdint>
#include <memory>
#include <string_view>

namespace pf {

class SoundBank;

/// A backend's handle of one voice; 0 is "none".
using VoiceId = std::uint32_t;

/// How a voice sounds. Audio clamps the values before they get here.
struct VoiceParams {
  /// Source volume × mixer group volume, 0..1 (the listener's volume is applied apart).
  float gain = 1;
  /// Playback rate, 1 = as made; always > 0.
  float pitch = 1;
  bool loop = false;
  /// Plays on while the listener is paused (the buttons of a pause screen).
  bool ignoreListenerPause = false;

  bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// "silent" or "openal".
  virtual std::string_view name() const = 0;

  /// A new, stopped voice. Never 0: a backend that runs out of voices hands out mute ones.
  virtual VoiceId createVoice() = 0;
  virtual void destroyVoice(VoiceId v) = 0;
  virtual void setParams(VoiceId v, const VoiceParams& p) = 0;
  /// Plays `clip` (a sound bank name; unknown names play silence) from its beginning,
  /// restarting it if it is already playing. Held while the listener is paused, unless the
  /// voice ignores the listener's pause.
  virtual void play(VoiceId v, std::string_view clip) = 0;
  /// Holds the voice where it is (it counts as not playing).
  virtual void pause(VoiceId v) = 0;
  virtual void stop(VoiceId v) = 0;
  /// Still playing: false once a clip that does not loop has reached its end, or after pause()
  /// or stop(). A voice held by the listener's pause counts as playing.
  virtual bool isPlaying(VoiceId v) = 0;

  /// Volume of everything, 0..1.
  virtual void setListenerGain(float gain) = 0;
  /// Holds every playing voice but those that ignore it (true) and lets them go on where they
  /// were (false).
  virtual void setListenerPaused(bool paused) = 0;

  /// Called once a frame with the real time passed since the last call, in seconds.
  virtual void update(double realSeconds) = 0;
};

/// The backend with no sound device: every voice keeps its state and its clip's length is
/// counted down in real time (scaled by pitch), so isPlaying() ends as it would with sound.
std::unique_ptr<AudioBackend> makeSilentBackend(const SoundBank& bank);

}  // namespace pf
