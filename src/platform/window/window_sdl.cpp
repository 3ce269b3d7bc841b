// The window over SDL2.
#include <SDL.h>

#include <string>

#include "platform/device/device.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/window/window.h"

namespace pf {
namespace {

// Owns the SDL window and the video subsystem reference that open() took. The destructor releases
// them in reverse order, since the window needs the subsystem.
class SdlWindow final : public Window {
 public:
  SdlWindow(SDL_Window* window, Vec2 gameSize) : window_(window), gameSize_(gameSize) {}
  ~SdlWindow() override {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void pumpEvents(Engine& engine) override {
    SDL_Event e;
    // Drains the whole queue, so several events, such as a press and its release, can reach the
    // engine in one call.
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          engine.device().quit();
          break;
        case SDL_MOUSEBUTTONDOWN:
          // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. The finger cases
          // handle those touches, so letting the copies through would press twice for one tap.
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            engine.input().pressAt(toGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            // The pointer moves to the release point first, so the release happens there even if
            // no motion event came before it.
            engine.input().moveTo(toGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            engine.input().release();
          }
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID)
            engine.input().moveTo(toGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // Touches come in as fractions of the window.
          int w = 0, h = 0;
          // A touch at x 0.5 in a 720-wide window becomes 360, the same units as mouse positions,
          // so both go through toGame().
          SDL_GetWindowSize(window_, &w, &h);
          Vec2 at = toGame(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
          if (e.type == SDL_FINGERDOWN) engine.input().pressAt(at);
          else engine.input().moveTo(at);
          if (e.type == SDL_FINGERUP) engine.input().release();
          break;
        }
        case SDL_KEYDOWN:
          // A held key sends repeats; skipping them makes one press count as one back.
          // SDLK_AC_BACK is the back key on Android.
          if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            engine.input().pressBack();
          break;
        case SDL_WINDOWEVENT:
          // Focus and minimising are separate SDL events, so losing focus alone does not pause the
          // application.
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.applicationFocus(false);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.applicationFocus(true);
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.applicationPause(true);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.applicationPause(false);
          break;
        default:
          break;
      }
    }
  }

  // This is the SDL_Window itself, still owned by this object: the caller must not destroy it or
  // use it afterwards.
  void* nativeHandle() const override { return window_; }

 private:
  // The size is read on every call because the window can be resized at any time.
  // SDL_GetWindowSize uses the units of mouse events, which can differ from drawable pixels on a
  // high-DPI display.
  Vec2 toGame(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return windowToGame({x, y}, {static_cast<float>(w), static_cast<float>(h)}, gameSize_);
  }
  SDL_Window* window_;
  Vec2 gameSize_;
};

}  // namespace

// Once the subsystem is up, each failing path must quit it before returning null; on success that
// duty passes to the SdlWindow.
std::unique_ptr<Window> Window::open(int gameWidth, int gameHeight, const std::string& title, Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.error("Cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  // Without a display SDL falls back to drawing nowhere; a window nobody can see is no window,
  // unless that driver was asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    log.warning("There is no display to open a window on");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The window starts at the game's size, or smaller to fit the display, keeping the proportions.
  int w = gameWidth, h = gameHeight;
  SDL_Rect usable;
  // If the bounds cannot be read, the game's size is kept. With 1040 usable, a 720 x 1280 game
  // gets s = 1000 / 1280 = 0.78125 and opens at 562 x 1000.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h - 40) {
    float s = static_cast<float>(usable.h - 40) / static_cast<float>(h);
    w = static_cast<int>(static_cast<float>(w) * s);
    h = static_cast<int>(static_cast<float>(h) * s);
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    // The error is read before the subsystem is shut down, as further SDL calls may replace the
    // message.
    log.error("Cannot open a window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Passes the game's full size, not the reduced w and h, because pointer positions must map to
  // game pixels whatever size the window has.
  return std::make_unique<SdlWindow>(window, Vec2{static_cast<float>(gameWidth), static_cast<float>(gameHeight)});
}

}  // namespace pf
