#pragma once
// The level screens' pictures, split by kind: plates and panels (pictures_level.cpp), white
// glyphs and pointing hands (pictures_level_glyphs.cpp), the win screen's gift pictures
// (pictures_level_gifts.cpp). Private to the renderer; the game names them in its scenes.
#include <string_view>

#include "art/art_namespace.h"
#include "platform/render/picture_style.h"
#include "platform/render/shapes.h"

namespace pf {
class Surface;
}  // namespace pf

namespace boltfall::art::level_pictures {

/// A soft dark copy of a glyph a little lower, so a white glyph reads on any plate.
inline constexpr float kGlyphDrop = 0.035f;

// Glyphs: "icon-pause", "icon-play", "icon-home", "icon-retry", "icon-next", "icon-video",
// "icon-clock", "icon-key", and the pointing hands "hand" (down) and "hand-right".
bool isGlyph(std::string_view name);
void drawGlyph(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);

// Gifts: "group-1" to "group-13", one wrapped gift per group of five levels.
inline constexpr int kGiftCount = 13;
/// The gift's number (1..13) for a picture name, or 0.
int giftNumber(std::string_view name);
void drawGift(Surface& surface, int number, shapes::Rect rect, const PictureStyle& style);

/// A disc shaded from `top` to `bottom` (output pixels), edges feathered.
void fillDiscGradient(Batch& batch, Vec2 center, float radius, Rgba8 top, Rgba8 bottom);

}  // namespace boltfall::art::level_pictures
