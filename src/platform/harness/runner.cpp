#include "platform/harness/runner.h"

#include <fmt/format.h>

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
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::string sourceName)
    : engine_(engine), sourceName_(std::move(sourceName)) {}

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

bool ScriptRunner::screenPointOf(const Object& object, Vec2& out, std::string& why) {
  // An interface element is tapped at its rectangle's centre; anything else where the main
  // camera sees it.
  if (auto* rect = object.getComponent<UiRect>()) {
    out = rect->screenCenter();
    return true;
  }
  Camera* camera = Camera::main();
  if (!camera) {
    why = fmt::format("no main camera to aim at '{}'", object.name());
    return false;
  }
  Vec3 screen = camera->worldToScreenPoint(object.position());
  if (screen.z <= 0) {
    why = fmt::format("'{}' is not in front of the main camera", object.name());
    return false;
  }
  out = {screen.x, screen.y};
  return true;
}

bool ScriptRunner::tapObject(const std::string& name, std::string& error) {
  Object* object = engine_.world().findByName(name);
  if (!object) {
    error = fmt::format("no active object named '{}'", name);
    return false;
  }
  Vec2 at;
  if (!screenPointOf(*object, at, error)) return false;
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
  for (const ScriptCommand& command : commands) {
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
            // Refused by the parser until their capability is built.
            [&](const script::Drag&) { return refuse(command); },
            [&](const script::PlaySolution&) {
              if (!solutionPlayer_) return refuse(command);
              std::string why;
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
    if (!goOn) return error_.empty() ? 0 : 1;
  }
  return 0;
}

}  // namespace pf
