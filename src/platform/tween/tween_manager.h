#pragma once
// The editor-configured tweens of one object driven together: moves of a character that run
// while the manager is switched on and stop when it is switched off, and calls by id that play,
// restart, complete, rewind or kill some of them.
//
//   {"type": "TweenManager", "enabled": false, "whenEnabled": "restart", "whenDisabled": "rewind"},
//   {"type": "TweenAnimation", "id": "sway", "kind": "localMove", "to": [0, 0, 0.4],
//    "duration": 0.2, "loops": -1, "loopType": "Yoyo"}
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_animation.h"

namespace pf {

/// What switching the manager on or off does to its tweens. Scene files write enumNames().
enum class TweenSwitch { Nothing, Play, Restart, Complete, Rewind, Kill };

inline std::span<const std::string_view> enumNames(TweenSwitch) {
  static constexpr std::array<std::string_view, 6> names{"nothing", "play", "restart", "complete", "rewind", "kill"};
  return names;
}

class TweenManager final : public Component {
 public:
  /// The tweens it drives; empty: every TweenAnimation on its own object, in component order.
  std::vector<Ref<TweenAnimation>> tweens;
  /// Done to all of them each time the manager becomes enabled on an active object. A manager
  /// that wakes enabled does it on its first frame, once the tweens after it are awake too.
  TweenSwitch whenEnabled = TweenSwitch::Restart;
  /// Done to all of them each time it stops being enabled (not when its object is destroyed).
  TweenSwitch whenDisabled = TweenSwitch::Rewind;

  void fields(FieldVisitor& v) override;
  void onAwake() override { waking_ = enabled(); }
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

  // By id: each acts on the driven tweens whose `id` is `id` ("" for all of them), whether the
  // manager itself is on or off. A tween that is switched off ignores them (see TweenAnimation).
  void play(const std::string& id);
  void restart(const std::string& id);
  void complete(const std::string& id);
  void rewind(const std::string& id);
  void kill(const std::string& id);
  /// Switches the TweenAnimation components themselves on or off (off ends them where they are).
  void setTweensEnabled(const std::string& id, bool on);
  /// Whether any of them is running.
  bool isPlaying(const std::string& id) const;

  /// The driven tweens with that id ("" for all), live ones only.
  std::vector<TweenAnimation*> find(const std::string& id) const;

 private:
  void apply(TweenSwitch what, const std::string& id);
  bool waking_ = false;  // woke enabled: the switch-on waits for onStart
};

}  // namespace pf
