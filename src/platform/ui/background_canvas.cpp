/*
 * Finds which canvas an object belongs to by walking up its parents.
 */
#include "platform/ui/background_canvas.h"

#include "platform/camera/camera.h"
#include "platform/scene/object.h"

namespace pf {

void BackgroundCanvas::fields(FieldVisitor& v) { field(v, "renderCamera", renderCamera); }

bool drawnBehindWorld(const Object& o, const Camera* camera) {
  if (!camera) return false;
  // Disabled canvases are passed over. The nearest enabled one settles the answer, even if one
  // further up names this camera.
  for (const Object* p = &o; p; p = p->parent())
    if (const BackgroundCanvas* canvas = p->getComponent<BackgroundCanvas>(); canvas && canvas->enabled())
      return canvas->renderCamera.get() == camera;
  return false;
}

}  // namespace pf
