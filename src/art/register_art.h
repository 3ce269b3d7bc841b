#pragma once
// The game's look and sound, handed to the engine at start-up: the painters of its meshes and
// pictures and its board backdrop (board/, story/, interface/), its clip recipes (sounds/), and
// the one component that follows a drawn pose (story/pose_anchor.h).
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
