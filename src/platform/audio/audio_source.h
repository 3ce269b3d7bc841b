#pragma once
// A sound source on a scene object: one clip, played, paused or stopped. While the component is
// live (enabled on an active object, in a running engine) it holds a voice of the engine's Audio;
// volume, pitch and loop changes are heard from the next frame on.
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/scene/component.h"

namespace pf {

class Audio;

class AudioSource final : public Component {
 public:
  /// Name of the clip in the game's sound bank ("" plays silence).
  std::string clip;
  /// 0..1, before the mixer group's and the listener's volume.
  float volume = 1;
  /// Playback rate, 1 = as made (clamped to 0.01..8 when heard).
  float pitch = 1;
  bool loop = false;
  /// Output group of the mixer ("" = none: only the listener's volume applies).
  std::string mixerGroup;
  /// Starts playing when its object wakes.
  bool playOnAwake = false;
  /// Heard while the listener is paused (a pause screen's own clicks).
  bool ignoreListenerPause = false;

  AudioSource() = default;
  ~AudioSource() override;
  void fields(FieldVisitor& v) override;
  void onAwake() override;
  void onEnable() override;
  /// Stops the clip and gives the voice back.
  void onDisable() override;

  /// Starts the clip from the beginning (restarts it if it is already playing: a burst in one
  /// frame is heard as one sound).
  void play();
  /// Holds the clip where it is; play() then starts it from the beginning again.
  void pause();
  void stop();
  /// True from play() until pause(), stop(), the component stops being live, or — for a clip
  /// that does not loop — the frame after the clip has ended (in real time, scaled by pitch).
  bool isPlaying() const { return playing_; }
  /// How many times play() was called (a burst in one frame is still one sound heard).
  int playCount() const { return plays_; }

 private:
  friend class Audio;
  bool playing_ = false;
  int plays_ = 0;
  Audio* audio_ = nullptr;  // the Audio holding this source's voice, while live
  VoiceId voice_ = 0;
  VoiceParams sent_;        // what the voice was last told
};

}  // namespace pf
