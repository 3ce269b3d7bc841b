#pragma once
// Anchors the board and the camera at the fixed places every level is framed from.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class Board final : public pf::Component {
 public:
  static pf::Ref<Board> instance;
  /// The scene's camera object, found when the board wakes.
  pf::Ref<pf::Object> cam;

  /// Before any component's start: the board to (0, -0.2, -1); the camera to (0, -1, -11),
  /// unrotated, with a 65 degree vertical field of view.
  void onAwake() override;
};
