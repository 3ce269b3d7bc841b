// The story endings of the level controller: the dispatch when the board is cleared, the cage
// door, the animals' actions and the police chase.
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/path/spline_follower.h"
#include "platform/path/spline_path.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/timing/routine.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"
#include "hud/Timer.h"
#include "puzzle/GameManager.h"
#include "story/Cameramove.h"
#include "story/KingKong.h"
#include "story/Wednesday.h"
#include "story/story_delays.h"
#include "story/story_sound.h"

namespace {
// Seconds of scaled time the cleared board stays in view before the camera flies back.
constexpr float kCamBackDelay = 2.25f;
// Real-time seconds from the cleared board to the police chase (Tiger, Elephant, Pig) and to
// the ape's run with its sound (KingKong1).
constexpr float kChaseAfterClearRealSeconds = 6;
constexpr float kApeRunAfterClearRealSeconds = 4.2f;

// The cage door swings this far about its own axes (degrees), over this many seconds.
constexpr pf::Vec3 kDoorSwing{0, -120, 0};
constexpr float kDoorSeconds = 1;

// How far the running animals first drop (metres) and how quickly (seconds), and the real-time
// wait before their run-off tween and sound.
constexpr float kPigDrop = 1.5f;
constexpr float kApeDrop = 0.5f;
constexpr float kDropSeconds = 0.02f;
constexpr float kRunOffRealSeconds = 0.3f;

// The big cat: its walk to the cage front (world x, z), the tilt before the lunge (degrees about
// its own axes) and the lunge's aim relative to the thief (local x, z).
constexpr float kCatWalkX = 0;
constexpr float kCatWalkZ = 0.5f;
constexpr float kCatWalkSeconds = 1.5f;
constexpr float kCatTiltRealSeconds = 1.25f;
constexpr pf::Vec3 kCatTilt{0, 0, -65};
constexpr float kCatTiltSeconds = 0.1f;
constexpr float kLungeRealSeconds = 1.5f;
constexpr float kLungeOffsetX = -0.5f;
constexpr float kLungeOffsetZ = 1.5f;
constexpr float kLungeSeconds = 1;
constexpr float kThiefFallRealSeconds = 0.4f;
constexpr float kCatWinRealSeconds = 5;

// Where an escaping animal may land (world metres) and how high, by kind.
constexpr float kFlightMinX = -1.14f;
constexpr float kFlightMaxX = 1.14f;
constexpr float kFlightMinZ = -1;
constexpr float kFlightMaxZ = -0.3f;
constexpr float kBirdLowest = -4;
constexpr float kBirdHighest = 0;
constexpr float kBeastLowest = -4;
constexpr float kBeastHighest = -3;
// Seconds a flight takes: the first group, the second group.
constexpr float kFirstGroupShortest = 0.3f;
constexpr float kFirstGroupLongest = 0.7f;
constexpr float kSecondGroupShortest = 0.5f;
constexpr float kSecondGroupLongest = 1.0f;

// The police chase, in seconds of scaled time, and the real-time wait for the win.
constexpr float kPoliceWakeSeconds = 0.25f;
constexpr float kPoliceRunSeconds = 1.8f;
constexpr float kPoliceWinRealSeconds = 3;

void playTween(pf::Object* object) {
  if (!object) return;
  if (auto* tween = object->getComponent<pf::TweenAnimation>()) tween->play();
  else pf::log().warning("{} has no TweenAnimation to play", object->name());
}
}  // namespace

void GameManager::callcamMove() {
  if (Cameramove* cam = Cameramove::Instance.get()) cam->SecondChange();
  else pf::log().warning("The story level has no Cameramove: the ending cannot begin");
}

void GameManager::dispatchStory() {
  if (once) return;
  pf::Ref<GameManager> self(this);
  auto chaseAfter = [this, self](float seconds) {
    story::afterRealSeconds(*this, seconds, [self] { self->startRoutine(self->policechasewait()); });
  };
  switch (gamemodes) {
    case Modes::BirdsCats:
    case Modes::Dogs:
    case Modes::Wednesday:
    case Modes::Kingkong:
      once = true;
      invoke("callcamMove", kCamBackDelay);
      break;
    case Modes::Tiger:
    case Modes::Elephant:
    case Modes::Pig:
      once = true;
      invoke("callcamMove", kCamBackDelay);
      chaseAfter(kChaseAfterClearRealSeconds);
      break;
    case Modes::KingKong1:
      once = true;
      invoke("callcamMove", kCamBackDelay);
      story::afterRealSeconds(*this, kApeRunAfterClearRealSeconds, [self] {
        story::playSound("KingKong");
        self->startRoutine(self->policechasewait());
      });
      break;
    case Modes::Null:
      break;  // an ordinary level, already won
  }
  // The board is cleared: the countdown stops here, as an ordinary level's does at its last coin
  // burst, so that a board cleared in the last seconds is not failed while its ending plays.
  if (once) Timer::timerIsRunning = false;
}

void GameManager::DoorOpen() {
  pf::Object* door = cagedoor.get();
  if (gamemodes == Modes::Kingkong) {
    if (auto* body = door ? door->getComponent<pf::Rigidbody>() : nullptr) body->setKinematic(false);
    else pf::log().warning("The ape's cage door has no Rigidbody to let fall");
    if (KingKong* ape = KingKong::instance.get()) ape->kingkongfun();
    else pf::log().warning("The Kingkong level has no KingKong");
    return;
  }
  story::playSound("Door");
  if (!door) {
    pf::log().warning("The story level has no cagedoor; the animal acts at once");
    AnimalAnimation();
    return;
  }
  pf::Ref<GameManager> self(this);
  pf::tweens().rotateBy(*door, kDoorSwing, kDoorSeconds).ease(pf::Ease::Linear).onComplete([self] {
    GameManager* gm = self.get();
    if (!gm) return;
    if (gm->gamemodes == Modes::Tiger) story::playSound("Cheetah");
    gm->AnimalAnimation();
  });
}

void GameManager::AnimalAnimation() {
  pf::Object* animal = Animal.get();
  pf::Ref<pf::Object> animalRef(animal);
  // Elephant, pig and ape: "Run", then the run-off tween a moment later.
  auto runOff = [&](float drop, const char* sound) {
    pf::setTrigger(animal, "Run");
    if (animal && drop > 0)
      pf::tweens().moveAxis(*animal, pf::Axis::Y, animal->position().y - drop, kDropSeconds);
    story::afterRealSeconds(*this, kRunOffRealSeconds, [animalRef, sound] {
      if (sound) story::playSound(sound);
      playTween(animalRef.get());
    });
  };
  switch (gamemodes) {
    case Modes::Tiger:
      TigerAttack();
      break;
    case Modes::BirdsCats:
    case Modes::Dogs:
      birdscats();
      break;
    case Modes::Wednesday:
      if (Wednesday* fight = Wednesday::instance.get()) fight->weddone();
      else pf::log().warning("The Wednesday level has no Wednesday");
      pf::log().info("Wednesday");
      break;
    case Modes::Elephant:
      runOff(0, "Elephant");
      break;
    case Modes::Pig:
      runOff(kPigDrop, "Pig");
      break;
    case Modes::KingKong1:
      runOff(kApeDrop, nullptr);
      break;
    case Modes::Kingkong:
    case Modes::Null:
      break;
  }
}

void GameManager::TigerAttack() {
  pf::Object* cat = Animal.get();
  pf::setTrigger(cat, "Walk");
  if (!cat) {
    pf::log().warning("The big-cat level has no Animal");
  } else {
    pf::tweens().move(*cat, {kCatWalkX, cat->position().y, kCatWalkZ}, kCatWalkSeconds).ease(pf::Ease::Linear);
    pf::Ref<pf::Object> catRef(cat);
    story::afterRealSeconds(*this, kCatTiltRealSeconds, [catRef] {
      if (pf::Object* c = catRef.get()) pf::tweens().rotateBy(*c, kCatTilt, kCatTiltSeconds).ease(pf::Ease::Linear);
    });
    pf::Ref<GameManager> self(this);
    story::afterRealSeconds(*this, kLungeRealSeconds, [self, catRef] {
      GameManager* gm = self.get();
      pf::Object* c = catRef.get();
      pf::Object* victim = gm->thief.get();
      if (!c || !victim) {
        pf::log().warning("The big cat has no thief to lunge at");
        return;
      }
      const pf::Vec3 at = victim->localPosition();
      const pf::Vec3 aim{at.x + kLungeOffsetX, c->position().y, at.z + kLungeOffsetZ};
      // Every frame of the lunge repeats these steps (each "Fall" a moment after its frame).
      pf::tweens().move(*c, aim, kLungeSeconds).ease(pf::Ease::Linear).onUpdate([self, catRef] {
        GameManager* gm = self.get();
        if (!gm) return;
        pf::setTrigger(catRef.get(), "Attack");
        pf::Object* runner = gm->player.get();
        pf::setTrigger(runner, "Run");
        if (auto* follower = runner ? runner->getComponent<pf::SplineFollower>() : nullptr) {
          follower->setEnabled(true);
          if (pf::SplinePath* path = gm->playerspline.get()) follower->setPath(*path);
        }
        story::afterRealSeconds(*gm, kThiefFallRealSeconds, [self] {
          if (GameManager* g = self.get()) pf::setTrigger(g->thief.get(), "Fall");
        });
      });
    });
  }
  if (levelWon()) return;
  pf::Ref<GameManager> self(this);
  story::afterRealSeconds(*this, kCatWinRealSeconds, [self] { self->winning(); });
}

void GameManager::flight(pf::Object& member, float lowest, float highest, float shortest, float longest,
                         const std::vector<pf::Ref<pf::TweenAnimation>>& landing) {
  auto& rng = pf::random();
  // Drawn in this order: x, height, z, duration.
  float x = rng.range(kFlightMinX, kFlightMaxX);
  float y = rng.range(lowest, highest);
  float z = rng.range(kFlightMinZ, kFlightMaxZ);
  float seconds = rng.range(shortest, longest);
  pf::tweens().move(member, {x, y, z}, seconds).ease(pf::Ease::Linear).onComplete([landing] {
    for (const auto& tween : landing)
      if (pf::TweenAnimation* t = tween.get()) t->play();
  });
}

void GameManager::birdscats() {
  struct KindSound {
    bool GameManager::*flag;
    const char* sound;
  };
  // Fox and Dear have no sound of their own.
  static constexpr KindSound kSounds[] = {{&GameManager::Birds, "Birds"},       {&GameManager::cats, "Cats"},
                                          {&GameManager::Dogs, "Dogs"},         {&GameManager::Flamingo, "Flamingo"},
                                          {&GameManager::Rabbit, "Rabbit"},     {&GameManager::Zebra, "Zebra"}};
  for (const KindSound& k : kSounds)
    if (this->*k.flag) story::playSound(k.sound);

  const bool beasts = cats || Dogs || Rabbit || Fox || Zebra || Dear || Flamingo;
  // The first group: each flight starts a chase only when there is no second group.
  for (const auto& ref : birds) {
    pf::Object* member = ref.get();
    if (!member) continue;
    pf::setTrigger(member, "Fly");
    if (Birds) {
      flight(*member, kBirdLowest, kBirdHighest, kFirstGroupShortest, kFirstGroupLongest, birdsanim);
      if (birds2.empty()) startRoutine(policechasewait());
    }
    if (beasts) {
      flight(*member, kBeastLowest, kBeastHighest, kFirstGroupShortest, kFirstGroupLongest, birdsanim);
      if (birds2.empty()) startRoutine(policechasewait());
    }
  }
  if (Birds) story::playSound("Birds");
  // The second group: every flight starts a chase.
  for (const auto& ref : birds2) {
    pf::Object* member = ref.get();
    if (!member) continue;
    pf::setTrigger(member, "Fly");
    if (Birds) {
      flight(*member, kBirdLowest, kBirdHighest, kSecondGroupShortest, kSecondGroupLongest, birdsanim2);
      startRoutine(policechasewait());
    }
    if (beasts) {
      flight(*member, kBeastLowest, kBeastHighest, kSecondGroupShortest, kSecondGroupLongest, birdsanim2);
      startRoutine(policechasewait());
    }
  }
  keycollect = false;
}

void GameManager::BirdsPoliceChase() { pf::setTrigger(policeMan.get(), "Chase"); }

void GameManager::BirdsPolicemove() {
  story::playSound("Police");
  playTween(policeMan.get());
  pf::Ref<GameManager> self(this);
  story::afterRealSeconds(*this, kPoliceWinRealSeconds, [self] { self->winning(); });
}

pf::Routine GameManager::policechasewait() {
  co_await pf::WaitSeconds{kPoliceWakeSeconds};
  // Without the sleep effect or the police man the chase stops here, with no win.
  pf::Object* sleep = sleepeffect.get();
  if (!sleep) {
    pf::log().warning("The police chase has no sleepeffect");
    co_return;
  }
  sleep->setActive(false);
  if (!policeMan) {
    pf::log().warning("The police chase has no policeMan");
    co_return;
  }
  BirdsPoliceChase();
  co_await pf::WaitSeconds{kPoliceRunSeconds};
  BirdsPolicemove();
}
