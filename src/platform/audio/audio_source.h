#pragma once
// A sound source on a scene object: one clip, played, paused or stopped.
#include <string>

#include "platform/scene/component.h"

namespace pf {

class AudioSource final : public Component {
 public:
  /// Name of the clip in the game's sound bank ("" plays silence).
  std::string clip;
  /// 0..1, before the listener's volume.
  float volume = 1;
  /// Playback rate, 1 = as recorded.
  float pitch = 1;
  bool loop = false;
  /// Output group of the mixer ("" = master).
  std::string mixerGroup;
  /// Starts playing when its object wakes.
  bool playOnAwake = false;

  void fields(FieldVisitor& v) override;
  void onAwake() override;

  /// Starts the clip from the beginning (restarts it if it is already playing).
  void play();
  /// Holds the clip where it is; play() then starts it from the beginning again.
  void pause();
  void stop();
  bool isPlaying() const { return playing_; }
  /// How many times play() was called (a burst in one frame is still one sound heard).
  int playCount() const { return plays_; }

 private:
  bool playing_ = false;
  int plays_ = 0;
};

}  // namespace pf
