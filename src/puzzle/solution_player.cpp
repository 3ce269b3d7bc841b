#include "puzzle/solution_player.h"

#include <fmt/format.h>

#include "platform/engine.h"
#include "platform/harness/runner.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/scene/world.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/TouchDrop.h"
#include "puzzle/board_rest.h"

namespace {

/// Whether the board would act on a tap on `target` now.
bool accepts(const std::string& target) {
  GameManager* gm = GameManager::instance.get();
  TouchDrop* td = TouchDrop::instance.get();
  if (!gm || !td || !td->start || gm->gamestate != GameManager::State::Done) return false;
  // A transfer still on its way holds the spare pin: let it land first, so that every move of a
  // solution starts from a board at rest.
  if (pf::Object* spare = gm->dupcolider.get())
    if (auto* pin = spare->getComponent<pf::CircleCollider2D>(); pin && pin->enabled()) return false;
  if (!piecesAtRest()) return false;
  pf::Object* o = pf::world().findByName(target);
  if (!o) return false;
  if (target.rfind("Bolt", 0) == 0) return o->compareTag("BOLT");
  return o->compareTag("Fill") && gm->dupPlug;
}

}  // namespace

bool playStoredSolution(pf::ScriptRunner& runner, std::string& error) { return playStoredSolution(runner, error, {}); }

bool playStoredSolution(pf::ScriptRunner& runner, std::string& error, const std::function<void()>& beforeFirstTap) {
  LevelInfo* info = LevelInfo::instance.get();
  if (!info) {
    error = "the current scene has no stored solution";
    return false;
  }
  const std::vector<std::string> moves = info->solution;
  // A story level takes taps only once its camera has flown from the story view to the board.
  const int introLimit = static_cast<int>(kIntroWaitLimitSeconds * 60);
  for (int waited = 0; !(TouchDrop::instance && TouchDrop::instance->start); ++waited) {
    if (waited > introLimit) {
      error = fmt::format("the board never took taps: they were still off after {:.0f} s (a story level's camera "
                          "must reach its board view)",
                          kIntroWaitLimitSeconds);
      return false;
    }
    if (!runner.runFrames(1)) return true;
  }
  const int limit = static_cast<int>(kMoveWaitLimitSeconds * 60);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    int waited = 0;
    while (!accepts(moves[i])) {
      if (++waited > limit) {
        error = fmt::format("move {} ({}): the board did not accept it within {:.0f} s", i + 1, moves[i],
                            kMoveWaitLimitSeconds);
        return false;
      }
      if (!runner.runFrames(1)) return true;
    }
    if (i == 0 && beforeFirstTap) beforeFirstTap();
    std::string why;
    if (!runner.tapObject(moves[i], why)) {
      error = fmt::format("move {} ({}): {}", i + 1, moves[i], why);
      return false;
    }
  }
  return true;
}
