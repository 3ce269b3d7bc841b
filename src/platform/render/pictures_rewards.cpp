/*
 * Claims no picture, whatever the name, and paints nothing.
 */
#include "platform/render/picture_sets.h"

namespace pf {

bool isRewardsPicture(std::string_view) { return false; }

void drawRewardsPicture(Surface&, std::string_view, shapes::Rect, const PictureStyle&) {}

}  // namespace pf
