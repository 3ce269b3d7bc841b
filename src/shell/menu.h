#pragma once
// A direct loader: when its scene starts it opens the scene of the highest unlocked level at
// once, without the menu's loading screen. It maps "levelnumber" straight to a build index (no
// + 1), and a value past the last scene opens a random scene between the menu and the
// second-to-last one.
#include "platform/scene/component.h"

class menu final : public pf::Component {
 public:
  void onStart() override;
};
