/*
 * Answers false for every name and leaves the surface untouched.
 */
#include "platform/render/picture_sets.h"

namespace pf {

bool isMenuPicture(std::string_view) { return false; }

void drawMenuPicture(Surface&, std::string_view, shapes::Rect, const PictureStyle&) {}

}  // namespace pf
