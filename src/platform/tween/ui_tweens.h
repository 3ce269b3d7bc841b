#pragma once
// Tweens of user-interface components: any component type with a public `Color color` member
// (pictures, labels) gets colorTo and alphaTo, and any with a public `float fillAmount` (0..1,
// filled pictures such as progress bars) gets fillTo. The tween is owned by the component and
// dies with it. The forms without a Tweens argument use the running engine's.
#include "platform/engine.h"
#include "platform/math/vec.h"
#include "platform/tween/tweens.h"

namespace pf {

/// The component's colour to `to` over `seconds`.
template <class C>
TweenHandle colorTo(Tweens& tweens, C& target, Color to, float seconds) {
  return tweens.color(
      target, [&target] { return target.color; }, [&target](Color c) { target.color = c; }, to, seconds);
}

/// Only the alpha of the component's colour (0 transparent, 1 opaque) to `alpha`.
template <class C>
TweenHandle alphaTo(Tweens& tweens, C& target, float alpha, float seconds) {
  return tweens.value(
      target, [&target] { return target.color.a; }, [&target](float a) { target.color.a = a; }, alpha, seconds);
}

/// The component's fill amount to `fill` (0..1).
template <class C>
TweenHandle fillTo(Tweens& tweens, C& target, float fill, float seconds) {
  return tweens.value(
      target, [&target] { return target.fillAmount; }, [&target](float f) { target.fillAmount = f; }, fill,
      seconds);
}

template <class C>
TweenHandle colorTo(C& target, Color to, float seconds) {
  return colorTo(pf::tweens(), target, to, seconds);
}
template <class C>
TweenHandle alphaTo(C& target, float alpha, float seconds) {
  return alphaTo(pf::tweens(), target, alpha, seconds);
}
template <class C>
TweenHandle fillTo(C& target, float fill, float seconds) {
  return fillTo(pf::tweens(), target, fill, seconds);
}

}  // namespace pf
