/*
 * Plays one configured animation by turning its fields into a tween of the engine and keeping the
 * handle. play() creates the tween through start(), saves the driven value with rememberStart()
 * and sets curve, delay, loops and clock; when the tween completes, finished() calls the
 * configured method by name. restoreStart() writes the saved value back for a replay or a rewind.
 * handle_ tells whether a play is running, while completed_ and hasStart_ remember what earlier
 * plays left behind.
 */
#include "platform/tween/tween_animation.h"

#include "platform/engine.h"
#include "platform/scene/method_owner.h"
#include "platform/scene/object.h"
#include "platform/tween/tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace pf {

namespace {

Ease curveOf(AnimationEase ease) {
  switch (ease) {
    case AnimationEase::Linear:
      return Ease::Linear;
    case AnimationEase::OutQuad:
      return Ease::OutQuad;
    case AnimationEase::InQuad:
      return Ease::InQuad;
    case AnimationEase::Default:
      return Ease::Default;
  }
  return Ease::Default;
}

// The argument's type picks the enumNames() overload and its value the index, so the table must
// keep the enum's order: RotateBy is 2 and gives "rotateBy". data() is null-terminated because the
// views cover whole string literals.
const char* nameOf(AnimationKind kind) { return enumNames(kind)[static_cast<std::size_t>(kind)].data(); }

}  // namespace

void TweenAnimation::fields(FieldVisitor& v) {
  field(v, "id", id);
  field(v, "kind", kind);
  field(v, "to", to);
  field(v, "color", color);
  field(v, "duration", duration);
  field(v, "delay", delay);
  field(v, "ease", ease);
  field(v, "loops", loops);
  field(v, "loopType", loopType);
  field(v, "autoPlay", autoPlay);
  field(v, "realTime", realTime);
  field(v, "onCompleteTarget", onCompleteTarget);
  field(v, "onCompleteMethod", onCompleteMethod);
}

void TweenAnimation::onEnable() {
  if (autoPlay) play();
}

void TweenAnimation::onDisable() { handle_.kill(); }

void TweenAnimation::play() {
  if (!isActiveAndEnabled()) return;
  if (handle_.active()) {
    // Without going back first, a replay halfway through a move from 0 to 10 would save 5 as its
    // start, and rewind() would return there.
    handle_.kill();
    restoreStart();
  }
  completed_ = false;
  TweenHandle h = start();
  // A failed start leaves the values saved by an earlier play untouched.
  if (!h.active()) return;
  rememberStart();
  h.ease(curveOf(ease)).delay(delay).loops(loops, loopType).realTime(realTime);
  // The tween may outlive this component (it belongs to the object or picture it drives).
  h.onComplete([self = Ref<TweenAnimation>(this)] {
    if (TweenAnimation* a = self.get()) a->finished();
  });
  handle_ = h;
}

void TweenAnimation::complete() {
  if (!isActiveAndEnabled()) return;
  if (!handle_.active()) {
    // Keeps a second complete() from playing the whole animation again and repeating the
    // completion call.
    if (completed_) return;
    play();
  }
  handle_.complete();
}

void TweenAnimation::kill() { handle_.kill(); }

void TweenAnimation::restart() {
  if (!isActiveAndEnabled()) return;
  rewind();
  play();
}

void TweenAnimation::rewind() {
  handle_.kill();
  if (hasStart_) restoreStart();
  completed_ = false;
}

TweenHandle TweenAnimation::start() {
  Object& o = gameObject();
  Tweens& t = Engine::current().tweens();
  switch (kind) {
    case AnimationKind::Move:
      return t.move(o, to, duration);
    case AnimationKind::LocalMove:
      return t.localMove(o, to, duration);
    case AnimationKind::RotateBy:
      return t.rotateBy(o, to, duration);
    case AnimationKind::Scale:
      return t.scaleTo(o, to, duration);
    case AnimationKind::Color:
    case AnimationKind::Alpha:
      // An image is preferred to a label; rememberStart() and restoreStart() must choose the same
      // way, or they would save one and change the other.
      if (auto* image = o.getComponent<UiImage>())
        return kind == AnimationKind::Color ? colorTo(t, *image, color, duration) : alphaTo(t, *image, to.x, duration);
      if (auto* label = o.getComponent<TextLabel>())
        return kind == AnimationKind::Color ? colorTo(t, *label, color, duration) : alphaTo(t, *label, to.x, duration);
      break;
    case AnimationKind::Fill:
      if (auto* image = o.getComponent<UiImage>()) return fillTo(t, *image, to.x, duration);
      break;
  }
  // Only colour, alpha and fill get here, as the other kinds drive the object itself and return
  // above.
  Engine::current().log().warning("Tween animation '{}' on '{}' has nothing to animate: {}", nameOf(kind), o.name(),
                                  kind == AnimationKind::Fill ? "no UiImage" : "no UiImage or TextLabel");
  return {};
}

void TweenAnimation::rememberStart() {
  hasStart_ = true;
  const Object& o = gameObject();
  auto* image = o.getComponent<UiImage>();
  auto* label = image ? nullptr : o.getComponent<TextLabel>();
  switch (kind) {
    case AnimationKind::Move:
      startVec_ = o.position();
      break;
    case AnimationKind::LocalMove:
      startVec_ = o.localPosition();
      break;
    case AnimationKind::RotateBy:
      startRot_ = o.localRotation();
      break;
    case AnimationKind::Scale:
      startVec_ = o.localScale();
      break;
    case AnimationKind::Color:
    case AnimationKind::Alpha:
      startColor_ = image ? image->color : label ? label->color : pf::Color{};
      break;
    case AnimationKind::Fill:
      startFill_ = image ? image->fillAmount : 0.0f;
      break;
  }
}

void TweenAnimation::restoreStart() {
  Object& o = gameObject();
  auto* image = o.getComponent<UiImage>();
  auto* label = image ? nullptr : o.getComponent<TextLabel>();
  // The saved value is picked by the current `kind`, so changing `kind` between a play and a
  // rewind would write back something that play did not save.
  switch (kind) {
    case AnimationKind::Move:
      o.setPosition(startVec_);
      break;
    case AnimationKind::LocalMove:
      o.setLocalPosition(startVec_);
      break;
    case AnimationKind::RotateBy:
      o.setLocalRotation(startRot_);
      break;
    case AnimationKind::Scale:
      o.setLocalScale(startVec_);
      break;
    case AnimationKind::Color:
      if (image) image->color = startColor_;
      if (label) label->color = startColor_;
      break;
    case AnimationKind::Alpha:
      // Only alpha goes back, so a change made to the other colour channels in the meantime
      // survives.
      if (image) image->color.a = startColor_.a;
      if (label) label->color.a = startColor_.a;
      break;
    case AnimationKind::Fill:
      if (image) image->fillAmount = startFill_;
      break;
  }
}

void TweenAnimation::finished() {
  // Set before the method is called, so that a play() made by that method can clear it again. The
  // play also counts as completed when no target is found.
  completed_ = true;
  if (onCompleteMethod.empty()) return;
  Object* target = onCompleteTarget.get();
  if (!target || target->destroying()) {
    Engine::current().log().warning("Tween animation on '{}' has no target to call '{}' on", gameObject().name(),
                                    onCompleteMethod);
    return;
  }
  Component* answer = findMethodOwner(*target, onCompleteMethod);
  if (!answer) {
    Engine::current().log().warning("Tween animation on '{}': no component of '{}' has '{}'", gameObject().name(),
                                    target->name(), onCompleteMethod);
    return;
  }
  answer->callMethod(onCompleteMethod);
}

}  // namespace pf
