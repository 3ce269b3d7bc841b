/*
 * Checks the pixel count against the size, then saves through SDL_image; each failure it detects
 * returns false with a reason in `error`.
 */
#include "platform/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace pf {

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& pixels,
              std::string& error) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    error = "the picture's size does not match its pixels";
    return false;
  }
  std::vector<std::uint32_t> copy = pixels;  // SDL wants writable memory
  // The surface borrows `copy`'s memory, so `copy` must outlive it; rows are width * 4 bytes,
  // unpadded.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace pf
