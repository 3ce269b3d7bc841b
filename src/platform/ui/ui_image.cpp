/*
 * Hands the picture's four scene fields to the visitor; no drawing happens here.
 */
#include "platform/ui/ui_image.h"

namespace pf {

void UiImage::fields(FieldVisitor& v) {
  field(v, "picture", picture);
  field(v, "color", color);
  field(v, "fillAmount", fillAmount);
  field(v, "raycastTarget", raycastTarget);
}

}  // namespace pf
