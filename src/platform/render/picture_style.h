#pragma once
// How an interface picture is asked to look: its colour, whether its button is unusable, how
// much of it is filled, and its scale. The painters of pictures (painters.h) read it.
//
// Colour: a picture left white (the default) keeps its own colours; any other colour replaces its
// main colour. Alpha always fades it.
#include "platform/math/vec.h"

namespace pf {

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
  /// A colour that stays whatever the tint (shadows, a slash across a switch that is off).
  Color keep(Color natural) const;
};

}  // namespace pf
