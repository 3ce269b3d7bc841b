/*
 * Recognises no name as a level picture and draws nothing.
 */
#include "platform/render/picture_sets.h"

namespace pf {

bool isLevelPicture(std::string_view) { return false; }

void drawLevelPicture(Surface&, std::string_view, shapes::Rect, const PictureStyle&) {}

}  // namespace pf
