#pragma once
// A canvas drawn behind the world instead of over it. The interface elements on an object with an
// enabled BackgroundCanvas, or under one, are drawn by its rendering camera: after the backdrop
// and before every mesh, so that everything the camera sees stands in front of them. They are laid
// out on the same reference canvas as the rest of the interface and stay put on the screen however
// the camera moves. Without a rendering camera, or while another camera draws the frame, they are
// drawn with the rest of the interface, over the world. Drawn behind the world, they never catch
// the pointer: a tap goes to what stands in front.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace pf {

class Camera;
class Object;

class BackgroundCanvas final : public Component {
 public:
  /// The camera that draws this canvas behind its world.
  Ref<Camera> renderCamera;
  void fields(FieldVisitor& v) override;
};

/// True when `o` belongs to an enabled background canvas whose rendering camera is `camera`
/// (never for a null camera).
bool drawnBehindWorld(const Object& o, const Camera* camera);

}  // namespace pf
