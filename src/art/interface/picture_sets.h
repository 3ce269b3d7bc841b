#pragma once
// The interface's picture sets beyond the common ones of ui_pictures.cpp, one file each: the level
// screens, the menu and splash, the rewards (daily calendar, progress strip). Each answers whether
// it knows a name and draws it; drawPicture asks them in turn.
#include <string_view>

#include "platform/render/shapes.h"
#include "platform/render/ui_pictures.h"

namespace pf {

class Surface;

/// One set: `knows` a name, and `draw` it filling `rect` (output pixels).
struct PictureSet {
  bool (*knows)(std::string_view name);
  void (*draw)(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);
};

// pictures_level.cpp: panels, ribbons and hints of the level screens.
bool isLevelPicture(std::string_view name);
void drawLevelPicture(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);
// pictures_menu.cpp: the splash, the menu and its buttons.
bool isMenuPicture(std::string_view name);
void drawMenuPicture(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);
// pictures_rewards.cpp: the daily calendar and the level progress displays.
bool isRewardsPicture(std::string_view name);
void drawRewardsPicture(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);

/// Every set, in the order they are asked.
inline constexpr PictureSet kPictureSets[] = {
    {&isLevelPicture, &drawLevelPicture},
    {&isMenuPicture, &drawMenuPicture},
    {&isRewardsPicture, &drawRewardsPicture},
};

}  // namespace pf
