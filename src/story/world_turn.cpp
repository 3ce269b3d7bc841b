#include "story/world_turn.h"

#include <memory>

#include "platform/engine.h"
#include "platform/math/quat.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/tween/tweens.h"

namespace story {

pf::TweenHandle turnAboutWorld(pf::Object& target, pf::Vec3 degreesAdded, float seconds) {
  // The tween drives how far through the turn it is, 0 to 1; the rotation is rebuilt from the
  // start rotation each frame so no error piles up.
  auto start = std::make_shared<pf::Quat>();
  pf::Ref<pf::Object> ref(&target);
  return pf::tweens().value(
      target,
      [start, ref] {
        if (pf::Object* o = ref.get()) *start = o->rotation();
        return 0.0f;
      },
      [start, ref, degreesAdded](float done) {
        if (pf::Object* o = ref.get()) o->setRotation(pf::Quat::euler(degreesAdded * done) * *start);
      },
      1.0f, seconds);
}

}  // namespace story
