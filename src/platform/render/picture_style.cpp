/*
 * Settles a picture's final colours: tint and alpha first, greying after, so a replacing tint is
 * drained too.
 */
#include "platform/render/picture_style.h"

#include "platform/render/rgba.h"

namespace pf {

Color PictureStyle::ink(Color natural) const {
  const Color c = isPlainWhite(tint) ? faded(natural, tint.a) : tint;
  return greyed ? faded(pf::greyed(c), 0.85f) : c;
}

Color PictureStyle::keep(Color natural) const {
  const Color c = faded(natural, tint.a);
  return greyed ? pf::greyed(c) : c;
}

}  // namespace pf
