#include "platform/engine.h"

#include <cstdlib>

#include "platform/ads/ad_screen.h"
#include "platform/ads/backup_network.h"
#include "platform/ads/mediation_network.h"
#include "platform/analytics/analytics.h"
#include "platform/audio/audio.h"
#include "platform/camera/camera.h"
#include "platform/ui/background_canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"
#include "platform/scene/platform_components.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics3d/physics3d.h"
#include "platform/prefs/prefs.h"
#include "platform/render/painters.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/timing/delayed_calls.h"
#include "platform/timing/main_thread_executor.h"
#include "platform/timing/routines.h"
#include "platform/tween/tweens.h"

namespace pf {

namespace {
Engine* running = nullptr;
}

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "boltfall";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "boltfall";
  return std::filesystem::current_path() / "boltfall-data";
}

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  running = this;
  trace_.setSink(config_.traceSink);
  trace_.setTime(&time_);
  log_.attachTrace(&trace_);
  log_.setEcho(config_.echoLog);
  time_.attachTrace(&trace_);
  if (config_.headless) {
    clock_ = std::make_unique<FixedClock>();
  } else {
    clock_ = std::make_unique<RealClock>();
  }
  registry_ = std::make_unique<ComponentRegistry>();
  registerPlatformComponents(*registry_);
  world_ = std::make_unique<World>(*registry_, trace_, log_);
  scenes_ = std::make_unique<SceneManager>(*world_, trace_, log_);
  prefs_ = std::make_unique<Prefs>(log_, trace_);
  tweens_ = std::make_unique<Tweens>(log_);
  delayedCalls_ = std::make_unique<DelayedCalls>(log_);
  routines_ = std::make_unique<Routines>();
  input_ = std::make_unique<Input>();
  device_ = std::make_unique<Device>(log_, trace_);
  device_->setHeadless(config_.headless);
  audio_ = std::make_unique<Audio>();
  painters_ = std::make_unique<Painters>();
  // A sound device for windowed play; headless runs are silent (and say so once).
  audio_->open(config_.headless, log_);
  physics2d_ = std::make_unique<Physics2D>(*world_, log_);
  physics3d_ = std::make_unique<Physics3D>(*world_, log_);
  analytics_ = std::make_unique<Analytics>(log_, trace_);
  analytics_->setSettleChecksEachFrame(config_.headless);
  analytics_->setCheckResult(config_.analyticsCheck);
  if (!config_.dataDir.empty()) analytics_->open(config_.dataDir);
  if (config_.headless) device_->overrideMemAvailableMB(kHeadlessMemAvailableMB);
  executor_ = std::make_unique<MainThreadExecutor>(log_);
  // The ad network draws from a source of its own, so that ads never shift the game's draws.
  mediation_ = std::make_unique<ads::MediationNetwork>("mediation", log_, trace_, *executor_, config_.seed);
  if (!config_.contentDir.empty())
    mediation_->setBehaviour(ads::loadNetworkBehaviour(config_.contentDir / "ads" / "mediation.json", log_));
  adScreen_ = std::make_unique<ads::AdScreen>(*this, *mediation_);
  // The backup network: a second stand-in with a source and a behaviour file of its own.
  backupNetwork_ = std::make_unique<ads::MediationNetwork>("backup", log_, trace_, *executor_, config_.seed + 1);
  if (!config_.contentDir.empty())
    backupNetwork_->setBehaviour(ads::loadNetworkBehaviour(config_.contentDir / "ads" / "backup.json", log_));
  backup_ = std::make_unique<ads::BackupNetwork>(*backupNetwork_);
  backupScreen_ = std::make_unique<ads::AdScreen>(*this, *backupNetwork_);

  // Whatever an object owned dies with it: its tweens, its delayed calls, its routines.
  world_->addDestroyListener([this](InstanceId id) {
    tweens_->killOwner(id);
    delayedCalls_->killOwner(id);
    routines_->stopOwner(id);
    executor_->killOwner(id);
  });
  world_->addDisableListener([this](Component& c) { routines_->stopOwner(c.instanceId()); });

  prefs_->setDurable(config_.durableStore);
  prefs_->setWritesToDisk(config_.storeOnDisk);
  if (!config_.dataDir.empty()) prefs_->open(config_.dataDir / "prefs.json");
  // Frame 0 starts now: anything built before the first frame() is stamped with frame 0.
  time_.beginFrame(0, clock_->advance());
  analytics_->beginFrame(0, time_.realtimeSinceStartup());
}

Engine::~Engine() {
  // The ad network's worker stops first: nothing answers into a world that is going.
  mediation_.reset();
  backupNetwork_.reset();
  // No analytics completion may run on after the objects it reports to are gone, and what the
  // completions logged still reaches the trace.
  analytics_->waitForChecks();
  trace_.writeDeferred();
  prefs_->endFrame();
  // Objects go first: their colliders hand their bodies back to the physics worlds and their
  // sound sources their voices to the sound device.
  world_->clear();
  audio_->close();
  if (running == this) running = nullptr;
}

Engine& Engine::current() {
  if (!running) std::abort();  // a platform call with no engine running is a programming error
  return *running;
}

bool Engine::exists() { return running != nullptr; }

ads::MediationNetwork* Engine::networkOnScreen() {
  if (mediation_->onScreen()) return mediation_.get();
  if (backupNetwork_->onScreen()) return backupNetwork_.get();
  return nullptr;
}

void Engine::frame() {
  if (frames_ > 0) time_.beginFrame(frames_, clock_->advance());
  analytics_->beginFrame(frames_, time_.realtimeSinceStartup());
  mediation_->advance(time_.realNowTicks());
  backupNetwork_->advance(time_.realNowTicks());
  trace_.writeDeferred();
  executor_->drain();
  input_->beginFrame();
  dispatchPointer();
  world_->runStarts();
  world_->runUpdates();
  delayedCalls_->update(time_);
  routines_->update(time_);
  tweens_->update(time_);
  stepPhysics();
  audio_->update(time_.unscaledDeltaTime());
  world_->flushDestroyed();
  scenes_->endFrame();
  prefs_->endFrame();
  ++frames_;
}

Object* Engine::interfaceAt(Vec2 screen) const {
  // Drawn by layer and then in hierarchy order, so the last element under the point is the one on
  // top. Pictures and buttons catch the pointer; bare labels and pictures that are no pointer
  // target let it through.
  Object* top = nullptr;
  const Camera* camera = Camera::main();
  for (Object* o : interfaceOrder(*world_)) {
    if (!o->activeInHierarchy()) continue;
    auto* rect = o->getComponent<UiRect>();
    if (!rect || !rect->isActiveAndEnabled() || !rect->containsScreenPoint(screen)) continue;
    if (drawnBehindWorld(*o, camera)) continue;  // the world stands in front of it
    const UiImage* image = o->getComponent<UiImage>();
    if (o->getComponent<Button>() || (image && image->raycastTarget)) top = o;
  }
  return top;
}

void Engine::dispatchPointer() {
  pressHit_.reset();
  // The interface lies over the world: a press on one of its elements is the interface's alone,
  // and a button is clicked when the pointer is released over it.
  if (input_->pointerReleasedThisFrame()) {
    if (Object* o = uiPressed_.get())
      // A picture inside a button (its icon, a caption's backing) presses the button.
      if (auto* button = o->getComponentInParent<Button>())
        if (auto* rect = o->getComponent<UiRect>(); rect && rect->containsScreenPoint(input_->pointerPosition()))
          button->click();
    uiPressed_.reset();
  }
  if (input_->pointerPressedThisFrame()) {
    if (Object* ui = interfaceAt(input_->pointerPosition())) {
      input_->consumePress();
      uiPressed_ = ui;
      pressed_.reset();
      return;
    }
  }
  // A press on an object's collider is told to that object, and so is every frame the pointer
  // is dragged while held down on it.
  if (input_->pointerPressedThisFrame()) {
    pressed_.reset();
    lastPointer_ = input_->pointerPosition();
    if (Camera* cam = Camera::main()) {
      RaycastHit hit;
      if (physics3d_->raycast(cam->screenPointToRay(lastPointer_), hit) && hit.object) {
        pressHit_ = hit;
        pressed_ = hit.object;
        world_->forEachLiveComponent([&](Component& c) {
          if (&c.gameObject() == hit.object) c.onPointerDown();
        });
      }
    }
    return;
  }
  if (!input_->pointerHeld()) {
    pressed_.reset();
    return;
  }
  Vec2 at = input_->pointerPosition();
  if (Object* o = pressed_.get(); o && (at.x != lastPointer_.x || at.y != lastPointer_.y)) {
    world_->forEachLiveComponent([&](Component& c) {
      if (&c.gameObject() == o) c.onPointerDrag();
    });
  }
  lastPointer_ = at;
}

void Engine::stepPhysics() {
  physicsClock_ += time_.scaledDeltaTicks();
  int steps = 0;
  const float dt = static_cast<float>(ticksToSeconds(kPhysicsStepTicks));
  while (physicsClock_ >= kPhysicsStepTicks) {
    physicsClock_ -= kPhysicsStepTicks;
    if (steps++ == kMaxPhysicsStepsPerFrame) {
      physicsClock_ = 0;
      break;
    }
    physics2d_->step(dt);
    physics3d_->step(dt);
  }
}

void Engine::applicationPause(bool paused) {
  // In the background nothing is heard; the game's own pause of its sound is left as it is.
  audio_->setBackgroundPaused(paused);
  world_->forEachLiveComponent([paused](Component& c) { c.onApplicationPause(paused); });
  if (paused) prefs_->endFrame();
}

void Engine::applicationFocus(bool focused) {
  world_->forEachLiveComponent([focused](Component& c) { c.onApplicationFocus(focused); });
}

bool Engine::quitRequested() const { return device_->quitRequested(); }

}  // namespace pf
