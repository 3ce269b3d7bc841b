/*
 * Fills a ComponentRegistry with the engine's component types, tying each C++ class to the text
 * name scene data uses for it. The scene builder looks a component entry's "type" up in the
 * world's registry and creates the component from what it finds, so this has to run on that
 * registry before a scene using these types is built. Some entries also bind member functions to
 * text names by chaining calls on what add returns.
 */
#include "platform/ads/ad_screen.h"
#include "platform/ui/ui_layer.h"
#include "platform/scene/platform_components.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/particles/particle_system.h"
#include "platform/path/spline_follower.h"
#include "platform/path/spline_path.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/capsule_collider.h"
#include "platform/physics3d/convex_collider.h"
#include "platform/physics3d/fixed_joint.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/background_canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace pf {

// A type left out here can still be made in code with Object::addComponent, but a scene entry
// naming it is logged as an unknown component type and skipped. The strings are part of the scene
// format: changing one breaks the scenes that use it.
void registerPlatformComponents(ComponentRegistry& registry) {
  registry.add<UiLayer>("UiLayer");
  registry.add<BackgroundCanvas>("BackgroundCanvas");
  // The stand-in ad network's screen.
  registry.add<ads::AdScreenView>("AdScreenView").method("Close", &ads::AdScreenView::Close);
  registry.add<Camera>("Camera");
  // The text name and the C++ name are independent, so a member function can be renamed without
  // touching the text: "Play" here stands for play.
  registry.add<AudioSource>("AudioSource").method("Play", &AudioSource::play).method("Stop", &AudioSource::stop);
  registry.add<MeshRenderer>("MeshRenderer");
  registry.add<ParticleSystem>("ParticleSystem").method("Play", &ParticleSystem::play).method("Stop", &ParticleSystem::stop);
  // 2D physics.
  registry.add<Rigidbody2D>("Rigidbody2D");
  registry.add<CircleCollider2D>("CircleCollider2D");
  registry.add<BoxCollider2D>("BoxCollider2D");
  registry.add<PolygonCollider2D>("PolygonCollider2D");
  // 3D physics.
  registry.add<Rigidbody>("Rigidbody");
  // The 2D and 3D kinds differ only by the suffix, so a scene that drops "2D" from "BoxCollider2D"
  // gets this type and no error about an unknown one.
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<ConvexCollider>("ConvexCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<FixedJoint>("FixedJoint");
  // Tweens set up in the scene.
  registry.add<TweenAnimation>("TweenAnimation")
      .method("Play", &TweenAnimation::play)
      .method("Complete", &TweenAnimation::complete)
      .method("Kill", &TweenAnimation::kill)
      .method("Restart", &TweenAnimation::restart)
      .method("Rewind", &TweenAnimation::rewind);
  // The argument is the id of the tweens meant ("" for all of them).
  registry.add<TweenManager>("TweenManager")
      .method("DOPlay", &TweenManager::play)
      .method("DORestart", &TweenManager::restart)
      .method("DOComplete", &TweenManager::complete)
      .method("DORewind", &TweenManager::rewind)
      .method("DOKill", &TweenManager::kill);
  // Characters: animation state machines, simple clips, paths to run along.
  registry.add<Animator>("Animator").method("SetTrigger", &Animator::setTrigger);
  // Method names are bound per type, so "Play" can appear here as well as on AudioSource,
  // ParticleSystem and TweenAnimation.
  registry.add<ClipAnimation>("ClipAnimation").method("Play", &ClipAnimation::play).method("Stop", &ClipAnimation::stop);
  registry.add<SplinePath>("SplinePath");
  registry.add<SplineFollower>("SplineFollower").method("Restart", &SplineFollower::restart);
  // Interface.
  registry.add<UiRect>("UiRect");
  registry.add<UiImage>("UiImage");
  registry.add<CanvasGroup>("CanvasGroup");
  registry.add<TextLabel>("TextLabel");
  registry.add<Button>("Button").method("Click", &Button::click);
}

}  // namespace pf
