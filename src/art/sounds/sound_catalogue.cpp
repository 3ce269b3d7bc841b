// The game's clips by name, with their lengths: what the sound registry's sounds play.
#include "art/sounds/sound_recipes.h"
#include "platform/audio/sound_bank.h"

namespace boltfall::art {
namespace {

template <int N>
void hitOf(synth::Samples& s) {
  recipes::hit(s, N);
}

// Lengths of the music loops: whole bars, so the loop point falls on a downbeat.
constexpr double kMenuLoopSeconds = 4 * 4 * 60.0 / 90;    // four bars at 90 beats a minute
constexpr double kLevelLoopSeconds = 4 * 4 * 60.0 / 100;  // four bars at 100 beats a minute

struct Entry {
  const char* name;
  double seconds;
  bool loops;
  ClipRecipe recipe;
};

// clang-format off
constexpr Entry kEntries[] = {
    {"bolt", 0.40, false, recipes::bolt},
    {"fill", 0.55, false, recipes::fill},
    {"confetti", 0.90, false, recipes::confetti},
    {"wooddrop", 0.50, false, recipes::woodDrop},
    {"key", 0.60, false, recipes::key},
    {"lock", 0.30, false, recipes::lock},
    {"refused", 0.25, false, recipes::refused},
    {"coin", 0.50, false, recipes::coin},
    {"collectcoin", 0.70, false, recipes::collectCoin},
    {"win", 1.60, false, recipes::win},
    {"booster", 0.90, false, recipes::booster},
    {"lesstime", 1.00, false, recipes::lessTime},
    {"timeup", 1.00, false, recipes::timeUp},
    {"normaltime", 1.00, false, recipes::normalTime},
    {"door", 1.20, false, recipes::door},
    {"cheetah", 1.00, false, recipes::cheetah},
    {"elephant", 1.10, false, recipes::elephant},
    {"pig", 0.60, false, recipes::pig},
    {"birds", 1.20, false, recipes::birds},
    {"cats", 0.90, false, recipes::cats},
    {"dogs", 0.70, false, recipes::dogs},
    {"flamingo", 0.70, false, recipes::flamingo},
    {"rabbit", 0.40, false, recipes::rabbit},
    {"zebra", 1.20, false, recipes::zebra},
    {"police", 1.60, false, recipes::police},
    {"kingkong", 1.40, false, recipes::kingKong},
    {"chain", 0.80, false, recipes::chain},
    {"girl", 1.00, false, recipes::girl},
    {"punch", 0.40, false, recipes::punch},
    {"hit0", 0.35, false, hitOf<0>},
    {"hit1", 0.35, false, hitOf<1>},
    {"hit2", 0.35, false, hitOf<2>},
    {"hit3", 0.35, false, hitOf<3>},
    {"hit4", 0.35, false, hitOf<4>},
    {"hit5", 0.35, false, hitOf<5>},
    {"click", 0.10, false, recipes::click},
    {"playbutton", 0.46, false, recipes::playButton},
    {"music_menu", kMenuLoopSeconds, true, recipes::musicMenu},
    {"music_level", kLevelLoopSeconds, true, recipes::musicLevel},
};
// clang-format on

}  // namespace

void registerSounds(SoundBank& bank) {
  for (const Entry& e : kEntries) bank.add({e.name, e.seconds, e.loops}, e.recipe);
}

}  // namespace boltfall::art
