/*
 * Turns the running scene into a compact StateKey, then derives the moves on offer and a minimum
 * of moves still needed. Layout::of supplies the level's fixed facts, readBoard looks scene
 * objects up by name and fills the key and the per-hole lists, and legalMoves and movesLowerBound
 * work on those values alone. Equal keys count as one position, so the same board must always
 * yield the same key. Holes and pieces each take one bit of a 64-bit mask and keys one of 32,
 * which bounds their indices.
 */
#include "puzzle/solver/board_reading.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics3d/collider.h"
#include "platform/engine.h"
#include "platform/scene/world.h"
#include "puzzle/GameManager.h"

namespace solver {
namespace {
/// A plug this close to a hole (board units, in the board plane) stands in it.
constexpr float kInHole = 0.12f;
// Packs the grid cells of x, y and angle into 16 bits each. On the default grid x 2.4, y -1.2 and
// angle 0.8 become cells 2, 0xffff (-1) and 1.
std::uint64_t poseOf(const pf::Object& piece, const PoseGrid& grid) {
  const pf::Vec3 p = piece.position();
  const pf::Quat q = piece.rotation();
  // q and -q are the same rotation but give angles a full turn apart; the loops below fold both
  // into one value.
  float angle = 2 * std::atan2(q.z, q.w);
  // Half a turn looks the same for a symmetric plank only; every angle is kept in (-pi, pi].
  while (angle > 3.14159265f) angle -= 6.2831853f;
  while (angle <= -3.14159265f) angle += 6.2831853f;
  // The mask keeps a negative cell's sign bits out of the neighbouring fields.
  auto cell = [](float v, float step) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v / step)) & 0xffff); };
  return cell(p.x, grid.step) | cell(p.y, grid.step) << 16 | cell(angle, grid.angleStep) << 32;
}

// Each step can be undone, so different inputs never collide here; the added constant keeps 0 from
// mapping to 0.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}
}  // namespace

// Nesting makes the field order count: the same bits in filledHoles or in fallenPieces hash
// differently.
std::uint64_t hashOf(const StateKey& key) {
  return mix(key.filledHoles ^ mix(key.fallenPieces ^ mix(key.takenKeys ^ mix(key.poses))));
}

std::string boltName(int bolt) { return fmt::format("Bolt{}", bolt); }
std::string holeName(int hole0) { return fmt::format("Hole{}", hole0 + 1); }

Layout Layout::of(const level::Level& lvl) {
  Layout l;
  l.holes = static_cast<int>(lvl.holes.size());
  l.pieces = static_cast<int>(lvl.pieces.size());
  l.bolts = static_cast<int>(lvl.bolts.size());
  l.keys = static_cast<int>(lvl.keys.size());
  for (const auto& p : lvl.pieces) {
    std::vector<int> holes;
    // The level numbers holes from 1, masks and lists here from 0.
    for (int h : p.over) holes.push_back(h - 1);
    l.over.push_back(std::move(holes));
  }
  return l;
}

BoardRead readBoard(const Layout& layout) {
  auto& world = pf::world();
  BoardRead r;
  r.boltAt.assign(static_cast<std::size_t>(layout.holes), 0);
  r.tappableAt.assign(static_cast<std::size_t>(layout.holes), false);
  r.freeHole.assign(static_cast<std::size_t>(layout.holes), false);
  std::vector<pf::Vec3> holeAt;
  for (int h = 0; h < layout.holes; ++h) {
    pf::Object* hole = world.findByName(holeName(h));
    // A hole that isn't found is put out of reach of every plug, so the indices stay aligned.
    holeAt.push_back(hole ? hole->position() : pf::Vec3{1e9f, 1e9f, 0});
  }
  for (int b = 1; b <= layout.bolts; ++b) {
    pf::Object* plug = world.findByName(fmt::format("Plug{}", b));
    if (!plug || !plug->activeInHierarchy()) continue;  // taken out by the unscrew power-up
    const pf::Vec3 p = plug->position();
    for (int h = 0; h < layout.holes; ++h) {
      const float dx = p.x - holeAt[static_cast<std::size_t>(h)].x, dy = p.y - holeAt[static_cast<std::size_t>(h)].y;
      // Squared distances: offsets 0.06 and 0.08 give 0.01, within 0.0144. A plug near no hole
      // sets no bit.
      if (dx * dx + dy * dy > kInHole * kInHole) continue;
      r.boltAt[static_cast<std::size_t>(h)] = b;
      r.key.filledHoles |= 1ULL << h;
      pf::Object* bolt = world.findByName(boltName(b));
      r.tappableAt[static_cast<std::size_t>(h)] = bolt && bolt->compareTag("BOLT");
      break;
    }
  }
  for (int h = 0; h < layout.holes; ++h) {
    pf::Object* hole = world.findByName(holeName(h));
    // Needs boltAt complete, so the plugs are read first.
    r.freeHole[static_cast<std::size_t>(h)] = hole && hole->compareTag("Fill") && r.boltAt[static_cast<std::size_t>(h)] == 0;
  }
  int pinBit = 0;
  for (int i = 0; i < layout.pieces; ++i) {
    pf::Object* piece = world.findByName(fmt::format("Piece{}", i + 1));
    auto* body = piece ? piece->getComponent<pf::Rigidbody2D>() : nullptr;
    const bool onBoard = body && !body->destroying();
    if (!onBoard) {
      r.key.fallenPieces |= 1ULL << i;
      pinBit += static_cast<int>(layout.over[static_cast<std::size_t>(i)].size());
      continue;
    }
    int through = 0;
    const auto& over = layout.over[static_cast<std::size_t>(i)];
    for (std::size_t j = 0; j < over.size(); ++j, ++pinBit)
      if (r.boltAt[static_cast<std::size_t>(over[j])] != 0) ++through;
    // Its pose stays out of the key, so tiny shifts don't split one position in two.
    if (through >= 2) continue;  // held fast: its bolts say where it lies
    // Held by one bolt it may swing to rest on another's pin or hang free; held by none it
    // rests on something it is not pinned by: where it lies is what the bolts do not say.
    if (through == 0) ++r.hangingPieces;
    // Adding i tells apart two pieces that swap poses; the chain depends on visiting pieces in
    // index order.
    r.key.poses = mix(r.key.poses ^ mix(poseOf(*piece, layout.poseGrid) + static_cast<std::uint64_t>(i)));
  }
  for (int k = 0; k < layout.keys; ++k) {
    pf::Object* key = world.findByName(fmt::format("Key{}", k + 1));
    auto* trigger = key ? key->getComponent<pf::Collider>() : nullptr;
    if (!key || !key->activeInHierarchy() || (trigger && !trigger->enabled())) r.key.takenKeys |= 1U << k;
  }
  GameManager* gm = GameManager::instance.get();
  // Without the check for a positive total, 0 of 0 would read as cleared.
  r.cleared = gm && gm->totalcount > 0 && gm->donecount >= gm->totalcount;
  return r;
}

std::vector<Move> legalMoves(const Layout& layout, const BoardRead& board) {
  std::vector<Move> drops, others;
  for (int from = 0; from < layout.holes; ++from) {
    if (!board.tappableAt[static_cast<std::size_t>(from)]) continue;
    for (int to = 0; to < layout.holes; ++to) {
      if (!board.freeHole[static_cast<std::size_t>(to)]) continue;
      Move m{from, to, board.boltAt[static_cast<std::size_t>(from)], false};
      // With holes 0 and 2 filled (0b101), moving 0 to 1 gives 0b110.
      const std::uint64_t after = (board.key.filledHoles & ~(1ULL << from)) | (1ULL << to);
      for (int i = 0; i < layout.pieces && !m.drops; ++i) {
        if (board.key.fallenPieces & (1ULL << i)) continue;
        bool through = false, before = false;
        for (int h : layout.over[static_cast<std::size_t>(i)]) {
          before = before || (board.key.filledHoles >> h & 1);
          through = through || (after >> h & 1);
        }
        // A piece that was already unpinned doesn't count, nor does one lying over both `from` and
        // `to`.
        m.drops = before && !through;
      }
      (m.drops ? drops : others).push_back(m);
    }
  }
  drops.insert(drops.end(), others.begin(), others.end());
  return drops;
}

// Collecting holes in a mask counts a shared bolt once: pieces over holes {0,1} and {1,2}, all
// filled, give 3, not 4.
int movesLowerBound(const Layout& layout, const StateKey& key) {
  std::uint64_t pinning = 0;
  for (int i = 0; i < layout.pieces; ++i) {
    if (key.fallenPieces & (1ULL << i)) continue;
    for (int h : layout.over[static_cast<std::size_t>(i)]) pinning |= (key.filledHoles >> h & 1) << h;
  }
  return __builtin_popcountll(pinning);
}

}  // namespace solver
