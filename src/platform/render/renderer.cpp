/*
 * Joins one surface, which owns the pixels, to one drawer, which fills them from a world; saving,
 * showing and reading go straight to the surface.
 */
#include "platform/render/renderer.h"

#include "platform/engine.h"
#include "platform/render/frame_drawer.h"
#include "platform/render/painters.h"
#include "platform/render/surface.h"
#include "platform/time/time.h"

namespace pf {

Renderer::Renderer(std::unique_ptr<Surface> surface, Log& log)
    : surface_(std::move(surface)), drawer_(std::make_unique<FrameDrawer>(log)) {}

// Defined here because unique_ptr needs the full Surface and FrameDrawer types to delete them, and
// the header only declares them.
Renderer::~Renderer() = default;

void Renderer::drawFrame(World& world, const Time& time) {
  static const Painters none;
  // Without an engine the game screen equals the output, so nothing is scaled.
  Vec2 game = surface_->size();
  const Painters* painters = &none;
  if (Engine::exists()) {
    Engine& e = Engine::current();
    game = {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
    painters = &e.painters();
  }
  drawer_->draw(*surface_, world, *painters, game, time.time());
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) { return surface_->savePng(file); }

void Renderer::present() { surface_->present(); }

std::vector<std::uint32_t> Renderer::readPixels() const { return surface_->readPixels(); }

// Sizes travel as floats, exact for whole numbers up to 16777216.
int Renderer::width() const { return static_cast<int>(surface_->size().x); }
int Renderer::height() const { return static_cast<int>(surface_->size().y); }

}  // namespace pf
