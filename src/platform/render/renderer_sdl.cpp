// The screen behind the renderer over SDL2: a software renderer on an off-screen picture, or
// the window's own renderer. Geometry goes out in one SDL_RenderGeometryRaw call per flush.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/render/surface.h"
#include "platform/render/text_cache.h"

namespace pf {
namespace {

// PNG writing is initialised once for all renderers alive.
int imageUsers = 0;
void useImage() {
  if (imageUsers++ == 0) IMG_Init(IMG_INIT_PNG);
}
void releaseImage() {
  if (--imageUsers == 0) IMG_Quit();
}

class SdlSurface final : public Surface {
 public:
  /// Takes ownership of `renderer` and of `picture` (null for a window; the window is borrowed).
  SdlSurface(SDL_Renderer* renderer, SDL_Surface* picture, SDL_Window* window, Log& log)
      : renderer_(renderer), picture_(picture), window_(window), log_(log),
        text_(std::make_unique<TextCache>(renderer, log)) {
    useImage();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    targets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  }

  ~SdlSurface() override {
    // Textures first, then the renderer they belong to, then the picture it draws into.
    text_.reset();
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    SDL_DestroyRenderer(renderer_);
    if (picture_) SDL_FreeSurface(picture_);
    releaseImage();
  }

  Vec2 size() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  void clear(Rgba8 c) override {
    batch_.clear();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
  }

  void flush() override {
    if (batch_.empty()) return;
    const auto& v = batch_.vertices();
    const auto& i = batch_.indices();
    static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
    SDL_RenderGeometryRaw(renderer_, nullptr, &v[0].pos.x, sizeof(DrawVertex),
                          reinterpret_cast<const SDL_Color*>(&v[0].color), sizeof(DrawVertex), nullptr, 0,
                          static_cast<int>(v.size()), i.data(), static_cast<int>(i.size()), sizeof(int));
    batch_.clear();
  }

  void fillRect(shapes::Rect r, Rgba8 c) override {
    flush();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &rect);
  }

  void text(const TextDraw& t) override {
    flush();
    text_->draw(t);
  }

  bool beginBackdrop(std::uint64_t key) override {
    flush();
    if (!targets_) return true;
    const Vec2 s = size();
    const int w = static_cast<int>(s.x), h = static_cast<int>(s.y);
    if (backdrop_ && key == backdropKey_ && w == backdropW_ && h == backdropH_) {
      SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
      return false;
    }
    if (!backdrop_ || w != backdropW_ || h != backdropH_) {
      if (backdrop_) SDL_DestroyTexture(backdrop_);
      backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      backdropW_ = w;
      backdropH_ = h;
      if (!backdrop_) {
        targets_ = false;  // draw it every frame instead
        return true;
      }
      SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, backdrop_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    backdropKey_ = key;
    inBackdrop_ = true;
    return true;
  }

  void endBackdrop() override {
    flush();
    if (!inBackdrop_) return;
    inBackdrop_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
  }

  void endFrame() override {
    flush();
    text_->endFrame();
  }

  bool savePng(const std::filesystem::path& file) override {
    flush();
    SDL_Surface* shot = nullptr;
    if (picture_) {
      SDL_RenderFlush(renderer_);
      shot = picture_;
    } else {
      const Vec2 s = size();
      shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(s.x), static_cast<int>(s.y), 32, SDL_PIXELFORMAT_ARGB8888);
      if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        log_.error("Cannot read the window's picture: {}", SDL_GetError());
        SDL_FreeSurface(shot);
        return false;
      }
    }
    if (!shot) {
      log_.error("Cannot make the screenshot: {}", SDL_GetError());
      return false;
    }
    const bool ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok) log_.error("Cannot write the screenshot {}: {}", file.string(), IMG_GetError());
    if (shot != picture_) SDL_FreeSurface(shot);
    return ok;
  }

  void present() override {
    flush();
    if (window_) SDL_RenderPresent(renderer_);
    else SDL_RenderFlush(renderer_);
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Surface* picture_;
  SDL_Window* window_;
  Log& log_;
  std::unique_ptr<TextCache> text_;
  bool targets_ = false;
  SDL_Texture* backdrop_ = nullptr;
  std::uint64_t backdropKey_ = 0;
  int backdropW_ = 0, backdropH_ = 0;
  bool inBackdrop_ = false;
};

}  // namespace

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, Log& log) {
  if (width < 1 || height < 1) {
    log.error("Cannot draw into a picture of {} x {} pixels", width, height);
    return nullptr;
  }
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) {
    log.error("Cannot make a {} x {} picture: {}", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(picture);
  if (!r) {
    log.error("Cannot draw into the picture: {}", SDL_GetError());
    SDL_FreeSurface(picture);
    return nullptr;
  }
  return std::unique_ptr<Renderer>(new Renderer(std::make_unique<SdlSurface>(r, picture, nullptr, log), log));
}

std::unique_ptr<Renderer> Renderer::createForWindow(void* sdlWindow, Log& log) {
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  if (!window) {
    log.error("No window to draw into");
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    log.error("Cannot draw into the window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) log.info("Drawing with SDL's {} renderer", info.name);
  return std::unique_ptr<Renderer>(new Renderer(std::make_unique<SdlSurface>(r, nullptr, window, log), log));
}

}  // namespace pf
