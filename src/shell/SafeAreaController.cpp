/*
 * Turns the device's safe rectangle from pixels into anchor fractions and sets them on the panel.
 * Waking finds the panel first, since ApplySafeArea needs it, and then refreshes once.
 */
#include "shell/SafeAreaController.h"

#include "platform/scene/object.h"

void SafeAreaController::SafeRect::fields(pf::FieldVisitor& v) {
  pf::field(v, "x", x);
  pf::field(v, "y", y);
  pf::field(v, "width", width);
  pf::field(v, "height", height);
}

void SafeAreaController::fields(pf::FieldVisitor& v) {
  pf::field(v, "Panel", Panel);
  pf::field(v, "LastSafeArea", LastSafeArea);
}

void SafeAreaController::onAwake() {
  Panel = gameObject().getComponent<pf::UiRect>();
  Refresh();
}

SafeAreaController::SafeRect SafeAreaController::GetSafeArea() const {
  const pf::Engine::ScreenRect r = pf::engine().safeArea();
  return {r.x, r.y, r.width, r.height};
}

void SafeAreaController::Refresh() {
  const SafeRect safe = GetSafeArea();
  // A rectangle equal to LastSafeArea changes nothing, so an all-zero report against the default
  // leaves the anchors alone.
  if (safe != LastSafeArea) ApplySafeArea(safe);
}

// On a 1000 x 2000 screen, a safe area at y 100 with height 1700 gives a top anchor of 1 - 1800 /
// 2000 = 0.1 and a bottom one of 1 - 100 / 2000 = 0.95.
SafeAreaController::Anchors SafeAreaController::anchorsFor(const SafeRect& r, int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return {{0, 0}, {1, 1}};
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  // The device counts y up from the bottom edge; the canvas counts it down from the top.
  return {{r.x / w, 1 - (r.y + r.height) / h}, {(r.x + r.width) / w, 1 - r.y / h}};
}

void SafeAreaController::ApplySafeArea(const SafeRect& r) {
  LastSafeArea = r;
  pf::UiRect* panel = Panel.get();
  if (!panel) {
    pf::log().warning("SafeAreaController on '{}' has no UiRect to fit", gameObject().name());
    return;
  }
  const Anchors a = anchorsFor(r, pf::engine().screenWidth(), pf::engine().screenHeight());
  // Only x and y come from the safe area; z keeps its value.
  panel->anchorMin = {a.min.x, a.min.y, panel->anchorMin.z};
  panel->anchorMax = {a.max.x, a.max.y, panel->anchorMax.z};
}
