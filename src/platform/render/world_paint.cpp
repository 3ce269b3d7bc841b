/*
 * Gives a drawing its natural colour when white is asked, still faded by the asked alpha.
 */
#include "platform/render/world_paint.h"

#include "platform/render/rgba.h"

namespace pf {

Color tintOr(Color asked, Color natural) {
  if (isPlainWhite(asked)) return {natural.r, natural.g, natural.b, natural.a * asked.a};
  return asked;
}

}  // namespace pf
