#include "puzzle/solver/move_play.h"

#include "platform/harness/runner.h"
#include "platform/engine.h"
#include "platform/scene/world.h"
#include "puzzle/GameManager.h"
#include "puzzle/board_rest.h"

namespace solver {
namespace {
constexpr int kFramesPerSecond = 60;
/// A lift takes 0.3 s; a bolt not up after this long was not taken.
constexpr int kLiftFrames = 60;
/// Frames that hold at least two physics steps (50 a second): a board still over this many
/// frames in a row is at rest.
constexpr int kSensorFrames = 3;
}  // namespace

bool waitForRest(pf::ScriptRunner& runner, double limitSeconds) {
  const int limit = static_cast<int>(limitSeconds * kFramesPerSecond);
  for (int i = 0; i < limit; ++i) {
    if (boardSettled()) return true;
    if (!runner.runFrames(1)) return false;
  }
  return boardSettled();
}

MovePlayed playMove(pf::ScriptRunner& runner, const Move& move) {
  MovePlayed out;
  GameManager* gm = GameManager::instance.get();
  if (!gm) return out;
  std::string why;
  int frames = 0;
  const std::string bolt = boltName(move.bolt);
  if (!runner.tapObject(bolt, why)) return out;
  frames += 2;
  pf::Object* lifted = pf::world().findByName(bolt);
  for (int i = 0; i < kLiftFrames; ++i) {
    gm = GameManager::instance.get();
    if (!gm) return out;
    if (gm->gamestate == GameManager::State::Done) break;
    runner.runFrames(1);
    ++frames;
  }
  if (!gm || gm->gamestate != GameManager::State::Done || gm->dupPlug.get() != lifted) return out;
  if (!runner.tapObject(holeName(move.to), why)) return out;
  frames += 2;
  gm = GameManager::instance.get();
  if (!gm || gm->dupPlug) return out;  // the tap did not reach the hole: the bolt stays up
  out.taken = true;
  // The board is read at true rest: still after frames that held physics steps. Frames run at
  // 60 a second and the physics at 50, so a frame may hold no step at all; a piece that has
  // just lost its last bolt has not begun to fall until the next step, and would read as
  // resting unpinned. The hole sensors, too, report on physics steps.
  const int limit = static_cast<int>(kRestLimitSeconds * kFramesPerSecond);
  int waited = 0, still = 0;
  while (still < kSensorFrames && waited < limit) {
    if (!runner.runFrames(1)) break;
    ++waited;
    still = boardSettled() ? still + 1 : 0;
  }
  out.restless = still < kSensorFrames;
  out.seconds = static_cast<double>(frames + waited) / kFramesPerSecond;
  return out;
}

}  // namespace solver
