#pragma once
// The level controller: one per level scene. It owns the board state every puzzle component
// shares (story mode, whether a bolt move is under way, the lifted bolt, pieces to fall and
// fallen), detects the cleared board and records the win.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class GameManager final : public pf::Component {
 public:
  /// The level's story mode: which ending plays once the board is cleared.
  enum class Modes { Null, Tiger, BirdsCats, Elephant, Wednesday, Pig, Kingkong, KingKong1, Dogs };
  /// Board interaction: Select while a bolt is being lifted or lowered (taps ignored), Done otherwise.
  enum class State { Null, Idle, Select, Done, UndoDone };

  friend std::span<const std::string_view> enumNames(Modes) {
    static constexpr std::array<std::string_view, 9> names{"Null",      "Tiger", "BirdsCats", "Elephant", "Wednesday",
                                                           "Pig",       "Kingkong", "KingKong1", "Dogs"};
    return names;
  }
  friend std::span<const std::string_view> enumNames(State) {
    static constexpr std::array<std::string_view, 5> names{"Null", "Idle", "Select", "Done", "UndoDone"};
    return names;
  }

  /// The live controller of the current level.
  static pf::Ref<GameManager> instance;

  Modes gamemodes = Modes::Null;
  State gamestate = State::Done;
  /// Bolts chosen by the select-by-list pick-up (at most one).
  std::vector<pf::Ref<pf::Object>> selected;
  std::vector<pf::Ref<pf::Object>> doneObjects;
  /// Interface target of the collect-style bolt pick-up.
  pf::Ref<pf::Object> uiimage;
  /// Slot i: the plug (parent) of the i-th bolt found at level start; empty when it had none.
  std::vector<pf::Ref<pf::Object>> Plugs;
  std::vector<pf::Ref<pf::Object>> selectedBolt;
  /// The lifted bolt waiting for a target hole; empty when none is lifted.
  pf::Ref<pf::Object> dupPlug;
  /// The spare pin: holds the pieces at a plug's old place while the plug travels.
  pf::Ref<pf::Object> dupcolider;
  /// Pieces that must fall for the board to be cleared.
  int totalcount = 0;
  /// Pieces that have entered the catch zone; only grows.
  int donecount = 0;
  /// Particle effect spawned where a bolt lands in a hole.
  pf::Ref<pf::Object> fillPartical;
  bool animal = false;
  /// Set when a key is collected.
  bool keycollect = false;
  /// When true, the fail camera move plays once.
  bool Fail = false;
  /// The main camera, captured when the controller wakes.
  pf::Ref<pf::Camera> MainCam;
  /// "Level" as read when the level scene started; decides the power-up grants.
  static int temp;
  /// A story ending or the fail move has been dispatched (at most once per level).
  bool once = false;
  /// Board cleared in an ordinary level and the win not yet recorded; a coin burst consumes it.
  bool completed = false;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;
  void onUpdate() override;

  /// Collects the plug of every active "BOLT" object into Plugs.
  void PlugFind();
  /// Records the win, once per level: "Level" + 1, the win effects, the power-up grants.
  void winning();
  /// One short vibration when the player has vibration on ("Vibration" exactly 1).
  void vibration();

 private:
  bool levelWon() const;
};
