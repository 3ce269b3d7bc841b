#pragma once
// A behaviour attached to a scene object. The engine calls it, in a fixed order:
//
//   onAwake()      once, when its object is first active (right after a scene or a copy is built,
//                  every editor field and reference already set)
//   onEnable()     each time it becomes enabled on an active object
//   onStart()      once, at the beginning of the frame before its first onUpdate()
//   onUpdate()     every frame, in creation order of the components within a scene
//   onDisable()    each time it stops being enabled on an active object (also before destruction)
//   onDestroy()    once, when its object is destroyed (if it was ever awake)
//
// plus contacts and the application's pause and focus changes. Within one pass, components are
// called in the order they were created, which for a scene file is the order of the file.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/fields.h"
#include "platform/scene/ref.h"

namespace pf {

class Object;
class Routine;
struct ComponentType;

/// Identifies one running timed routine (see timing/routine.h); 0 is "none".
using RoutineId = std::uint64_t;

class Component : public Entity {
 public:
  ~Component() override;

  Object& gameObject() const { return *object_; }
  /// The registered type name (as written in scene files), or "" for unregistered types.
  const std::string& typeName() const;
  const ComponentType* type() const { return type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Engine only (building scenes): the switch as the file says, before the component wakes.
  void initEnabled(bool enabled) { enabled_ = enabled; }
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  /// Destruction has been requested (it happens at the end of the frame).
  bool destroying() const { return destroying_; }

  /// Lists the editor fields (see fields.h). The default has none.
  virtual void fields(FieldVisitor&) {}

  virtual void onAwake() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  /// Does nothing; a component that keeps this one is not called for updates again.
  virtual void onUpdate() { updatesNothing_ = true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// The application went to the background (true) or came back (false).
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  /// 2D physics: another collider entered this object's trigger.
  virtual void onTriggerEnter2D(Object& /*other*/) {}
  /// 3D physics triggers: entered, still inside (every physics step), left.
  // These three do nothing; a component that keeps one is known to, after its first call.
  virtual void onTriggerEnter(Object& /*other*/) { hearsNothingOf_[0] = true; }
  virtual void onTriggerStay(Object& /*other*/) { hearsNothingOf_[1] = true; }
  virtual void onTriggerExit(Object& /*other*/) { hearsNothingOf_[2] = true; }
  /// Whether the component is known to keep the empty trigger message of phase 0 (enter), 1
  /// (stay) or 2 (exit).
  bool hearsNothingOf(int phase) const { return hearsNothingOf_[phase]; }
  /// The pointer went down on this object's collider / moved while held down on it.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}

  /// Whether activation changes of this component's object go to the trace (user-interface
  /// elements say yes).
  virtual bool isUiElement() const { return false; }

  // Delayed calls by name, in seconds of scaled time (held while the time scale is 0). The
  // method must be registered for the component's type; an unknown name logs a warning.
  void invoke(std::string_view method, float delaySeconds);
  void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;
  /// Calls a registered method by name now. Returns false (and logs) when there is none.
  bool callMethod(std::string_view method, std::string_view argument = {});

  /// Starts a timed routine owned by this component: it runs at once up to its first wait, and
  /// stops when the component is disabled, its object deactivated or destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

 protected:
  Component() = default;

 private:
  friend class World;
  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;   // the component's own switch
  bool awoken_ = false;
  bool live_ = false;     // onEnable delivered and not yet undone by onDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool held_ = false;      // built in a batch that has not ended yet: no lifecycle calls
  bool updatesNothing_ = false;  // its onUpdate() is the one above
  bool hearsNothingOf_[3] = {false, false, false};
};

}  // namespace pf
