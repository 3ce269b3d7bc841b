/*
 * Plays the ending of the fight level as a timed script, started by weddone() and ending in
 * GameManager::winning(). weddone() schedules three steps up front on scaled time: the run-up and
 * first punch, the exchange of blows, and the finish. Inside a step, tweens and real-time waits
 * are chained or run side by side, so the steps keep their spacing only at normal time scale.
 * Movement is applied to the hero, the parent of `Hand`, while the animation triggers go to `Hand`
 * itself. The win is reached only at the end of the run back to `Player`.
 */
#include "story/Wednesday.h"

#include "hud/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_animation.h"
#include "platform/engine.h"
#include "platform/math/quat.h"
#include "platform/path/spline_follower.h"
#include "platform/path/spline_path.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
#include "puzzle/GameManager.h"
#include "story/story_delays.h"
#include "story/story_sound.h"
#include "story/world_turn.h"

pf::Ref<Wednesday> Wednesday::instance;

namespace {
// The timeline, in seconds of scaled time after weddone(): the opening turn, then its steps.
constexpr float kTurnSeconds = 0.4f;
// Equal to the length of the opening turn, so the run starts as the turn ends.
constexpr float kApproachAt = 0.4f;
constexpr float kExchangeAt = 2.8f;
constexpr float kFinishAt = 7.8f;

// The approach: where the hero runs to (world metres), in how long, and the punch that follows.
constexpr pf::Vec3 kFightSpot{0, -1.2f, 0};
constexpr float kApproachSeconds = 1;
// Counted from the end of the run: 0.4 + 1 + 1.5 puts the sound 2.9 s after weddone(), just after
// the exchange begins at 2.8.
constexpr float kPunchSoundRealSeconds = 1.5f;
constexpr float kRecoilSeconds = 0.1f;

// The exchange: real-time seconds between switching the punching tweens off, on, off, on.
constexpr float kExchangeOff1 = 0.4f;
constexpr float kExchangeOn1 = 2.5f;
constexpr float kExchangeOff2 = 0.4f;
// The four waits add up to 4.3 s, so the last switch falls at 2.8 + 4.3 = 7.1 s, ahead of the
// finish at 7.8. Longer waits, or a time scale above 1, eat into that 0.7 s margin.
constexpr float kExchangeOn2 = 1;

// The finish.
constexpr pf::Vec3 kLeapRotation{82, 120, 240};
constexpr float kLeapTurnSeconds = 0.5f;
// An amount, not a factor: a scale of 100 becomes 70, and an axis below 30 would turn negative.
constexpr float kShrink = 30;  // taken off each axis of the hero's scale
constexpr float kShrinkSeconds = 0.2f;
constexpr float kJumpPower = 4;  // metres above the straight path
constexpr float kLeapSeconds = 0.3f;
constexpr float kFinalPunchRealSeconds = 0.4f;
constexpr float kTurnBackRealSeconds = 2.2f;
constexpr pf::Vec3 kTurnBackRotation{11, -105, -10};
constexpr float kTurnBackSeconds = 0.3f;
constexpr float kRunBackWaitRealSeconds = 0.5f;
constexpr float kRunBackSeconds = 3;
constexpr float kJumpAtThiefRealSeconds = 2.4f;
constexpr float kJumpAtThiefSeconds = 1;

// Without a UIManager this reads as not won, so the ending still goes on to call winning().
bool levelWon() { return UIManager::INSTANCE && UIManager::INSTANCE->win; }
}  // namespace

void Wednesday::fields(pf::FieldVisitor& v) {
  pf::field(v, "Hand", Hand);
  pf::field(v, "HandPos", HandPos);
  pf::field(v, "Player", Player);
  pf::field(v, "thief", thief);
  pf::field(v, "thiefpos", thiefpos);
  pf::field(v, "ThiefFinalPos", ThiefFinalPos);
  pf::field(v, "_dead", _dead);
}

void Wednesday::onAwake() { instance = this; }

// Looked up afresh at every step rather than stored; null when `Hand` is unset or has no parent,
// which each caller has to check.
pf::Object* Wednesday::hero() const {
  pf::Object* hand = Hand.get();
  return hand ? hand->parent() : nullptr;
}

// Without a hero nothing is scheduled, so this ending brings no win. The three steps are
// independent timers: one that returns early does not hold back the next.
void Wednesday::weddone() {
  pf::Object* h = hero();
  if (!h) {
    pf::log().error("Wednesday: Hand is not set or has no parent (the hero); the fight cannot play");
    return;
  }
  story::turnAboutWorld(*h, {0, 30, 0}, kTurnSeconds).ease(pf::Ease::Linear);
  // The timeline's steps wait on scaled time, all counted from now.
  pf::Ref<Wednesday> self(this);
  story::afterSeconds(*this, kApproachAt, [self] { self->approach(); });
  story::afterSeconds(*this, kExchangeAt, [self] { self->exchange(); });
  story::afterSeconds(*this, kFinishAt, [self] { self->finish(); });
}

void Wednesday::approach() {
  pf::Object* h = hero();
  if (!h) return;
  pf::setTrigger(Hand.get(), "Run");
  pf::Ref<Wednesday> self(this);
  pf::Ref<pf::Object> heroRef(h);
  // The callback runs a second later, so it holds refs and looks both objects up again instead of
  // keeping raw pointers.
  pf::tweens().move(*h, kFightSpot, kApproachSeconds).ease(pf::Ease::Linear).onComplete([self, heroRef] {
    Wednesday* w = self.get();
    pf::Object* h = heroRef.get();
    if (!w || !h) return;
    pf::setTrigger(w->Hand.get(), "Punch");
    story::afterRealSeconds(*w, kPunchSoundRealSeconds, [] { story::playSound("Punch"); });
    // The -30 about y answers the +30 of the opening turn; the second turn starts only once this
    // one is complete.
    story::turnAboutWorld(*h, {0, -30, 0}, kRecoilSeconds).ease(pf::Ease::Linear).onComplete([heroRef] {
      if (pf::Object* h = heroRef.get())
        story::turnAboutWorld(*h, {45, -10, 10}, kRecoilSeconds).ease(pf::Ease::Linear);
    });
  });
}

// Switches the hero's whole TweenManager component on or off, so everything that component runs is
// affected, not one chosen punch.
void Wednesday::punching(bool on) {
  pf::Object* h = hero();
  pf::TweenManager* moves = h ? h->getComponent<pf::TweenManager>() : nullptr;
  if (!moves) {
    pf::log().warning("Wednesday: the hero has no TweenManager for its punches");
    return;
  }
  moves->setEnabled(on);
}

// Starts with the punches on and, after the last switch, leaves them on; nothing later in the
// fight turns them off.
void Wednesday::exchange() {
  punching(true);
  pf::setTrigger(thief.get(), "Backpunch");
  // Each switch waits on the one before, in real time.
  pf::Ref<Wednesday> self(this);
  story::afterRealSeconds(*this, kExchangeOff1, [self] {
    self->punching(false);
    story::afterRealSeconds(*self, kExchangeOn1, [self] {
      self->punching(true);
      story::playSound("Punch");
      story::afterRealSeconds(*self, kExchangeOff2, [self] {
        self->punching(false);
        story::afterRealSeconds(*self, kExchangeOn2, [self] {
          self->punching(true);
          story::playSound("Punch");
        });
      });
    });
  });
}

void Wednesday::finish() {
  pf::Object* h = hero();
  if (!h) return;
  if (pf::Object* player = Player.get()) {
    GameManager* gm = GameManager::instance.get();
    pf::SplinePath* path = gm ? gm->playerspline.get() : nullptr;
    if (auto* follower = player->getComponent<pf::SplineFollower>()) {
      follower->setEnabled(true);
      // With no path from the controller the follower is still enabled, but is given no new path.
      if (path) follower->setPath(*path);
    }
    if (!path) pf::log().warning("Wednesday: the controller has no playerspline for the player to run along");
  }
  pf::setTrigger(Player.get(), "Run");

  auto& tw = pf::tweens();
  // Turn, shrink and leap start together on the hero and last 0.5, 0.2 and 0.3 s, so the turn is
  // still running when the leap lands.
  tw.rotateTo(*h, pf::Quat::euler(kLeapRotation), kLeapTurnSeconds, pf::Space::World);
  tw.scaleTo(*h, h->localScale() - pf::Vec3{kShrink, kShrink, kShrink}, kShrinkSeconds).ease(pf::Ease::Linear);
  if (pf::Object* spot = ThiefFinalPos.get())
    tw.jump(*h, spot->position(), kJumpPower, 1, kLeapSeconds).onComplete([] { story::playSound("Punch"); });
  else
    pf::log().warning("Wednesday: ThiefFinalPos is not set; the hero does not leap");

  pf::Ref<Wednesday> self(this);
  // This wait and the two below are all counted from the start of finish(), not from one another:
  // 0.4, 2.2 and 2.4 s. Changing one does not shift the others.
  story::afterRealSeconds(*this, kFinalPunchRealSeconds, [self] {
    pf::setTrigger(self->thief.get(), "Cpunch");
    pf::setTrigger(self->Hand.get(), "Finalpunch");
  });
  story::afterRealSeconds(*this, kTurnBackRealSeconds, [self] { self->runBack(); });
  story::afterRealSeconds(*this, kJumpAtThiefRealSeconds, [self] {
    Wednesday* w = self.get();
    pf::Object* h = w->hero();
    pf::Object* thief = w->thief.get();
    // Only the jump needs both objects; the two triggers below are sent either way. It begins at
    // 2.4 s, while the turn of runBack() (2.2 to 2.5 s) is still playing.
    if (h && thief) pf::tweens().jump(*h, thief->position(), kJumpPower, 1, kJumpAtThiefSeconds).ease(pf::Ease::Linear);
    pf::setTrigger(w->Hand.get(), "Run");
    pf::setTrigger(thief, "TRY");
  });
}

// At normal time scale the run starts 2.2 + 0.3 + 0.5 = 3 s into the finish and takes 3 s, so the
// win comes 7.8 + 6 = 13.8 s after weddone().
void Wednesday::runBack() {
  pf::Object* h = hero();
  if (!h) return;
  pf::Ref<Wednesday> self(this);
  pf::Ref<pf::Object> heroRef(h);
  pf::tweens()
      .rotateTo(*h, pf::Quat::euler(kTurnBackRotation), kTurnBackSeconds, pf::Space::World)
      .ease(pf::Ease::Linear)
      .onComplete([self, heroRef] {
        Wednesday* w = self.get();
        if (!w) return;
        story::afterRealSeconds(*w, kRunBackWaitRealSeconds, [self, heroRef] {
          Wednesday* w = self.get();
          pf::Object* h = heroRef.get();
          if (!h) return;
          pf::Object* player = w->Player.get();
          if (player) {
            // The player's position is read once, as the run starts. Without a `Player` there is
            // no run and so no call to winning().
            pf::tweens().move(*h, player->position(), kRunBackSeconds).ease(pf::Ease::Linear).onComplete([] {
              // Keeps a level that was won in the meantime from being won a second time.
              if (levelWon()) return;
              if (GameManager* gm = GameManager::instance.get()) gm->winning();
            });
          } else {
            pf::log().warning("Wednesday: Player is not set; the hero does not run back");
          }
          if (pf::Object* thief = w->thief.get())
            if (auto* clip = thief->getComponent<pf::ClipAnimation>()) clip->setEnabled(false);
        });
      });
}

// `_dead` selects the reaction: when set, "TRY" without a sound; otherwise "Cpunch" together with
// the punch sound.
void Wednesday::thiefJerk() {
  if (_dead) {
    pf::setTrigger(thief.get(), "TRY");
    return;
  }
  pf::setTrigger(thief.get(), "Cpunch");
  story::playSound("Punch");
}

void Wednesday::dead() { pf::setTrigger(thief.get(), "TRY"); }
