// Where the renderer's pixels live, over SDL2: an off-screen SDL_Surface, or a frame of the
// window's size that is sent to the window's own SDL renderer when presented. The drawing is the
// same for both (our triangle filler); SDL rasterises the text, writes PNGs and shows the window.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/log.h"
#include "platform/render/raster_surface.h"
#include "platform/render/renderer.h"
#include "platform/render/text_cache.h"

namespace pf {
namespace {

// PNG writing is set up once for all renderers alive.
int imageUsers = 0;
void useImage() {
  if (imageUsers++ == 0) IMG_Init(IMG_INIT_PNG);
}
void releaseImage() {
  if (--imageUsers == 0) IMG_Quit();
}

SDL_Surface* makeFrame(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

class SdlSurface final : public RasterSurface {
 public:
  /// Off-screen: takes ownership of `frame`.
  SdlSurface(SDL_Surface* frame, Log& log) : frame_(frame), log_(log), text_(log) { useImage(); }
  /// A window: takes ownership of `renderer` (made for the borrowed `window`).
  SdlSurface(SDL_Window* window, SDL_Renderer* renderer, Log& log)
      : window_(window), renderer_(renderer), log_(log), text_(log) {
    useImage();
    fitWindow();
  }

  ~SdlSurface() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (frame_) SDL_FreeSurface(frame_);
    releaseImage();
  }

  void beginFrame() override {
    if (window_) fitWindow();
  }

  void text(const TextDraw& t) override {
    flush();
    text_.draw(t, frame_);
  }

  void endFrame() override {
    RasterSurface::endFrame();
    text_.endFrame();
  }

  bool savePng(const std::filesystem::path& file) override {
    flush();
    if (!frame_) {
      log_.error("No picture to save as {}", file.string());
      return false;
    }
    if (IMG_SavePNG(frame_, file.string().c_str()) != 0) {
      log_.error("Cannot write the screenshot {}: {}", file.string(), IMG_GetError());
      return false;
    }
    return true;
  }

  void present() override {
    flush();
    if (!window_ || !frame_ || !texture_) return;
    SDL_UpdateTexture(texture_, nullptr, frame_->pixels, frame_->pitch);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

 protected:
  PixelView pixels() const override {
    if (!frame_) return {};
    return {static_cast<std::uint32_t*>(frame_->pixels), frame_->w, frame_->h, frame_->pitch / 4};
  }

 private:
  // The frame follows the window's drawable size (it changes when the player resizes it).
  void fitWindow() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (frame_ && frame_->w == w && frame_->h == h) return;
    if (texture_) SDL_DestroyTexture(texture_);
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = makeFrame(w, h);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!frame_ || !texture_) log_.error("Cannot make a {} x {} frame for the window: {}", w, h, SDL_GetError());
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* frame_ = nullptr;
  Log& log_;
  TextCache text_;
};

}  // namespace

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, Log& log) {
  if (width < 1 || height < 1) {
    log.error("Cannot draw into a picture of {} x {} pixels", width, height);
    return nullptr;
  }
  SDL_Surface* frame = makeFrame(width, height);
  if (!frame) {
    log.error("Cannot make a {} x {} picture: {}", width, height, SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<Renderer>(new Renderer(std::make_unique<SdlSurface>(frame, log), log));
}

std::unique_ptr<Renderer> Renderer::createForWindow(void* sdlWindow, Log& log) {
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  if (!window) {
    log.error("No window to draw into");
    return nullptr;
  }
  // Every pixel is drawn by our own rasteriser; the window's renderer only copies the finished
  // frame to the screen once a frame, which SDL's software renderer does as fast as any, without
  // first loading a graphics driver (tens of milliseconds before the first frame, a hundred on a
  // machine that emulates one). The frame pacer keeps the rate. SDL_RENDER_DRIVER still picks
  // another renderer by name. The window's own pixels are the display server's plain ones, not a
  // texture of a graphics driver (that would load the driver all the same); the environment may
  // say otherwise (SDL_FRAMEBUFFER_ACCELERATION).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    log.error("Cannot draw into the window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) log.info("Showing frames with SDL's {} renderer", info.name);
  return std::unique_ptr<Renderer>(new Renderer(std::make_unique<SdlSurface>(window, r, log), log));
}

}  // namespace pf
