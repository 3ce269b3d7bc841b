#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/engine.h"

namespace pf {

AudioSource::~AudioSource() {
  // A source torn down without onDisable (its world cleared without lifecycle calls).
  if (audio_) audio_->detach(*this);
}

void AudioSource::fields(FieldVisitor& v) {
  field(v, "clip", clip);
  field(v, "volume", volume);
  field(v, "pitch", pitch);
  field(v, "loop", loop);
  field(v, "mixerGroup", mixerGroup);
  field(v, "playOnAwake", playOnAwake);
  field(v, "ignoreListenerPause", ignoreListenerPause);
}

void AudioSource::onAwake() {
  if (playOnAwake) play();
}

void AudioSource::onEnable() {
  // A world without an engine (some tests) has no Audio: the source keeps its state only.
  if (!audio_ && Engine::exists()) Engine::current().audio().attach(*this);
}

void AudioSource::onDisable() {
  playing_ = false;
  if (audio_) audio_->detach(*this);
}

void AudioSource::play() {
  playing_ = true;
  ++plays_;
  if (audio_) audio_->play(*this);
}

void AudioSource::pause() {
  playing_ = false;
  if (audio_) audio_->pause(*this);
}

void AudioSource::stop() {
  playing_ = false;
  if (audio_) audio_->stop(*this);
}

}  // namespace pf
