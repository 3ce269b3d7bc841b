#pragma once
// The camera of a story level. It opens on the story scene, flies to the board a few seconds
// later (taps are accepted only from the end of that move), flies back to the story scene when
// the board is cleared so the ending can play there, and shows the fail view in the pig and ape
// levels. It moves the object it sits on.
#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace pf {
class MeshRenderer;
class TweenAnimation;
}

class Cameramove final : public pf::Component {
 public:
  /// The live camera mover of the current level; null when the level has none.
  static pf::Ref<Cameramove> Instance;

  /// The story view, where the endings play (its world position and rotation are used).
  pf::Ref<pf::Object> originalpos;
  /// The board view, where the puzzle is played.
  pf::Ref<pf::Object> changePos;
  /// The fail view.
  pf::Ref<pf::Object> FailCam;
  /// Set by the level scene; nothing plays it.
  pf::Ref<pf::TweenAnimation> Animalanim;
  /// The opening view of the fight level.
  pf::Ref<pf::Object> wedcam;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  /// The intro: in the fight level a 2 s move to `wedcam` and 1 s of real time; elsewhere 3 s
  /// of real time; then FirstChange().
  void onStart() override;

  /// To the board view: 2.5 s move of the position (scaled time), the rotation jumps at once;
  /// taps are accepted from the end of the move.
  void FirstChange();
  /// Back to the story view (2.5 s, rotation at once); at the end the ending begins
  /// (GameManager::DoorOpen).
  void SecondChange();
  /// To the fail view (1.5 s, rotation at once), then "Fail" on the story animal. Only in the
  /// Pig and Kingkong modes; elsewhere nothing.
  void fail();

 private:
  /// The stage fades out while the camera flies to the board, and in again on the way back: it
  /// dissolves into the level's background instead of floating over it, and nothing of it shows
  /// beside the board during the puzzle. `to` is the stage's opacity at the end, 0..1.
  void fadeStage(float to, float seconds);
  /// Every drawing of the level that is not the board's own (pieces, bolts, holes, keys, locks,
  /// coins, the plate): the stage.
  std::vector<pf::Ref<pf::MeshRenderer>> stageDrawings() const;
  float stageOpacity_ = 1;

  /// Moves this object's world position to `view`'s over `seconds` of scaled time (default ease)
  /// and sets its rotation to `view`'s at once; `arrived` runs at the end of the move. A missing
  /// view is logged and `arrived` runs at once, so the level goes on.
  void flyTo(const pf::Ref<pf::Object>& view, const char* viewName, float seconds, std::function<void()> arrived);
};
