#pragma once
// One named sound of the sound registry, as edited in the scene.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/scene/fields.h"

class Sound {
 public:
  /// The key callers use; compared exactly (case-sensitive).
  std::string name;
  /// Clip name in the game's sound bank.
  std::string clip;
  /// Base volume, 0..1.
  float volume = 0.75f;
  /// Relative random spread of the volume on every play or pause, 0..1.
  float volumeVariance = 0.1f;
  /// Base pitch, 0.1..3.
  float pitch = 1;
  /// Relative random spread of the pitch on every play or pause, 0..1.
  float pitchVariance = 0.1f;
  /// Loop flag the source starts with; the first Play sets it anew.
  bool loop = false;
  /// Kept with the record but not used: every source goes to the registry's own group.
  std::string mixerGroup;
  /// The source made for this record when the registry wakes; owned by the registry's object.
  pf::Ref<pf::AudioSource> source;

  void fields(pf::FieldVisitor& v) {
    pf::field(v, "name", name);
    pf::field(v, "clip", clip);
    pf::field(v, "volume", volume);
    pf::field(v, "volumeVariance", volumeVariance);
    pf::field(v, "pitch", pitch);
    pf::field(v, "pitchVariance", pitchVariance);
    pf::field(v, "loop", loop);
    pf::field(v, "mixerGroup", mixerGroup);
    // `source` is made at run time, never set in the scene.
  }
};
