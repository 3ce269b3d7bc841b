#pragma once
// Interface text in DejaVu Sans Bold: each line of text is rasterised once per size and kept as
// a picture while it is in use, then tinted to its colour when drawn. Text too wide for its box
// is broken between words when the box has room for more lines, else drawn smaller.
#include <memory>

#include "platform/render/surface.h"

namespace pf {

class Log;

class TextCache {
 public:
  /// Without the font file the cache logs once and draws nothing.
  explicit TextCache(Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Draws onto `sdlSurface` (an SDL_Surface*, borrowed).
  void draw(const TextDraw& text, void* sdlSurface);
  /// Forgets texts not drawn for a while (a countdown makes a new text every second).
  void endFrame();
  /// Texts kept now.
  std::size_t size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pf
