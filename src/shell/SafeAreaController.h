#pragma once
// Keeps an interface panel inside the part of the screen the device reports as safe (clear of
// notches, rounded corners and system bars) by setting the panel's anchors, once, when its object
// wakes. The panel's parent must span the screen; its offsets from the anchors are left alone.
// Rotating or resizing the screen later leaves the anchors as they were.
#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_rect.h"

class SafeAreaController final : public pf::Component {
 public:
  /// A rectangle of screen pixels as the device reports its safe area: `x`, `y` is the
  /// bottom-left corner from the screen's bottom-left (y up).
  struct SafeRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SafeRect&) const = default;
    void fields(pf::FieldVisitor& v);
  };

  /// The layout rectangle of this component's own object, taken when it wakes.
  pf::Ref<pf::UiRect> Panel;
  /// The safe rectangle last applied; all zero until one was.
  SafeRect LastSafeArea;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;

  /// The device's safe rectangle now, in screen pixels.
  SafeRect GetSafeArea() const;

  /// The panel's anchors for safe rectangle `r` on a `screenWidth` x `screenHeight` screen, in
  /// the canvas's convention (0..1 of the parent from its top-left, y down): anchorMin is the
  /// safe area's top-left corner, anchorMax its bottom-right. A screen of no size gives (0, 0)
  /// and (1, 1).
  struct Anchors {
    pf::Vec2 min, max;
  };
  static Anchors anchorsFor(const SafeRect& r, int screenWidth, int screenHeight);

 private:
  /// Applies the device's safe rectangle when it differs from the last one applied.
  void Refresh();
  void ApplySafeArea(const SafeRect& r);
};
