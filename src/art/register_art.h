#pragma once
// The game's look and sound, handed to the engine at start-up: the painters of its meshes and
// pictures and its board backdrop (board/, story/, interface/), its clip recipes (sounds/), and
// the one component that follows a drawn pose (story/pose_anchor.h).
//
// Cost of the drawing: a still board of 30 pieces and 40 bolts takes about 1 ms at 720 x 1280,
// one with everything moving about 4.5 ms (bench/render_bench.cpp). A story stage (sky, ground,
// cage, the ape and a dozen characters) takes under 1 ms standing still, about 3.5 ms with its
// characters moving, and about 7 ms while the camera flies and nothing can be kept
// (bench/story_bench.cpp).
namespace pf {
class ComponentRegistry;
class Engine;
class Painters;
class SoundBank;
}  // namespace pf

namespace boltfall::art {

void registerArt(pf::ComponentRegistry& components, pf::Painters& painters, pf::SoundBank& sounds);
/// The same, into the running engine's registries.
void registerArt(pf::Engine& engine);

}  // namespace boltfall::art
