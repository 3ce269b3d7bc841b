#pragma once
// The fight of the Wednesday level: after the cage door opens, the hero turns, runs down to the
// thief, trades punches with him, leaps onto the final spot, lands the final punch, jumps at the
// thief and, while he goes down, runs back to the player character; then the win is recorded.
//
// The hero is the parent of `Hand`: moves, turns, jumps and scaling act on it (and its
// TweenManager drives the punching moves), while the animation triggers go to `Hand`.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class Wednesday final : public pf::Component {
 public:
  /// The live fight of the current level; null when the level has none.
  static pf::Ref<Wednesday> instance;

  /// The hero's animated model (Animator: "Run", "Punch", "Finalpunch"); its parent is the hero.
  pf::Ref<pf::Object> Hand;
  /// Set by the level scene; nothing uses it.
  pf::Ref<pf::Object> HandPos;
  /// The player character: Animator ("Run") and a SplineFollower.
  pf::Ref<pf::Object> Player;
  /// The thief: Animator ("Backpunch", "Cpunch", "TRY") and a ClipAnimation.
  pf::Ref<pf::Object> thief;
  /// Set by the level scene; nothing uses it.
  pf::Ref<pf::Object> thiefpos;
  /// Where the hero leaps before the final punch (its world position is used).
  pf::Ref<pf::Object> ThiefFinalPos;
  /// The thief's reaction in thiefJerk: true goes down ("TRY"), false takes the punch.
  bool _dead = false;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;

  /// Starts the fight. Its timeline runs on scaled time (steps at 0.4, 2.8 and 7.8 s); each step
  /// starts tweens and real-time delays of its own, so a pause makes them drift apart. The win
  /// comes about 13.8 s later.
  void weddone();
  /// The thief's hit reaction, called by the level's animations.
  void thiefJerk();
  /// The thief goes down, called by the level's animations.
  void dead();

 private:
  /// The hero: the parent of `Hand` (null when either is missing).
  pf::Object* hero() const;
  /// The steps of the timeline.
  void approach();
  void exchange();
  void finish();
  /// Switches the hero's punching tweens on or off.
  void punching(bool on);
  /// The last turn and the run back to the player character, ending in the win.
  void runBack();
};
