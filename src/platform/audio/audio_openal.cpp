#include "platform/audio/audio_openal.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/clip_maker.h"
#include "platform/audio/sound_bank.h"
#include "platform/log/log.h"

namespace pf {

namespace {

class OpenALBackend final : public AudioBackend {
 public:
  OpenALBackend(ALCdevice* device, ALCcontext* context, Log& log, const SoundBank& bank)
      : device_(device), context_(context), log_(log), bank_(bank) {}

  ~OpenALBackend() override {
    // Deleting a source stops it; the buffers are free once no source uses them.
    for (auto& [id, v] : voices_)
      if (v.source) alDeleteSources(1, &v.source);
    for (auto& [name, b] : buffers_)
      if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    // Closing the device joins OpenAL Soft's mixing thread.
    alcCloseDevice(device_);
  }

  std::string_view name() const override { return "openal"; }

  VoiceId createVoice() override {
    Voice v;
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
      v.source = 0;
      if (!warnedSources_) log_.warning("sound: OpenAL has no more sources; further sounds stay silent");
      warnedSources_ = true;
    } else {
      // Every sound is heard flat at the listener: the game has no positional sound.
      alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(v.source, AL_POSITION, 0, 0, 0);
      alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
    }
    VoiceId id = next_++;
    voices_.emplace(id, v);
    return id;
  }

  void destroyVoice(VoiceId id) override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (it->second.source) alDeleteSources(1, &it->second.source);
    voices_.erase(it);
  }

  void setParams(VoiceId id, const VoiceParams& p) override {
    Voice* v = find(id);
    if (!v) return;
    v->loop = p.loop;
    v->ignoresPause = p.ignoreListenerPause;
    if (!v->source) return;
    alSourcef(v->source, AL_GAIN, p.gain);
    alSourcef(v->source, AL_PITCH, p.pitch);
    alSourcei(v->source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  }

  void play(VoiceId id, std::string_view clip) override {
    Voice* v = find(id);
    if (!v) return;
    v->wanted = true;
    if (!v->source) return;
    alSourceStop(v->source);
    if (!v->bound || v->clip != clip) {
      v->clip = std::string(clip);
      bind(*v);
    }
    if (!v->hasBuffer) return;
    alSourceRewind(v->source);
    // While the listener is paused the voice waits at its start (AL_INITIAL) for the resume.
    if (!paused_ || v->ignoresPause) alSourcePlay(v->source);
  }

  void pause(VoiceId id) override {
    Voice* v = find(id);
    if (!v) return;
    v->wanted = false;
    if (v->source && state(*v) == AL_PLAYING) alSourcePause(v->source);
  }

  void stop(VoiceId id) override {
    Voice* v = find(id);
    if (!v) return;
    v->wanted = false;
    if (v->source) alSourceStop(v->source);
  }

  bool isPlaying(VoiceId id) override {
    Voice* v = find(id);
    if (!v || !v->wanted) return false;
    if (v->source && !v->bound) return true;  // its clip is still being made: it will start then
    if (!v->source || !v->hasBuffer) {
      // Silence: a looping one goes on, one that does not loop is over at once.
      if (!v->loop) v->wanted = false;
      return v->loop;
    }
    if (state(*v) == AL_STOPPED) {
      v->wanted = false;
      return false;
    }
    return true;  // playing, or held by the listener's pause
  }

  void setListenerGain(float gain) override { alListenerf(AL_GAIN, gain); }

  void setListenerPaused(bool paused) override {
    if (paused == paused_) return;
    paused_ = paused;
    // One call for all voices, so they stop and go on together.
    std::vector<ALuint> sources;
    for (auto& [id, v] : voices_) {
      if (!v.wanted || !v.source || !v.hasBuffer || v.ignoresPause) continue;
      ALint s = state(v);
      if (paused ? s == AL_PLAYING : (s == AL_PAUSED || s == AL_INITIAL)) sources.push_back(v.source);
    }
    if (sources.empty()) return;
    if (paused) {
      alSourcePausev(static_cast<ALsizei>(sources.size()), sources.data());
    } else {
      alSourcePlayv(static_cast<ALsizei>(sources.size()), sources.data());
    }
  }

  // OpenAL mixes on its own thread; here the clips made since the last frame become buffers, and
  // voices that waited for them start if they are still wanted.
  void update(double) override {
    // Once the game has registered its clips (after the device opened), the whole bank is made
    // on the maker's thread, so that most clips are ready before they are first played.
    if (!prewarmed_ && !bank_.catalogue().empty()) {
      prewarmed_ = true;
      maker_.queueCatalogue(snapshot());
    }
    auto finished = maker_.takeFinished();
    if (finished.empty()) return;
    for (auto& [name, clip] : finished) made_.insert_or_assign(name, std::move(clip));
    for (auto& [id, v] : voices_) {
      if (!v.source || v.bound || v.clip.empty()) continue;
      bind(v);
      if (v.bound && v.hasBuffer && v.wanted) {
        alSourceRewind(v.source);
        if (!paused_ || v.ignoresPause) alSourcePlay(v.source);
      }
    }
  }

 private:
  struct Voice {
    ALuint source = 0;  // 0: a mute voice (OpenAL ran out of sources)
    std::string clip;   // bound clip name, once bound
    bool bound = false;
    bool hasBuffer = false;
    bool loop = false;
    bool wanted = false;  // play() was asked for and it has not ended, paused or stopped since
    bool ignoresPause = false;  // plays on while the listener is paused
  };

  Voice* find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
  }

  static ALint state(const Voice& v) {
    ALint s = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &s);
    return s;
  }

  /// A copy of the bank for the maker's thread, made again when the game's bank has changed.
  ClipMaker::Bank snapshot() {
    if (!snapshot_ || snapshotVersion_ != bank_.version()) {
      snapshot_ = std::make_shared<const SoundBank>(bank_);
      snapshotVersion_ = bank_.version();
    }
    return snapshot_;
  }

  /// Binds the voice's clip when its buffer can be had now; otherwise asks for the clip to be
  /// made next and leaves the voice unbound (silent) until update() finds it made.
  void bind(Voice& v) {
    v.bound = false;
    v.hasBuffer = false;
    ALuint buffer = 0;
    if (!bufferOf(v.clip, buffer)) {
      alSourcei(v.source, AL_BUFFER, 0);
      maker_.request(v.clip, snapshot());
      return;
    }
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    v.bound = true;
    v.hasBuffer = buffer != 0;
  }

  /// The clip's buffer (0 for names the bank does not know) once the clip has been made; false
  /// while it has not.
  bool bufferOf(std::string_view clip, ALuint& out) {
    if (auto it = buffers_.find(clip); it != buffers_.end()) {
      out = it->second;
      return true;
    }
    if (!bank_.find(clip)) {
      buffers_.emplace(std::string(clip), 0);
      out = 0;
      return true;
    }
    auto ready = made_.find(clip);
    if (ready == made_.end()) return false;
    Clip made = std::move(ready->second);
    made_.erase(ready);
    ALuint buffer = 0;
    if (!made.samples.empty()) {
      alGetError();
      alGenBuffers(1, &buffer);
      alBufferData(buffer, AL_FORMAT_MONO16, made.samples.data(),
                   static_cast<ALsizei>(made.samples.size() * sizeof(made.samples[0])), Clip::kSampleRate);
      if (alGetError() != AL_NO_ERROR) {
        log_.warning("sound: OpenAL refused the clip {}; it stays silent", clip);
        alDeleteBuffers(1, &buffer);
        buffer = 0;
      }
    }
    buffers_.emplace(std::string(clip), buffer);
    out = buffer;
    return true;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  Log& log_;
  const SoundBank& bank_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::map<std::string, ALuint, std::less<>> buffers_;
  std::map<std::string, Clip, std::less<>> made_;  // made, not yet a buffer
  VoiceId next_ = 1;
  bool paused_ = false;
  bool warnedSources_ = false;
  ClipMaker::Bank snapshot_;
  std::uint64_t snapshotVersion_ = 0;
  bool prewarmed_ = false;
  ClipMaker maker_;  // last: its thread is joined first
};

}  // namespace

std::unique_ptr<AudioBackend> openOpenALBackend(Log& log, const SoundBank& bank) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  const ALCchar* deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
  std::string name = deviceName ? deviceName : "?";
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    log.warning("sound: OpenAL opened \"{}\" but could not start playing on it", name);
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  log.info("sound: playing through OpenAL on \"{}\"", name);
  return std::make_unique<OpenALBackend>(device, context, log, bank);
}

}  // namespace pf
