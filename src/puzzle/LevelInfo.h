#pragma once
// What the level file says about the level beyond its board: its name, whether it teaches, and
// the stored solution that the level checks and `play-solution` replay.
#include <string>
#include <vector>

#include "platform/scene/component.h"

class LevelInfo final : public pf::Component {
 public:
  static pf::Ref<LevelInfo> instance;
  std::string levelName;
  bool tutorial = false;
  /// The level file, relative to the content folder.
  std::string file;
  /// Taps in order: "Bolt3" taps a bolt, "Hole5" a hole.
  std::vector<std::string> solution;

  void fields(pf::FieldVisitor& v) override {
    pf::field(v, "levelName", levelName);
    pf::field(v, "tutorial", tutorial);
    pf::field(v, "file", file);
    pf::field(v, "solution", solution);
  }
  void onAwake() override { instance = this; }
};
