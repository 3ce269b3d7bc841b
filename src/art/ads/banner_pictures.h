#pragma once
// The pictures of the stand-in network's banners: "ad-banner-small" (the standard strip) and
// "ad-banner-large" (the medium rectangle). Their words are the network's screen data.
#include <string_view>

#include "art/art_namespace.h"
#include "platform/render/painters.h"
#include "platform/render/picture_style.h"
#include "platform/render/shapes.h"

namespace pf {
class Surface;
}

namespace boltfall::art {

bool isBannerPicture(std::string_view name);
void drawBannerPicture(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);
/// Registers them as one family of pictures.
void registerBannerPictures(Painters& painters);

}  // namespace boltfall::art
