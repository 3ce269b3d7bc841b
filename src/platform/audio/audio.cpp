/*
 * Gives each live source a voice in a single backend, which use() can replace while sources play.
 * Settings reach a voice through apply(), which skips the call when nothing differs from what was
 * last sent. Once a frame, update() pushes settings, advances the backend and then reads back
 * which clips have ended.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_openal.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace pf {

namespace {

// NaN (a broken scene file) counts as 0.
float clamp01(float v) { return std::isnan(v) ? 0 : (v < 0 ? 0 : (v > 1 ? 1 : v)); }

}  // namespace

Audio::Audio() { use(makeSilentBackend(bank_)); }

Audio::~Audio() {
  // Sources that outlive us keep their state and lose their voice.
  for (AudioSource* s : sources_) {
    backend_->destroyVoice(s->voice_);
    // A null `audio_` keeps the source's own destructor from calling detach() on an Audio that is
    // gone.
    s->audio_ = nullptr;
    s->voice_ = 0;
  }
  sources_.clear();
}

void Audio::open(bool headless, Log& log) {
  const char* env = std::getenv("BOLTFALL_AUDIO");
  // Unset and empty both become an empty choice, which leaves the decision to `headless` and logs
  // no warning.
  std::string_view choice = env ? env : "";
  bool tryDevice = !headless;
  if (choice == "openal") {
    tryDevice = true;
  } else if (choice == "silent") {
    tryDevice = false;
  } else if (!choice.empty()) {
    log.warning("sound: BOLTFALL_AUDIO={} is neither \"openal\" nor \"silent\"; ignoring it", choice);
  }
  if (tryDevice) {
    if (auto device = openOpenALBackend(log, bank_)) {
      use(std::move(device));
      return;
    }
    log.info("sound: no sound device, playing silently");
  } else if (choice == "silent") {
    log.info("sound: BOLTFALL_AUDIO=silent, playing silently");
  } else {
    log.info("sound: headless run, playing silently");
  }
  use(makeSilentBackend(bank_));
}

// Voices are remade on the silent backend, so sources still playing count their clips from the
// beginning again.
void Audio::close() { use(makeSilentBackend(bank_)); }

void Audio::use(std::unique_ptr<AudioBackend> backend) {
  // Live sources move over: their old voices go first, while the old backend still exists.
  if (backend_)
    for (AudioSource* s : sources_) backend_->destroyVoice(s->voice_);
  backend_ = std::move(backend);
  backendName_ = std::string(backend_->name());
  backend_->setListenerGain(listenerVolume_);
  // A new backend knows nothing of earlier pauses, so it is told before any voice plays; otherwise
  // sounds would start during a pause.
  backend_->setListenerPaused(listenerPaused_ || backgroundPaused_);
  for (AudioSource* s : sources_) {
    s->voice_ = backend_->createVoice();
    // Forced because `sent_` describes the destroyed voice: an unchanged source would otherwise
    // leave the new voice at its defaults.
    apply(*s, true);
    if (s->playing_) backend_->play(s->voice_, s->clip);
  }
}

void Audio::update(double realSeconds) {
  // Settings go first so that this frame's time is counted at the current pitch; ended clips are
  // read only after the backend has moved on.
  for (AudioSource* s : sources_) apply(*s, false);
  backend_->update(realSeconds);
  for (AudioSource* s : sources_)
    if (s->playing_ && !backend_->isPlaying(s->voice_)) s->playing_ = false;
}

void Audio::setListenerVolume(float v) {
  listenerVolume_ = clamp01(v);
  backend_->setListenerGain(listenerVolume_);
}

void Audio::setListenerPaused(bool p) {
  listenerPaused_ = p;
  // Both flags are combined at each change: with the game's and the background pause on, clearing
  // one still sends true.
  backend_->setListenerPaused(listenerPaused_ || backgroundPaused_);
}

void Audio::setBackgroundPaused(bool p) {
  backgroundPaused_ = p;
  backend_->setListenerPaused(listenerPaused_ || backgroundPaused_);
}

float Audio::groupVolume(std::string_view group) const {
  auto it = groups_.find(group);
  return it == groups_.end() ? 1.0f : it->second;
}

void Audio::setGroupVolume(std::string_view group, float v) {
  auto it = groups_.find(group);
  if (it == groups_.end()) it = groups_.emplace(std::string(group), 1.0f).first;
  it->second = clamp01(v);
  // Sent at once to the group's sources, without waiting for the next update().
  for (AudioSource* s : sources_)
    if (s->mixerGroup == group) apply(*s, false);
}

void Audio::attach(AudioSource& s) {
  // A second attach would create another voice and list the source twice.
  if (s.audio_) return;
  s.audio_ = this;
  s.voice_ = backend_->createVoice();
  sources_.push_back(&s);
  apply(s, true);
  // play() may have come before the source went live (play on awake): it starts now.
  if (s.playing_) backend_->play(s.voice_, s.clip);
}

void Audio::detach(AudioSource& s) {
  // Ignores sources that are not attached here, whose voice number could belong to another
  // source's voice in this backend.
  if (s.audio_ != this) return;
  backend_->destroyVoice(s.voice_);
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &s), sources_.end());
  s.audio_ = nullptr;
  s.voice_ = 0;
}

void Audio::play(AudioSource& s) {
  // Volume, pitch and loop as they are now: gameplay sets them just before playing.
  apply(s, false);
  backend_->play(s.voice_, s.clip);
}

void Audio::pause(AudioSource& s) { backend_->pause(s.voice_); }

void Audio::stop(AudioSource& s) { backend_->stop(s.voice_); }

void Audio::apply(AudioSource& s, bool force) {
  VoiceParams p;
  // For example, volume 3 counts as 1, and in a group at 0.5 the gain is 0.5.
  p.gain = clamp01(s.volume) * groupVolume(s.mixerGroup);
  // NaN is tested first because clamp would let it through; a pitch of 0 or below becomes 0.01,
  // keeping the rate positive.
  p.pitch = std::isnan(s.pitch) ? 1.0f : std::clamp(s.pitch, 0.01f, 8.0f);
  p.loop = s.loop;
  p.ignoreListenerPause = s.ignoreListenerPause;
  if (!force && p == s.sent_) return;
  s.sent_ = p;
  backend_->setParams(s.voice_, p);
}

}  // namespace pf
