// Pictures of a level through the harness: at rest, with a bolt lifted, with a piece falling and
// with its coins flying. Each must show something, and the lifted bolt must look different.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <set>

#include "platform/camera/camera.h"
#include "platform/harness/runner.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TempDir;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// Pixels are stored row by row without padding, so (x, y) sits at y * width + x. at() checks no
// bounds, and a default Picture of 0 x 0 stands for a picture that could not be loaded.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // RGBA8888
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Both failure paths return the 0 x 0 Picture instead of failing here; the size checks in the test
// turn that into a failure. The converted surface is a second one, so raw and s are each freed.
Picture load(const std::filesystem::path& file) {
  Picture p;
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.width = s->w;
  p.height = s->h;
  p.pixels.resize(static_cast<std::size_t>(s->w) * s->h);
  // A surface row may be padded, so pitch (in bytes) can exceed w * 4. Copying row by row drops
  // the padding; one big memcpy would shift the later rows.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&p.pixels[static_cast<std::size_t>(y) * s->w], static_cast<char*>(s->pixels) + y * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return p;
}

std::size_t distinctColours(const Picture& p) {
  std::set<std::uint32_t> seen(p.pixels.begin(), p.pixels.end());
  return seen.size();
}

}  // namespace

TEST(Screenshots, ALevelAtRestLiftedFallingAndPayingLooksAlive) {
  TempDir shots;
  TestGame game(TestGameOptions{.scene = 2});
  ASSERT_TRUE(game.started());
  auto renderer = pf::Renderer::createOffscreen(720, 1280, game.engine().log());
  ASSERT_TRUE(renderer);
  pf::ScriptRunner runner(game.engine(), "test");
  boltfall::configureRunner(runner);
  // Each screenshot command draws the world as it stands at that point of the script, then writes
  // the file. Returning false with error filled in reports the failure to the runner.
  runner.setScreenshotter([&](const std::string& file, std::string& error) {
    renderer->drawFrame(game.engine().world(), game.engine().time());
    if (renderer->saveScreenshot(file)) return true;
    error = "cannot write " + file;
    return false;
  });
  auto dir = shots.path().string();
  // The falling picture is taken 1.0 s after the tap on Hole3 and the coins picture 1.4 s later,
  // 2.4 s after that tap.
  std::string script = "wait 1\nscreenshot " + dir + "/rest.png\ntap-object Bolt1\nwait 0.4\nscreenshot " + dir +
                       "/lifted.png\ntap-object Hole3\nwait 1.0\nscreenshot " + dir + "/falling.png\nwait 1.4\n" +
                       "screenshot " + dir + "/coins.png\n";
  // Where the bolt is on screen while it rests, to compare that patch of the pictures.
  game.frames(1);
  // Taken before the script runs, because the script's first tap lifts the bolt.
  pf::Vec3 bolt = pf::Camera::main()->worldToScreenPoint(game.engine().world().findByName("Bolt1")->position());
  ASSERT_EQ(runner.run(pf::parseScript(script, "test").commands), 0) << runner.error();

  Picture rest = load(shots.path() / "rest.png"), lifted = load(shots.path() / "lifted.png");
  Picture falling = load(shots.path() / "falling.png"), coins = load(shots.path() / "coins.png");
  // The size must be asserted before the comparisons below, which index the pixels unchecked and
  // assume equal sizes.
  for (const Picture* p : {&rest, &lifted, &falling, &coins}) {
    ASSERT_EQ(p->width, 720);
    ASSERT_EQ(p->height, 1280);
    EXPECT_GT(distinctColours(*p), 200u) << "not blank";
  }
  int changed = 0;
  // The patch is 80 x 80, or 6400 pixels, so more than 400 changed means over a sixteenth of it.
  for (int y = static_cast<int>(bolt.y) - 40; y < static_cast<int>(bolt.y) + 40; ++y)
    for (int x = static_cast<int>(bolt.x) - 40; x < static_cast<int>(bolt.x) + 40; ++x)
      if (rest.at(x, y) != lifted.at(x, y)) ++changed;
  EXPECT_GT(changed, 400) << "the lifted bolt is drawn nearer the camera";
  int moved = 0;
  // The same index is the same place in both pictures, as both are 720 wide. All 921600 pixels are
  // compared, the background included.
  for (std::size_t i = 0; i < rest.pixels.size(); ++i)
    if (rest.pixels[i] != falling.pixels[i]) ++moved;
  EXPECT_GT(moved, 5000) << "the falling piece has left its place";
}
