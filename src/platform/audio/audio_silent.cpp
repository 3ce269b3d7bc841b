// The silent backend: no device, only each voice's state and where it is in its clip.
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_bank.h"

namespace pf {

namespace {

class SilentBackend final : public AudioBackend {
 public:
  explicit SilentBackend(const SoundBank& bank) : bank_(bank) {}
  std::string_view name() const override { return "silent"; }

  VoiceId createVoice() override {
    VoiceId id = next_++;
    voices_[id];
    return id;
  }
  void destroyVoice(VoiceId v) override { voices_.erase(v); }
  void setParams(VoiceId v, const VoiceParams& p) override {
    if (auto* x = find(v)) x->params = p;
  }
  void play(VoiceId v, std::string_view clip) override {
    if (auto* x = find(v)) {
      x->length = bank_.lengthSeconds(clip);
      x->position = 0;
      x->playing = true;
    }
  }
  void pause(VoiceId v) override {
    if (auto* x = find(v)) x->playing = false;
  }
  void stop(VoiceId v) override {
    if (auto* x = find(v)) {
      x->playing = false;
      x->position = 0;
    }
  }
  bool isPlaying(VoiceId v) override {
    auto* x = find(v);
    return x && x->playing;
  }
  void setListenerGain(float) override {}
  void setListenerPaused(bool paused) override { paused_ = paused; }

  void update(double realSeconds) override {
    if (realSeconds <= 0) return;
    for (auto& [id, x] : voices_) {
      if (!x.playing || (paused_ && !x.params.ignoreListenerPause)) continue;
      x.position += realSeconds * x.params.pitch;
      if (x.position < x.length) continue;
      if (!x.params.loop) {
        x.playing = false;
      } else if (x.length > 0) {
        x.position = std::fmod(x.position, x.length);
      }
      // A looping voice with no clip plays silence for ever, as a looping empty source does.
    }
  }

 private:
  struct Voice {
    VoiceParams params;
    double length = 0;    // seconds of the clip at pitch 1
    double position = 0;  // seconds into the clip at pitch 1
    bool playing = false;
  };
  Voice* find(VoiceId v) {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
  }
  const SoundBank& bank_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend(const SoundBank& bank) { return std::make_unique<SilentBackend>(bank); }

}  // namespace pf
