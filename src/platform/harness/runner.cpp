/*
 * Steps the engine through a list of parsed commands and turns the outcome into an exit status.
 * run() dispatches each command by its type to a small handler, which either changes engine state
 * at once or advances the game through runFrames(), the one place here that calls the engine's
 * frame(). Taps and drags are input calls with frames run between them, so the game gets a frame
 * with each state. A handler that returns false ends the script, and error_ alone then tells a
 * failure (1) from a quit (0), so a failing handler must go through fail() first.
 */
#include "platform/harness/runner.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/ads/mediation_network.h"
#include "platform/camera/camera.h"
#include "platform/ui/ui_rect.h"
#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace pf {

namespace {
// Inherits the call operators of several lambdas into one overload set, so std::visit picks the
// handler by the command's type. A command type that no handler accepts fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets Overloaded{...} deduce its bases from the lambdas, whose types cannot be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

/// Calls `fn` for the format a command names, or for every format of the network (-1): the
/// backup network has its interstitial and rewarded formats only.
template <class Fn>
void forFormats(int format, bool backup, Fn&& fn) {
  // A named format is passed on as it is, whichever network is meant; `backup` only matters for a
  // negative format.
  if (format >= 0) {
    fn(static_cast<ads::AdFormat>(format));
    return;
  }
  if (backup) {
    fn(ads::AdFormat::Interstitial);
    fn(ads::AdFormat::Rewarded);
    return;
  }
  for (std::size_t i = 0; i < ads::kFormatCount; ++i) fn(static_cast<ads::AdFormat>(i));
}

/// Longest an `ad-watch` waits for the ad's end, seconds of real time.
constexpr double kLongestWatchSeconds = 3600;
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::string sourceName)
    : engine_(engine), sourceName_(std::move(sourceName)) {}

// Quit is checked before each frame and again after the last, so a quit raised in the final frame
// also gives false. The hook still runs after the frame that raised it. With zero frames this only
// reports whether a quit is pending.
bool ScriptRunner::runFrames(std::int64_t frames) {
  for (std::int64_t i = 0; i < frames; ++i) {
    if (engine_.quitRequested()) return false;
    engine_.frame();
    if (frameHook_) frameHook_();
  }
  return !engine_.quitRequested();
}

bool ScriptRunner::tapAt(Vec2 screen) {
  engine_.input().pressAt(screen);
  if (!runFrames(1)) return false;
  engine_.input().release();
  return runFrames(1);
}

bool ScriptRunner::drag(Vec2 from, Vec2 to, double seconds) {
  engine_.input().pressAt(from);
  if (!runFrames(1)) return false;
  // Rounds up to whole frames at 60 a second: 0.5 s gives 30 steps, 0.51 s gives 30.6 and so 31,
  // and 0 s still gives 1. The tiny subtraction keeps a product that lands just above a whole
  // number from adding a step. With the press and release frames, 30 steps take 32 frames.
  const auto steps = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds * 60 - 1e-9)));
  for (std::int64_t i = 1; i <= steps; ++i) {
    // Counting from 1 makes the last t exactly 1, so the pointer gets to the end point and a frame
    // runs there before the release.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    engine_.input().moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    if (!runFrames(1)) return false;
  }
  engine_.input().release();
  return runFrames(1);
}

bool ScriptRunner::screenPointOf(const Object& object, Vec2& out, std::string& why) {
  // An interface element is tapped at its rectangle's centre; anything else where the main
  // camera sees it.
  if (auto* rect = object.getComponent<UiRect>()) {
    // This path needs no main camera, so interface elements can be tapped in a scene without one.
    out = rect->screenCenter();
    return true;
  }
  Camera* camera = Camera::main();
  if (!camera) {
    why = fmt::format("no main camera to aim at '{}'", object.name());
    return false;
  }
  Vec3 screen = camera->worldToScreenPoint(object.position());
  // At zero depth or behind the camera the projected x and y are no place to aim at. A point
  // outside the screen's edges is not refused here.
  if (screen.z <= 0) {
    why = fmt::format("'{}' is not in front of the main camera", object.name());
    return false;
  }
  out = {screen.x, screen.y};
  return true;
}

// `error` must come in empty: the success path does not clear it, and the result is read from it.
bool ScriptRunner::tapObject(const std::string& name, std::string& error) {
  Object* object = engine_.world().findByName(name);
  if (!object) {
    error = fmt::format("no active object named '{}'", name);
    return false;
  }
  Vec2 at;
  if (!screenPointOf(*object, at, error)) return false;
  // After a quit this returns true, so true does not mean the game is still running; run() notices
  // the quit before its next command.
  if (!tapAt(at)) error.clear();  // the game asked to quit: not a failure
  return error.empty();
}

bool ScriptRunner::refuse(const ScriptCommand& command) {
  fail(command, "not supported in this build");
  return false;
}

int ScriptRunner::fail(const ScriptCommand& command, const std::string& message) {
  error_ = fmt::format("{}:{}: {}: {}", sourceName_, command.line, command.name, message);
  engine_.log().error(error_);
  return 1;
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  error_.clear();
  // The written return type keeps this a reference to the engine's network; a deduced one would be
  // a value.
  auto net = [this](bool backup) -> ads::MediationNetwork& {
    return backup ? engine_.backupNetwork() : engine_.mediation();
  };
  for (const ScriptCommand& command : commands) {
    // Handlers that run no frames return true even when a quit is pending, so it is checked here
    // before each command.
    if (engine_.quitRequested()) return 0;
    // Each visitor returns whether the script goes on, or sets error_ when it cannot.
    bool goOn = std::visit(
        Overloaded{
            [&](const script::Wait& a) { return runFrames(a.frames); },
            [&](const script::Tap& a) { return tapAt(a.at); },
            [&](const script::TapObject& a) {
              std::string why;
              if (tapObject(a.name, why)) return true;
              if (!why.empty()) fail(command, why);
              return false;
            },
            [&](const script::SetPrefInt& a) {
              // Takes effect at once without running a frame; the same holds for the other setting
              // commands below.
              engine_.prefs().setInt(a.key, a.value);
              return true;
            },
            [&](const script::SetPrefText& a) {
              engine_.prefs().setString(a.key, a.value);
              return true;
            },
            [&](const script::DeletePref& a) {
              engine_.prefs().deleteKey(a.key);
              return true;
            },
            [&](const script::AppPause& a) {
              engine_.applicationPause(a.paused);
              return true;
            },
            [&](const script::Focus& a) {
              engine_.applicationFocus(a.focused);
              return true;
            },
            [&](const script::Network& a) {
              engine_.device().setNetworkReachable(a.reachable);
              return true;
            },
            [&](const script::MemoryAvailable& a) {
              engine_.device().overrideMemAvailableMB(a.megabytes);
              return true;
            },
            [&](const script::MemoryTotal& a) {
              engine_.device().setTotalMemoryMB(a.megabytes);
              return true;
            },
            [&](const script::Clock& a) {
              engine_.device().advanceLocalClock(a.seconds);
              return true;
            },
            [&](const script::Back&) {
              engine_.input().pressBack();
              return runFrames(1);
            },
            [&](const script::Quit&) {
              engine_.device().quit();
              return false;
            },
            [&](const script::AdFill& a) {
              forFormats(a.format, a.backup, [&](ads::AdFormat f) { net(a.backup).setFill(f, a.fill); });
              return true;
            },
            [&](const script::AdLatency& a) {
              forFormats(a.format, a.backup, [&](ads::AdFormat f) { net(a.backup).setLatency(f, a.seconds); });
              return true;
            },
            [&](const script::AdFailNext& a) {
              forFormats(a.format, a.backup, [&](ads::AdFormat f) {
                if (a.show) {
                  net(a.backup).failNextShow(f);
                } else {
                  net(a.backup).failNextLoad(f);
                }
              });
              return true;
            },
            [&](const script::AdInit& a) {
              static constexpr ads::InitAnswer answers[] = {ads::InitAnswer::Ok, ads::InitAnswer::Fail,
                                                            ads::InitAnswer::Hang};
              // The command's number indexes this table and must be 0 to 2: 0 is Ok, 1 Fail, 2
              // Hang.
              net(a.backup).setInitAnswer(answers[a.answer]);
              return true;
            },
            [&](const script::AdConsent& a) {
              static constexpr ads::ConsentAnswer answers[] = {ads::ConsentAnswer::Required,
                                                               ads::ConsentAnswer::NotRequired,
                                                               ads::ConsentAnswer::Error};
              // Consent goes to the main network only, and its number must also be 0 to 2, in the
              // table's order.
              engine_.mediation().setConsentAnswer(answers[a.answer]);
              return true;
            },
            [&](const script::AdRewardOrder& a) {
              net(a.backup).setRewardOrder(a.closedFirst ? ads::RewardOrder::ClosedFirst
                                                               : ads::RewardOrder::EarnedFirst);
              return true;
            },
            [&](const script::AdDismiss& a) {
              ads::MediationNetwork* onScreen = engine_.networkOnScreen();
              if (!onScreen) {
                fail(command, "no full-screen ad is on screen");
                return false;
              }
              ads::MediationNetwork& network = *onScreen;
              if (a.watch) {
                // Watch it to its end: every frame until its close may be pressed and its reward
                // (if any) has been earned.
                const std::int64_t most = static_cast<std::int64_t>(kLongestWatchSeconds * 60);
                // Ends when the ad leaves the screen, has been watched to its end, or 3600 * 60 =
                // 216000 frames have run. The time is read afresh on each pass because frames run
                // in between. At the frame limit the ad is closed below all the same.
                for (std::int64_t i = 0; i < most && network.onScreen() && !network.watchedToEnd(engine_.time().realNowTicks()); ++i)
                  if (!runFrames(1)) return false;
                if (!network.onScreen()) return true;  // something else closed it
              }
              network.closeOnScreen(engine_.time().realNowTicks());
              return true;
            },
            // Refused by the parser until their capability is built.
            [&](const script::Drag& a) { return drag(a.from, a.to, a.seconds); },
            [&](const script::PlaySolution&) {
              if (!solutionPlayer_) return refuse(command);
              std::string why;
              // A player cut short by a quit should return true, which ends the script with status
              // 0; false is recorded as a failure even then.
              if (solutionPlayer_(*this, why)) return !engine_.quitRequested();
              fail(command, why);
              return false;
            },
            [&](const script::Screenshot& a) {
              if (!screenshotter_) {
                fail(command, "needs a picture: run with --render when headless");
                return false;
              }
              std::string why;
              if (screenshotter_(a.file, why)) return true;
              fail(command, why);
              return false;
            },
        },
        command.args);
    // An empty error_ here means the script was stopped by a quit, not by a failure.
    if (!goOn) return error_.empty() ? 0 : 1;
  }
  return 0;
}

}  // namespace pf
