#pragma once
// The interface's pictures, drawn from shapes by name (no image files): panels, buttons, icons,
// the coin, the star and filling bars.
//
// Colour: a picture left white (the default) keeps its own colours (a cream panel, a green
// button, a white icon); any other colour replaces its main colour. Alpha always fades it.
#include <string_view>

#include "platform/math/vec.h"
#include "platform/render/shapes.h"

namespace pf {

class Surface;

struct PictureStyle {
  /// The picture's colour, the canvas alpha already multiplied into its alpha.
  Color tint;
  /// An unusable button: drained of colour.
  bool greyed = false;
  /// Part shown, 0..1 (bars fill from the left).
  float fill = 1;
  /// Output pixels per canvas unit, for edges and shadows.
  float unit = 1;

  /// The main colour: `natural` unless the tint names another; greyed and faded as needed.
  Color ink(Color natural) const;
  /// A colour that stays whatever the tint (shadows, the red slash of an "off" switch).
  Color keep(Color natural) const;
};

/// The picture names this file draws.
bool isKnownPicture(std::string_view name);

/// Draws picture `name` to fill `rect` (output pixels). Unknown names draw a rounded rectangle
/// in the picture's colour and return false.
bool drawPicture(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);

}  // namespace pf
