#pragma once
// The interface's pictures, drawn from shapes by name (no image files): the common ones of
// ui_pictures.cpp (panels, buttons, bars, the coin, the star), the icons (ui_icons.h), and the
// sets of the level screens, the menu and splash, the rewards (daily calendar, progress strip),
// one file each. Each set answers whether it knows a name and draws it.
//
// Colour: a picture left white (the default) keeps its own colours (a cream panel, a green
// button, a white icon); any other colour replaces its main colour. Alpha always fades it.
#include <string_view>

#include "art/art_namespace.h"
#include "platform/render/painters.h"
#include "platform/render/picture_style.h"
#include "platform/render/shapes.h"

namespace pf {
class Surface;
}  // namespace pf

namespace boltfall::art {

// ui_pictures.cpp: the common green button, which other pictures build on.
void drawButtonPicture(Surface& surface, shapes::Rect rect, const PictureStyle& style);
// pictures_level.cpp: panels, ribbons and hints of the level screens.
bool isLevelPicture(std::string_view name);
void drawLevelPicture(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);
// pictures_menu.cpp: the splash, the menu and its buttons.
bool isMenuPicture(std::string_view name);
void drawMenuPicture(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);
// pictures_rewards.cpp: the daily calendar and the level progress displays.
bool isRewardsPicture(std::string_view name);
void drawRewardsPicture(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);

/// Registers the interface's pictures: the common ones (ui_pictures.cpp: "panel", "button", "bar",
/// "star", "coin"), then the icons and the sets above, as families asked in that order.
void registerInterfacePictures(Painters& painters);

}  // namespace boltfall::art
