#pragma once
// The game's art draws with the engine's types and shapes (pf::Vec2, pf::Surface, pf::shapes, the
// synthesiser pf::synth, ...): inside boltfall::art they are named without pf::.
namespace pf {}

namespace boltfall::art {
using namespace pf;
}  // namespace boltfall::art
