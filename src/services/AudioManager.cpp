/*
 * Makes one audio source per sound record when it wakes, and from then on looks records up by name
 * to play or pause them. Requests through `Play`, `Pause` and `PlayIt` are traced even when the
 * name is unknown; for a known one the volume and pitch are drawn anew before the source acts.
 */
#include "services/AudioManager.h"

#include "platform/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

pf::Ref<AudioManager> AudioManager::instance;

void AudioManager::fields(pf::FieldVisitor& v) {
  pf::field(v, "mixerGroup", mixerGroup);
  pf::field(v, "sounds", sounds);
  pf::field(v, "hitNo", hitNo);
}

void AudioManager::onAwake() {
  if (instance && instance.get() != this) {
    // The registry that came first keeps playing; this one, from a later scene, goes.
    pf::world().destroy(gameObject());
    // Returning here leaves `instance` untouched and gives the object being destroyed no sources.
    return;
  }
  instance = this;
  gameObject().dontDestroyOnLoad();
  for (Sound& s : sounds) {
    auto* source = gameObject().addComponent<pf::AudioSource>();
    source->clip = s.clip;
    source->loop = s.loop;
    source->mixerGroup = mixerGroup;
    s.source = source;
  }
}

Sound* AudioManager::find(std::string_view name) {
  // A linear scan: the list is short and the first record of a name must win.
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void AudioManager::randomiseLevel(Sound& s) {
  auto& rng = pf::random();
  // Half the variance lies on either side: 0.1 gives a factor from 0.95 to 1.05, so a volume of
  // 0.75 lands between 0.7125 and 0.7875.
  float u = rng.range(-s.volumeVariance / 2, s.volumeVariance / 2);
  float w = rng.range(-s.pitchVariance / 2, s.pitchVariance / 2);
  if (auto* src = s.source.get()) {
    src->volume = s.volume * (1 + u);
    src->pitch = s.pitch * (1 + w);
  }
}

void AudioManager::traceRequest(std::string_view op, std::string_view name, bool loop, bool found) {
  pf::engine().trace().line("sound").str("op", op).str("name", name).boolean("loop", loop).boolean("found", found);
}

void AudioManager::Play(std::string_view sound, bool loop) {
  Sound* s = find(sound);
  traceRequest("play", sound, loop, s != nullptr);
  if (!s) {
    pf::log().warning("Sound: {} not found!", sound);
    return;
  }
  auto* src = s->source.get();
  if (src) src->loop = loop;
  randomiseLevel(*s);
  if (src) src->play();
  pf::log().warning("Sound: {} played!", sound);
}

void AudioManager::Pause(std::string_view sound) {
  Sound* s = find(sound);
  // The call carries no loop flag, so the trace shows the source's current one, or false without a
  // record or source.
  traceRequest("pause", sound, s && s->source ? s->source->loop : false, s != nullptr);
  if (!s) {
    pf::log().warning("Sound: {} not found!", sound);
    return;
  }
  randomiseLevel(*s);
  if (auto* src = s->source.get()) src->pause();
}

void AudioManager::PlayIt(std::string_view sound) {
  Sound* s = find(sound);
  traceRequest("playit", sound, s && s->source ? s->source->loop : false, s != nullptr);
  if (!s) {
    pf::log().warning("Sound: {} not found!", sound);
    return;
  }
  randomiseLevel(*s);
  if (auto* src = s->source.get()) src->play();
}

void AudioManager::HitMethod() {
  Play("hit" + std::to_string(hitNo), false);
  // Steps on after the name was built: 4 becomes 5, and 5 goes back to 0.
  hitNo = hitNo < 5 ? hitNo + 1 : 0;
}
