#pragma once
// The engine: one object that owns every service of the platform and runs the frame.
//
// One frame, in this order (each step sees what the steps before it did):
//   1. time       the clock advances (60 Hz simulated when headless, the real clock otherwise);
//                 the ad network answers everything due by now on its worker thread while the
//                 frame waits; trace lines other threads finished since the last frame are written
//                 (a headless run first lets the analytics dependency checks started last frame
//                 finish); then the calls posted to the main thread (MainThreadExecutor) run, in
//                 the order posted
//   2. input      the pointer state of this frame; a press on an interface element is the
//                 interface's (a button clicks when released over it); otherwise a press on an
//                 object's collider and drags while it is held are told to that object
//   3. start()    of components that became live since the last frame
//   4. update()   of every live component, in creation order
//   5. delayed calls by name (scaled time) and real-time delayed callbacks
//   6. timed routines
//   7. tweens
//   8. physics steps with their contacts (fixed rate)
//      and sound (clips that ended stop playing)
//   9. destruction of everything destroyed during the frame
//  10. a requested scene load is carried out
//  11. the preference store persists the frame's writes
//  12. drawing
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/dependency_status.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "platform/physics3d/raycast_hit.h"
#include "platform/random/random.h"
#include "platform/scene/ref.h"
#include "platform/time/clock.h"
#include "platform/time/time.h"
#include "platform/trace/trace.h"

namespace pf {

class Analytics;
class Audio;
class Object;
class ComponentRegistry;
class DelayedCalls;
class Device;
class Input;
class Painters;
class Physics2D;
class Physics3D;
class Prefs;
class Routines;
class SceneManager;
class Tweens;
class World;
class MainThreadExecutor;
namespace ads {
class AdScreen;
class BackupNetwork;
class MediationNetwork;
}  // namespace ads

/// What a headless device reports as available memory, MB, until a script says otherwise (so a
/// replay does not depend on the machine it runs on).
inline constexpr int kHeadlessMemAvailableMB = 2048;

struct EngineConfig {
  /// No window, no sound device, a simulated 60 Hz clock.
  bool headless = true;
  /// Folder of the preference store and the analytics log (created when missing).
  std::filesystem::path dataDir;
  /// Folder of scenes, levels and other game data.
  std::filesystem::path contentDir;
  /// Seed of every random draw.
  std::uint64_t seed = 1;
  int screenWidth = 720;
  int screenHeight = 1280;
  /// Where trace lines go; empty: no trace.
  Trace::Sink traceSink;
  /// Print log lines to standard error.
  bool echoLog = true;
  /// What every analytics dependency check reports instead of looking (a device where the layer
  /// is missing); none: the check looks.
  std::optional<DependencyStatus> analyticsCheck;
  /// The preference store's writes survive a power cut; off for a scratch data folder that is
  /// thrown away after the run.
  bool durableStore = true;
  /// The preference store's writes reach its file; off for a scratch data folder that nobody
  /// reads back (the store then lives in memory, its flushes traced as usual).
  bool storeOnDisk = true;
};

/// The fixed physics step: 50 steps a second of scaled time, so nothing moves at time scale 0.
inline constexpr Ticks kPhysicsStepTicks = kTicksPerSecond / 50;
/// Steps one frame may take at most (a long hitch is dropped rather than caught up).
inline constexpr int kMaxPhysicsStepsPerFrame = 5;

/// The data folder the player's store lives in when none is given: $XDG_DATA_HOME/boltfall,
/// else ~/.local/share/boltfall.
std::filesystem::path defaultDataDir();

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine. There is at most one at a time.
  static Engine& current();
  static bool exists();

  const EngineConfig& config() const { return config_; }
  Trace& trace() { return trace_; }
  Log& log() { return log_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  ComponentRegistry& registry() { return *registry_; }
  World& world() { return *world_; }
  SceneManager& scenes() { return *scenes_; }
  Prefs& prefs() { return *prefs_; }
  Tweens& tweens() { return *tweens_; }
  DelayedCalls& delayedCalls() { return *delayedCalls_; }
  Routines& routines() { return *routines_; }
  Input& input() { return *input_; }
  Device& device() { return *device_; }
  Audio& audio() { return *audio_; }
  /// What the game draws, by name: painters of meshes and pictures, and the backdrop.
  Painters& painters() { return *painters_; }
  /// Analytics events and the layer's dependency check; safe from any thread.
  Analytics& analytics() { return *analytics_; }
  /// Calls posted from any thread, run on the main thread at step 1 of the frame.
  MainThreadExecutor& mainThread() { return *executor_; }
  /// The stand-in mediation ad network (its behaviour is content/ads/mediation.json).
  ads::MediationNetwork& mediation() { return *mediation_; }
  /// The stand-in backup ad network (content/ads/backup.json), and its placement interface.
  ads::MediationNetwork& backupNetwork() { return *backupNetwork_; }
  ads::BackupNetwork& backup() { return *backup_; }
  /// The stand-in network whose full-screen ad (or form) is on screen, if any.
  ads::MediationNetwork* networkOnScreen();
  /// The 2D physics (flat bodies on pins) and the 3D physics (taps, triggers, free bodies).
  Physics2D& physics2d() { return *physics2d_; }
  Physics3D& physics3d() { return *physics3d_; }

  int screenWidth() const { return config_.screenWidth; }
  int screenHeight() const { return config_.screenHeight; }
  /// The part of the screen nothing of the device covers, in screen pixels: `x`, `y` is its
  /// bottom-left corner counted from the screen's bottom-left corner (y up, as phones report it).
  /// A desktop window has no notch or rounded corners: the whole screen, unless one was set.
  struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
  };
  ScreenRect safeArea() const {
    if (safeArea_) return *safeArea_;
    return {0, 0, static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)};
  }
  /// Plays a phone with a notch or rounded corners (tests, tools); nullopt: the whole screen again.
  void setSafeArea(std::optional<ScreenRect> area) { safeArea_ = area; }

  /// Runs one frame (see the order above).
  void frame();
  /// Frames run so far.
  std::uint64_t frameCount() const { return frames_; }

  /// The operating system sends the application to the background (true) or back (false).
  /// Components hear it; the preference store is flushed on the way out.
  void applicationPause(bool paused);
  void applicationFocus(bool focused);

  /// The game asked to quit (Device::quit).
  bool quitRequested() const;

  /// What this frame's press of the pointer hit in the world, through the main camera: the one
  /// ray cast of the press, made as the frame reads its input and shared by everything that asks
  /// during the frame. Null when the pointer was not pressed this frame, the interface took the
  /// press, there is no main camera, or the ray met nothing.
  const RaycastHit* pointerPressHit() const { return pressHit_ ? &*pressHit_ : nullptr; }

 private:
  void stepPhysics();
  void dispatchPointer();
  Object* interfaceAt(Vec2 screen) const;
  EngineConfig config_;
  Trace trace_;
  Log log_;
  Time time_;
  Random random_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<ComponentRegistry> registry_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<DelayedCalls> delayedCalls_;
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Painters> painters_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Physics2D> physics2d_;
  std::unique_ptr<Physics3D> physics3d_;
  std::unique_ptr<MainThreadExecutor> executor_;
  std::unique_ptr<ads::MediationNetwork> mediation_;
  std::unique_ptr<ads::AdScreen> adScreen_;
  std::unique_ptr<ads::MediationNetwork> backupNetwork_;
  std::unique_ptr<ads::BackupNetwork> backup_;
  std::unique_ptr<ads::AdScreen> backupScreen_;
  Ticks physicsClock_ = 0;  // scaled ticks not yet stepped
  Ref<Object> pressed_;     // the object the pointer went down on, while it is held
  std::optional<RaycastHit> pressHit_;  // this frame's press, as its ray found it
  Vec2 lastPointer_;
  Ref<Object> uiPressed_;   // the interface element the pointer went down on
  std::optional<ScreenRect> safeArea_;  // set by tests and tools; else the whole screen
  std::uint64_t frames_ = 0;
};

// Short forms for gameplay code.
inline Engine& engine() { return Engine::current(); }
inline Time& time() { return Engine::current().time(); }
inline Log& log() { return Engine::current().log(); }
inline Random& random() { return Engine::current().random(); }
inline World& world() { return Engine::current().world(); }
inline Prefs& prefs() { return Engine::current().prefs(); }
inline Tweens& tweens() { return Engine::current().tweens(); }
inline Device& device() { return Engine::current().device(); }
inline Input& input() { return Engine::current().input(); }
inline SceneManager& scenes() { return Engine::current().scenes(); }
inline Audio& audio() { return Engine::current().audio(); }
/// Any thread, while the engine runs.
inline Analytics& analytics() { return Engine::current().analytics(); }
inline MainThreadExecutor& mainThread() { return Engine::current().mainThread(); }

}  // namespace pf
