#include "platform/scene/platform_components.h"

#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/scene/component_registry.h"

namespace pf {

void registerPlatformComponents(ComponentRegistry& registry) {
  registry.add<Camera>("Camera");
  registry.add<AudioSource>("AudioSource");
  registry.add<CircleCollider2D>("CircleCollider2D");
}

}  // namespace pf
