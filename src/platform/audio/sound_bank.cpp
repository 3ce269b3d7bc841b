#include "platform/audio/sound_bank.h"

#include <array>
#include <cmath>

#include "platform/audio/sound_recipes.h"

namespace pf {

namespace {

struct Entry {
  ClipInfo info;
  void (*make)(synth::Samples&);
};

template <int N>
void hitOf(synth::Samples& s) {
  recipes::hit(s, N);
}

// Lengths of the music loops: whole bars, so the loop point falls on a downbeat.
constexpr double kMenuLoopSeconds = 4 * 4 * 60.0 / 90;    // four bars at 90 beats a minute
constexpr double kLevelLoopSeconds = 4 * 4 * 60.0 / 100;  // four bars at 100 beats a minute

// clang-format off
constexpr std::array kEntries{
    Entry{{"bolt", 0.40, false}, recipes::bolt},
    Entry{{"fill", 0.55, false}, recipes::fill},
    Entry{{"confetti", 0.90, false}, recipes::confetti},
    Entry{{"wooddrop", 0.50, false}, recipes::woodDrop},
    Entry{{"key", 0.60, false}, recipes::key},
    Entry{{"lock", 0.30, false}, recipes::lock},
    Entry{{"coin", 0.50, false}, recipes::coin},
    Entry{{"collectcoin", 0.70, false}, recipes::collectCoin},
    Entry{{"win", 1.60, false}, recipes::win},
    Entry{{"booster", 0.90, false}, recipes::booster},
    Entry{{"lesstime", 1.00, false}, recipes::lessTime},
    Entry{{"timeup", 1.00, false}, recipes::timeUp},
    Entry{{"normaltime", 1.00, false}, recipes::normalTime},
    Entry{{"door", 1.20, false}, recipes::door},
    Entry{{"cheetah", 1.00, false}, recipes::cheetah},
    Entry{{"elephant", 1.10, false}, recipes::elephant},
    Entry{{"pig", 0.60, false}, recipes::pig},
    Entry{{"birds", 1.20, false}, recipes::birds},
    Entry{{"cats", 0.90, false}, recipes::cats},
    Entry{{"dogs", 0.70, false}, recipes::dogs},
    Entry{{"flamingo", 0.70, false}, recipes::flamingo},
    Entry{{"rabbit", 0.40, false}, recipes::rabbit},
    Entry{{"zebra", 1.20, false}, recipes::zebra},
    Entry{{"police", 1.60, false}, recipes::police},
    Entry{{"kingkong", 1.40, false}, recipes::kingKong},
    Entry{{"chain", 0.80, false}, recipes::chain},
    Entry{{"girl", 1.00, false}, recipes::girl},
    Entry{{"punch", 0.40, false}, recipes::punch},
    Entry{{"hit0", 0.35, false}, hitOf<0>},
    Entry{{"hit1", 0.35, false}, hitOf<1>},
    Entry{{"hit2", 0.35, false}, hitOf<2>},
    Entry{{"hit3", 0.35, false}, hitOf<3>},
    Entry{{"hit4", 0.35, false}, hitOf<4>},
    Entry{{"hit5", 0.35, false}, hitOf<5>},
    Entry{{"click", 0.10, false}, recipes::click},
    Entry{{"playbutton", 0.46, false}, recipes::playButton},
    Entry{{"music_menu", kMenuLoopSeconds, true}, recipes::musicMenu},
    Entry{{"music_level", kLevelLoopSeconds, true}, recipes::musicLevel},
};
// clang-format on

const std::array<ClipInfo, kEntries.size()> kInfos = [] {
  std::array<ClipInfo, kEntries.size()> out{};
  for (size_t i = 0; i < kEntries.size(); ++i) out[i] = kEntries[i].info;
  return out;
}();

const Entry* entryOf(std::string_view name) {
  for (const Entry& e : kEntries)
    if (e.info.name == name) return &e;
  return nullptr;
}

}  // namespace

std::span<const ClipInfo> SoundBank::catalogue() { return kInfos; }

const ClipInfo* SoundBank::find(std::string_view name) {
  const Entry* e = entryOf(name);
  return e ? &e->info : nullptr;
}

double SoundBank::lengthSeconds(std::string_view name) {
  const ClipInfo* info = find(name);
  if (!info) return 0;
  return static_cast<double>(std::lround(info->seconds * Clip::kSampleRate)) / Clip::kSampleRate;
}

Clip SoundBank::synthesise(std::string_view name) {
  Clip clip;
  const Entry* e = entryOf(name);
  if (!e) return clip;
  synth::Samples s = synth::silence(e->info.seconds);
  e->make(s);
  clip.samples = synth::finish(s, e->info.loops);
  return clip;
}

}  // namespace pf
