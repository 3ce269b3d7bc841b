/*
 * Walks the interface elements in drawing order and adds those of the requested pass to the
 * surface. An element's rectangle goes from canvas units to game pixels through the canvas fit,
 * then to output pixels through the letterbox. Its opacity and the state of buttons above it
 * settle the colours before its image and then its label are drawn. Named pictures go through the
 * StillKeeper under a key made of their inputs, and are painted only when the kept drawing does
 * not let them be skipped.
 */
#include "platform/render/draw_interface.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/log/log.h"
#include "platform/render/kept_drawing.h"
#include "platform/render/painters.h"
#include "platform/render/picture_style.h"
#include "platform/render/surface.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/background_canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace pf {
namespace {

// An element is shown as unusable when a button on it, or on an element above it, is.
bool underDisabledButton(const Object& o) {
  // Starts at the element itself. A button component that is switched off does not count, even if
  // it is not interactable.
  for (const Object* p = &o; p; p = p->parent())
    if (const Button* b = p->getComponent<Button>(); b && b->enabled() && !b->interactable()) return true;
  return false;
}

// A picture nobody painted: a plain rounded box, cream unless the picture asks for a colour.
constexpr Color kUnpainted = hexColor(0xfff6e6);

// Returns whether the name has a painter, not whether anything was drawn: an empty rectangle with
// a known name still gives true, so the caller logs no warning.
bool drawPicture(Surface& surface, const Painters& painters, std::string_view name, shapes::Rect r,
                 const PictureStyle& style) {
  const PicturePaint paint = painters.picture(name);
  if (r.w <= 0 || r.h <= 0) return paint != nullptr;
  if (!paint) {
    // The corner radius is a fifth of the shorter side: 8 pixels for a box of 100 by 40.
    shapes::fillRoundedRect(surface.batch(), r, std::min(r.w, r.h) * 0.2f, toRgba8(style.ink(kUnpainted)), 1.2f);
    return false;
  }
  paint(surface, name, r, style);
  return true;
}

}  // namespace

void drawInterface(Surface& surface, const World& world, const Painters& painters, Vec2 gameSize, const Letterbox& box, StillKeeper& keeper,
                   Log& log, std::set<std::string>& warned, InterfacePass pass, const Camera* camera,
                   const std::vector<Object*>* order) {
  const CanvasFit fit = canvasFit(gameSize.x, gameSize.y);
  const float unit = fit.scale * box.scale;  // output pixels per canvas unit
  if (unit <= 0) return;
  // Declared outside the `if` because `order` points at it for the whole loop.
  std::vector<Object*> own;
  if (!order) {
    own = interfaceOrder(world);
    order = &own;
  }
  for (const Object* o : *order) {
    if (!o->activeInHierarchy()) continue;
    const UiRect* rect = o->getComponent<UiRect>();
    if (!rect || !rect->enabled()) continue;
    // Both passes walk the same list, and this comparison puts an element in exactly one of them
    // for a given camera.
    if (drawnBehindWorld(*o, camera) != (pass == InterfacePass::BehindWorld)) continue;
    const UiImage* image = o->getComponent<UiImage>();
    const TextLabel* label = o->getComponent<TextLabel>();
    // A disabled component is treated as absent, so the other one on the element can still be
    // drawn.
    if (image && !image->enabled()) image = nullptr;
    if (label && !label->enabled()) label = nullptr;
    if (!image && !label) continue;
    const float alpha = canvasAlphaOf(*o);
    if (alpha <= 0) continue;
    const CanvasRect cr = rect->canvasRect();
    // Only positions need the full mapping with its offsets; sizes just take the combined scale
    // `unit`.
    const Vec2 centre = box.apply(fit.toScreen(cr.center));
    const Vec2 size = cr.size * unit;
    if (size.x <= 0 || size.y <= 0) continue;
    const bool grey = underDisabledButton(*o);
    const shapes::Rect r = shapes::Rect::around(centre, size);
    if (image && image->color.a * alpha > 0) {
      // The smaller scale keeps a picture's details in proportion when the element is stretched:
      // with `unit` 1.5 and a scale of 2 by 1, the style's unit is 1.5.
      PictureStyle style{faded(image->color, alpha), grey, image->fillAmount, unit * std::min(cr.scale.x, cr.scale.y)};
      if (image->picture.empty()) {
        // No painter sees the grey flag here, so the tint is greyed directly.
        surface.fillRect(r, toRgba8(grey ? greyed(style.tint) : style.tint));
      } else {
        // Shadows reach beyond the picture's own rectangle.
        const float reach = 50 * style.unit + 2;
        // Holds the name, the rectangle and the four style values given to the painter. A further
        // input must be added here too, or a change in it alone would leave the key the same.
        const DrawKey key = DrawKey()
                                .add(std::hash<std::string>{}(image->picture))
                                .add(Vec2{r.x, r.y})
                                .add(Vec2{r.w, r.h})
                                .add(style.tint)
                                .add(style.fill)
                                .add(style.unit)
                                .add(std::uint64_t{grey});
        const KeptDrawing kept(surface, keeper, image->instanceId(), key.value(),
                               {r.x - reach, r.y - reach, r.w + 2 * reach, r.h + 2 * reach});
        // The order of the tests matters: a skipped picture is neither painted nor reported, and a
        // name enters `warned` only once it is found to have no painter. Later elements with that
        // name then stay silent.
        if (!kept.skip() && !drawPicture(surface, painters, image->picture, r, style) && warned.insert(image->picture).second)
          log.warning("No picture named '{}' (on '{}'): drawn as a plain rounded box", image->picture, o->name());
      }
    }
    if (label && !label->text().empty() && label->color.a * alpha > 0) {
      Color c = faded(label->color, alpha);
      if (grey) c = faded(greyed(c), 0.85f);
      // Text follows the vertical scale alone: font size 20 with `unit` 1.5 and a vertical scale
      // of 2 gives 60 pixels.
      surface.text({label->text(), centre, size, static_cast<float>(label->fontSize) * unit * cr.scale.y, c});
    }
  }
}

}  // namespace pf
