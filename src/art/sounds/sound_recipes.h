#pragma once
// The game's clip recipes: one function per clip, writing into a buffer that already has the
// clip's length, and the catalogue that registers them by name (sound_catalogue.cpp).
#include "art/art_namespace.h"
#include "platform/audio/synth.h"

namespace pf {
class SoundBank;
}  // namespace pf

namespace boltfall::art {

/// Registers every clip of the game, with its length, in `bank`.
void registerSounds(SoundBank& bank);

}  // namespace boltfall::art

namespace boltfall::art::recipes {

using synth::Samples;

// The board and the level (sound_recipes_board.cpp).
void bolt(Samples& s);
void fill(Samples& s);
void confetti(Samples& s);
void woodDrop(Samples& s);
void key(Samples& s);
void lock(Samples& s);
void refused(Samples& s);
void coin(Samples& s);
void collectCoin(Samples& s);
void win(Samples& s);
void booster(Samples& s);
void lessTime(Samples& s);
void timeUp(Samples& s);
void normalTime(Samples& s);
void door(Samples& s);
void chain(Samples& s);
void punch(Samples& s);
/// The six hits of the hit cycle, `which` 0..5.
void hit(Samples& s, int which);

// Interface buttons (sound_recipes_ui.cpp).
void click(Samples& s);
void playButton(Samples& s);

// Story characters (sound_recipes_cries.cpp).
void cheetah(Samples& s);
void elephant(Samples& s);
void pig(Samples& s);
void birds(Samples& s);
void cats(Samples& s);
void dogs(Samples& s);
void flamingo(Samples& s);
void rabbit(Samples& s);
void zebra(Samples& s);
void police(Samples& s);
void kingKong(Samples& s);
void girl(Samples& s);

// Music loops (sound_recipes_music.cpp): the buffer length is a whole number of bars.
void musicMenu(Samples& s);
void musicLevel(Samples& s);

}  // namespace boltfall::art::recipes
