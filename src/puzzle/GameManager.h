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
#include "platform/ui/background_canvas.h"
#include "platform/timing/routine.h"

namespace pf {
class SplinePath;
class TweenAnimation;
}  // namespace pf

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
  /// The story animal: an Animator (triggers "Walk", "Attack", "Run", "Fail") and a
  /// TweenAnimation played when it runs off.
  pf::Ref<pf::Object> Animal;
  pf::Ref<pf::Object> AnimalMovePos;
  /// The thief of the big-cat ending (Animator with "Fall").
  pf::Ref<pf::Object> thief;
  /// The player character: an Animator ("Run") and a SplineFollower, switched on when it flees.
  pf::Ref<pf::Object> player;
  /// The path the player character runs along.
  pf::Ref<pf::SplinePath> playerspline;
  /// Which animal kinds the escape ending features: they pick the sounds and how high the
  /// animals fly.
  bool Birds = false;
  bool cats = false;
  bool Dogs = false;
  bool Rabbit = false;
  bool Fox = false;
  bool Zebra = false;
  bool Dear = false;
  bool Flamingo = false;
  /// First group of escaping animals (each with an Animator, trigger "Fly").
  std::vector<pf::Ref<pf::Object>> birds;
  /// Played, all of them, each time a member of the first group lands.
  std::vector<pf::Ref<pf::TweenAnimation>> birdsanim;
  /// Second group of escaping animals.
  std::vector<pf::Ref<pf::Object>> birds2;
  /// Played, all of them, each time a member of the second group lands.
  std::vector<pf::Ref<pf::TweenAnimation>> birdsanim2;
  /// The cage door: swings open, or in the ape level carries a kinematic Rigidbody that is let fall.
  pf::Ref<pf::Object> cagedoor;
  /// Set when a key is collected.
  bool keycollect = false;
  /// Set when the camera starts its first move to the board.
  bool test = false;
  /// The police man of the chase: an Animator ("Chase") and a TweenAnimation for his run.
  pf::Ref<pf::Object> policeMan;
  /// The sleep effect over the police man, hidden when the chase begins.
  pf::Ref<pf::Object> sleepeffect;
  /// When true, the fail camera move plays once.
  bool Fail = false;
  /// The level's background canvas, drawn behind the board by the main camera from the moment the
  /// controller wakes.
  pf::Ref<pf::BackgroundCanvas> BgCanvas;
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

  /// The last piece has fallen: the board is clear (a board that never had pieces is not, it has
  /// nothing to clear). From then on the level can only be won: its countdown stops for good.
  bool boardCleared() const { return donecount > 0 && donecount >= totalcount; }

  /// The local depth plug slot i sits at in its hole (every hole of a board is at the same
  /// depth), recorded when the level started.
  float plugRestDepth(std::size_t i) const { return i < plugRest_.size() ? plugRest_[i] : 0.0f; }

  /// Collects the plug of every active "BOLT" object into Plugs.
  void PlugFind();
  /// Records the win, once per level: "Level" + 1, the win effects, the power-up grants.
  void winning();
  /// One short vibration when the player has vibration on ("Vibration" 1, or absent: the
  /// switch's own default).
  void vibration();

  // The story endings (story/GameManager_endings.cpp).

  /// Flies the camera back to the story view (Cameramove::SecondChange). Started as a delayed
  /// call by name, so it waits on scaled time.
  void callcamMove();
  /// First step of every ending, once the camera is back: the cage door swings open (or, for the
  /// ape, falls) and then the animal acts.
  void DoorOpen();
  /// The level's animal action, by story mode.
  void AnimalAnimation();
  /// The big cat walks up and lunges at the thief while the player character runs off; the win
  /// follows 5 seconds of real time later.
  void TigerAttack();
  /// The flock scatters into the air, each flight starting a police chase.
  void birdscats();
  /// Fires "Chase" on the police man.
  void BirdsPoliceChase();
  /// The police man runs after the escapees; the win follows 3 seconds of real time later.
  void BirdsPolicemove();
  /// The police chase: wakes the police man after 0.25 s and sends him off 1.8 s later (scaled
  /// time). Each start is a run of its own; start it with startRoutine.
  pf::Routine policechasewait();

 private:
  std::vector<float> plugRest_;
  bool levelWon() const;
  /// Starts, once per level, the ending of the story mode with its delays.
  void dispatchStory();
  /// One escaping animal flies to a random spot; `landing` tweens play when it arrives.
  void flight(pf::Object& member, float lowest, float highest, float shortest, float longest,
              const std::vector<pf::Ref<pf::TweenAnimation>>& landing);
};
