// Sound through OpenAL Soft for real: its wave-file backend plays in real time into a WAV file
// instead of a sound card, and the file tells what a player would have heard.
//
// OpenAL Soft reads its configuration once per process, at its first call, so every test here
// points it at the same configuration file (one per test process) before opening the device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_bank.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_clips.h"
#include "support/test_engine.h"

using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

using testing_support::registerTestClips;

// The WAV file OpenAL Soft writes in this process, under a configuration written once.
const std::filesystem::path& waveFile() {
  static TempDir dir;
  static const std::filesystem::path out = [] {
    std::filesystem::path conf = dir.path() / "alsoft.conf";
    std::filesystem::path wav = dir.path() / "out.wav";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    return wav;
  }();
  return out;
}

// Whether the file's RIFF and data sizes were filled in: the wave backend does it when the device
// closes.
bool wavFinished(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12) return false;
  std::uint32_t riff = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
  return riff + 8 == bytes.size();
}

// The samples of a WAV file (16-bit PCM or 32-bit float, any channel count, interleaved).
std::vector<float> readWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto byte = [&](size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
  auto u16 = [&](size_t at) { return static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8); };
  auto u32 = [&](size_t at) { return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16; };
  std::vector<float> out;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return out;
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id(bytes.data() + at, 4);
    size_t size = u32(at + 4), body = at + 8;
    if (id == "fmt " && body + 16 <= bytes.size()) {
      format = u16(body);
      bits = u16(body + 14);
      if (format == 0xFFFE && body + 26 <= bytes.size()) format = u16(body + 24);  // extensible: the sub-format
    } else if (id == "data") {
      // A file whose writer did not finish has no size yet: take what is there.
      size_t end = size == 0 || body + size > bytes.size() ? bytes.size() : body + size;
      if (format == 3 && bits == 32) {
        for (size_t i = body; i + 4 <= end; i += 4) {
          float f;
          std::memcpy(&f, bytes.data() + i, 4);
          out.push_back(f);
        }
      } else if (format == 1 && bits == 16) {
        for (size_t i = body; i + 2 <= end; i += 2) out.push_back(static_cast<std::int16_t>(u16(i)) / 32768.0f);
      }
      break;
    }
    at = body + size + (size & 1);
  }
  return out;
}

double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

/// A headless game whose Audio plays through OpenAL Soft into the wave file.
class WaveAudio : public testing::Test {
 protected:
  WaveAudio() : game(std::make_unique<TestEngine>(TestEngineOptions{})) { registerTestClips(audio().bank()); }

  void SetUp() override {
    const std::filesystem::path& wav = waveFile();
    std::filesystem::remove(wav);
    const char* old = std::getenv("BOLTFALL_AUDIO");
    std::optional<std::string> before = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("BOLTFALL_AUDIO", "openal", 1);
    audio().open(true, game->engine().log());
    if (before) {
      setenv("BOLTFALL_AUDIO", before->c_str(), 1);
    } else {
      unsetenv("BOLTFALL_AUDIO");
    }
    ASSERT_EQ(audio().backendName(), "openal") << "OpenAL Soft's wave backend did not open";
    ASSERT_TRUE(std::filesystem::exists(wav))
        << "OpenAL wrote no wave file: was it initialised in this process before ALSOFT_CONF was set?";
  }

  pf::Audio& audio() { return game->engine().audio(); }
  pf::AudioSource& makeSource(const char* clip, const char* group = "") {
    auto* s = game->engine().world().createObject(clip).addComponent<pf::AudioSource>();
    s->clip = clip;
    s->mixerGroup = group;
    return *s;
  }
  /// Lets `seconds` of real time pass (the wave backend mixes in real time), with sound frames.
  void run(double seconds) {
    const auto step = std::chrono::milliseconds(20);
    for (double t = 0; t < seconds; t += 0.02) {
      std::this_thread::sleep_for(step);
      audio().update(0.02);
    }
  }
  /// Closes the device (the file is complete after that) and reads what was heard.
  std::vector<float> heard() {
    audio().close();
    return readWav(waveFile());
  }

  std::unique_ptr<TestEngine> game;
};

struct HearCase {
  const char* name;
  float listenerVolume;
  float effectsVolume;
  bool listenerPaused;
  bool audible;
  bool ignoresPause = false;  // the source plays on through the listener's pause
};
void PrintTo(const HearCase& c, std::ostream* os) { *os << c.name; }

class WaveHearing : public WaveAudio, public testing::WithParamInterface<HearCase> {};

TEST_P(WaveHearing, AToneIsHeardUnlessSomethingSilencesIt) {
  const HearCase& c = GetParam();
  audio().setListenerVolume(c.listenerVolume);
  audio().setGroupVolume("Effects", c.effectsVolume);
  audio().setListenerPaused(c.listenerPaused);
  pf::AudioSource& tone = makeSource("tone", "Effects");
  tone.ignoreListenerPause = c.ignoresPause;
  tone.play();
  run(0.3);
  if (c.listenerPaused) {
    EXPECT_TRUE(tone.isPlaying()) << "held by the listener, it still counts as playing";
  }
  std::vector<float> samples = heard();
  ASSERT_GT(samples.size(), 44100u / 10) << "the wave backend wrote at least a tenth of a second";
  if (c.audible) {
    EXPECT_GT(rms(samples), 0.01);
  } else {
    EXPECT_LT(rms(samples), 1e-5);
  }
}

INSTANTIATE_TEST_SUITE_P(Audio, WaveHearing,
                         testing::Values(HearCase{"Heard", 1, 1, false, true},
                                         HearCase{"ListenerVolumeZero", 0, 1, false, false},
                                         HearCase{"EffectsGroupVolumeZero", 1, 0, false, false},
                                         HearCase{"ListenerPaused", 1, 1, true, false},
                                         HearCase{"ListenerPausedButTheSourceIgnoresIt", 1, 1, true, true, true},
                                         HearCase{"IgnoringThePauseStillHearsTheVolume", 0, 1, true, false, true}),
                         [](const testing::TestParamInfo<HearCase>& p) { return std::string(p.param.name); });

TEST_F(WaveAudio, AClipThatDoesNotLoopEndsAndALoopGoesOn) {
  pf::AudioSource& once = makeSource("knock");  // 0.35 s, at double speed 0.175 s
  once.pitch = 2;
  pf::AudioSource& looped = makeSource("clack");  // 0.30 s
  looped.loop = true;
  once.play();
  looped.play();
  run(0.4);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_GT(rms(heard()), 0.001);
}

TEST_F(WaveAudio, ShuttingDownWithALoopPlayingClosesTheDevice) {
  pf::AudioSource& siren = makeSource("siren");
  siren.loop = true;
  siren.play();
  run(0.1);
  game.reset();  // the engine goes, with its objects and its Audio
  EXPECT_TRUE(wavFinished(waveFile())) << "the device was closed and the file finished";
  EXPECT_GT(rms(readWav(waveFile())), 0.001);
}

}  // namespace
