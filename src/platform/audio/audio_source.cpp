#include "platform/audio/audio_source.h"

namespace pf {

void AudioSource::fields(FieldVisitor& v) {
  field(v, "clip", clip);
  field(v, "volume", volume);
  field(v, "pitch", pitch);
  field(v, "loop", loop);
  field(v, "mixerGroup", mixerGroup);
  field(v, "playOnAwake", playOnAwake);
}

void AudioSource::onAwake() {
  if (playOnAwake) play();
}

void AudioSource::play() {
  playing_ = true;
  ++plays_;
}

void AudioSource::pause() { playing_ = false; }

void AudioSource::stop() { playing_ = false; }

}  // namespace pf
