// Drawing the game off-screen: a board with a piece and a bolt comes out as a real picture, what
// changes on the board or the interface changes the pixels where it is, hidden things stay
// hidden, nearer things cover farther ones, still things drawn from kept pictures look exactly
// as drawn afresh, and the picture keeps its proportions in an output of another shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "support/test_game.h"

using testing_support::TempDir;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

using Picture = std::vector<std::uint32_t>;

// One 8-bit channel of a pixel: shift 16 gives red, 8 green, 0 blue and 24 alpha. For 0xff204060,
// shift 16 leaves 0xff20 and the mask 0x20, which is 32.
int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

/// The board as the level scenes lay it out: the camera 10 units in front of the board plate.
struct RenderTest : ::testing::Test {
  // The order of these members matters: the world reference and the renderer's log both come from
  // the game, so it is built first and, members being destroyed in reverse, outlives the renderer.
  TestGame game{TestGameOptions{.scene = -1}};
  pf::World& world = game.engine().world();
  std::unique_ptr<pf::Renderer> renderer = pf::Renderer::createOffscreen(720, 1280, game.engine().log());
  pf::Object* board = nullptr;

  // Runs before the body of each test on this fixture; a failed assertion here skips the body, so
  // the tests can use the renderer without checking it. The camera stands at z -11 and the board
  // at z -1, so a smaller z is nearer the camera.
  void SetUp() override {
    ASSERT_TRUE(renderer);
    pf::Object& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setLocalPosition({0, -1, -11});
    cam.addComponent<pf::Camera>()->fieldOfView = 65;
    board = &world.createObject("Board");
    board->setLocalPosition({0, -0.2f, -1});
    board->addComponent<pf::MeshRenderer>()->mesh = "board";
  }

  // Draws the world as it stands and does not advance the game, so two calls in a row differ only
  // by what the test changed between them or by what the renderer keeps from frame to frame.
  Picture draw() {
    renderer->drawFrame(world, game.engine().time());
    return renderer->readPixels();
  }

  // An upright plank 2.4 units tall with one hole 0.8 above its middle. With the default sizes
  // 0.18 of wood is left above the hole and 0.23 on either side; a hole reaching past the outline
  // would not be cut, so keep the radius below 0.4 and below the half width.
  pf::Object& piece(const std::string& name, pf::Vec3 at, pf::Color color, float halfWidth = 0.45f,
                    float holeRadius = 0.22f) {
    pf::Object& o = world.createObject(name, board);
    o.setLocalPosition(at);
    auto* mr = o.addComponent<pf::MeshRenderer>();
    mr->mesh = "piece";
    mr->color = color;
    mr->points = {{-halfWidth, -1.2f, 0}, {halfWidth, -1.2f, 0}, {halfWidth, 1.2f, 0}, {-halfWidth, 1.2f, 0}};
    mr->holes = {{{0, 0.8f, 0}, holeRadius}};
    return o;
  }

  /// A bolt on its plug, `height` world units in front of the board.
  pf::Object& bolt(const std::string& name, pf::Vec3 at, float height = 1.1f) {
    // The plug carries the position and the bolt hangs on it as a child, so the returned plug is
    // what a test moves. The z of `at` is ignored; `height` takes its place, negated because the
    // camera is on the negative side.
    pf::Object& plug = world.createObject("Plug" + name, board);
    plug.setLocalPosition({at.x, at.y, -height});
    pf::Object& b = world.createObject(name, &plug);
    b.addComponent<pf::MeshRenderer>()->mesh = "bolt";
    return plug;
  }

  // Positions and sizes are in canvas units, of which the canvas has 1080 x 1920, so the 720 x
  // 1280 picture shows them at two thirds: an element at 540, 960 is centred on pixel 360, 640.
  pf::Object& element(const std::string& name, pf::Vec3 at, pf::Vec3 size, pf::Object* parent = nullptr) {
    pf::Object& o = world.createObject(name, parent);
    auto* r = o.addComponent<pf::UiRect>();
    r->anchoredPosition = at;
    r->size = size;
    return o;
  }

  /// Where a world point lands on the 720 x 1280 picture.
  pf::Vec2 screenOf(pf::Vec3 w) const {
    const pf::Vec3 s = pf::Camera::main()->worldToScreenPoint(w);
    return {s.x, s.y};
  }

  /// Pixels that differ between two pictures within `radius` pixels of `at`.
  static int differing(const Picture& a, const Picture& b, pf::Vec2 at, int radius) {
    // Counts over a square of 2 * radius + 1 pixels a side, so radius 40 looks at up to 81 x 81 =
    // 6561 pixels. Parts of the square outside the picture are left out, and the slightest change
    // in any channel counts.
    int n = 0;
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
      for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x)
        if (x >= 0 && x < 720 && y >= 0 && y < 1280 && a[y * 720 + x] != b[y * 720 + x]) ++n;
    return n;
  }

  // Drops the fractions to get column and row. There is no range check, so the point has to lie on
  // the picture.
  static std::uint32_t at(const Picture& p, pf::Vec2 xy) {
    return p[static_cast<int>(xy.y) * 720 + static_cast<int>(xy.x)];
  }

  /// How far from grey the pixels within `radius` of `at` are, on average (0: all grey).
  static double colourfulness(const Picture& p, pf::Vec2 at, int radius) {
    // A pixel adds its largest channel minus its smallest: 200, 150, 90 adds 110 and 120, 120, 120
    // adds nothing. Unlike `differing`, the square is not clipped, so it must fit inside the
    // picture.
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
      for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
        const std::uint32_t c = p[y * 720 + x];
        const int r = channel(c, 16), g = channel(c, 8), b = channel(c, 0);
        sum += std::max({r, g, b}) - std::min({r, g, b});
        ++n;
      }
    return sum / n;
  }
};

TEST_F(RenderTest, ATinyBoardComesOutAsAPictureOfManyColours) {
  piece("Piece1", {0, 1, -0.12f}, {0.83f, 0.61f, 0.36f, 1});
  bolt("Bolt1", {0, 1.8f, 0});
  const Picture p = draw();
  std::set<std::uint32_t> colours(p.begin(), p.end());
  EXPECT_GT(colours.size(), 500u);
  // A fatal check, so a wrong frame reports its first bad pixel and not up to 921600 of them.
  for (std::uint32_t c : p) ASSERT_EQ(c >> 24, 0xffu) << "the frame is opaque";

  TempDir dir;
  ASSERT_TRUE(renderer->saveScreenshot(dir.path() / "board.png"));
  std::ifstream png(dir.path() / "board.png", std::ios::binary);
  std::string head(8, '\0');
  png.read(head.data(), 8);
  // The eight bytes that open any PNG file; reading in binary keeps the line-end bytes among them
  // unchanged.
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  png.seekg(0, std::ios::end);
  EXPECT_GT(png.tellg(), 10000);
}

TEST_F(RenderTest, ALiftedBoltLooksDifferentWhereItIs) {
  pf::Object& plug = bolt("Bolt1", {0, 1.8f, 0});
  const Picture seated = draw();
  // Moves the plug from 2.1 to 4.1 units on the camera's side of the world origin. Its distance
  // from the camera falls from 8.9 to 6.9, so the bolt is drawn about 1.29 times as large.
  plug.setLocalPosition(plug.localPosition() + pf::Vec3{0, 0, -2});  // nearer the camera
  const Picture lifted = draw();
  // Taken after the move: off the camera's axis, a nearer point also lands elsewhere on the
  // picture.
  const pf::Vec2 where = screenOf(plug.position());
  EXPECT_GT(differing(seated, lifted, where, 40), 500);
  // Nearer the camera it projects larger: its head reaches pixels the seated one did not.
  EXPECT_GT(differing(seated, lifted, where + pf::Vec2{0, 40}, 6), 0);
}

TEST_F(RenderTest, LabelTextIsDrawnAndFollowsTheText) {
  const Picture none = draw();
  auto* label = element("Score", {540, 960, 0}, {600, 200, 0}).addComponent<pf::TextLabel>();
  label->fontSize = 96;
  label->setText("12");
  const Picture twelve = draw();
  label->setText("345");
  const Picture other = draw();
  const pf::Vec2 centre{360, 640};
  EXPECT_GT(differing(none, twelve, centre, 60), 200);
  EXPECT_GT(differing(twelve, other, centre, 60), 200);
  label->setText("");
  // An empty text has to leave the exact picture from before the label existed, with nothing of
  // the earlier digits remaining.
  EXPECT_EQ(draw(), none);
}

TEST_F(RenderTest, AButtonThatCannotBeUsedIsShownGreyed) {
  pf::Object& o = element("Claim", {540, 960, 0}, {480, 160, 0});
  o.addComponent<pf::UiImage>()->picture = "button";
  auto* button = o.addComponent<pf::Button>();
  const Picture usable = draw();
  button->setInteractable(false);
  const Picture greyed = draw();
  const pf::Vec2 centre{360, 640};
  EXPECT_GT(differing(usable, greyed, centre, 40), 1000);
  // Written as a product so that a button greyed completely, with colourfulness 0, needs no
  // division.
  EXPECT_GT(colourfulness(usable, centre, 30), 3 * colourfulness(greyed, centre, 30));
}

struct GroupCase {
  const char* name;
  float alpha;
  bool hidden;  // the picture is as if the panel were not there
};

class CanvasGroups : public RenderTest, public ::testing::WithParamInterface<GroupCase> {};

// The label is a grandchild of the group, so the alpha has to reach through the panel. At alpha 0
// the picture must equal the empty one pixel for pixel; at 0.5 and 1 it must differ.
TEST_P(CanvasGroups, MultiplyTheAlphaOfEverythingBelowThem) {
  const Picture empty = draw();
  pf::Object& group = element("Popup", {540, 960, 0}, {800, 800, 0});
  group.addComponent<pf::CanvasGroup>()->alpha = GetParam().alpha;
  pf::Object& panel = element("Panel", {400, 400, 0}, {700, 700, 0}, &group);
  panel.addComponent<pf::UiImage>()->picture = "panel";
  element("Title", {350, 200, 0}, {600, 120, 0}, &panel).addComponent<pf::TextLabel>()->setText("Level 3");
  const Picture shown = draw();
  EXPECT_EQ(shown == empty, GetParam().hidden);
}

INSTANTIATE_TEST_SUITE_P(Render, CanvasGroups,
                         ::testing::Values(GroupCase{"Transparent", 0, true}, GroupCase{"Half", 0.5f, false},
                                           GroupCase{"Opaque", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, AChildElementIsPlacedInItsParentsRectangle) {
  // A parent in the lower half; its child anchored at the parent's centre is at the canvas
  // point 540, 1500, not at the canvas's own middle.
  pf::Object& parent = element("Bar", {540, 1500, 0}, {1000, 300, 0});
  pf::Object& child = element("Icon", {0, 0, 0}, {120, 120, 0}, &parent);
  auto* rect = child.getComponent<pf::UiRect>();
  // With both anchors at the middle of the parent, the child's position 0, 0 means the parent's
  // centre.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f, 0};
  child.addComponent<pf::UiImage>()->picture = "star";
  const Picture p = draw();
  // Hides the icon and draws again, so the two pictures differ by the icon alone and the bar's own
  // placement does not matter.
  const Picture none = [&] {
    child.setActive(false);
    return draw();
  }();
  // Canvas point 540, 1500 is pixel 360, 1000. The icon is 80 pixels wide there, so the 61-pixel
  // square lies within it.
  EXPECT_GT(differing(p, none, {360, 1000}, 30), 300);
  // Around the middle of the canvas nothing may change, which is where an icon placed without
  // regard to its parent would show.
  EXPECT_EQ(differing(p, none, {360, 640}, 30), 0);
}

// One way of hiding a piece. The lambdas in the list capture nothing, so they convert to this
// plain function pointer.
struct HiddenCase {
  const char* name;
  void (*hide)(pf::Object& piece);
};

class HiddenThings : public RenderTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenThings, AreNotDrawn) {
  const Picture empty = draw();
  pf::Object& p = piece("Piece1", {0, 1, -0.12f}, {0.83f, 0.61f, 0.36f, 1});
  // Proves that the piece shows before it is hidden; otherwise the comparison at the end would
  // pass for a piece that was not drawn at all.
  ASSERT_NE(draw(), empty);
  GetParam().hide(p);
  EXPECT_EQ(draw(), empty);
}

INSTANTIATE_TEST_SUITE_P(
    Render, HiddenThings,
    ::testing::Values(HiddenCase{"InactiveObject", [](pf::Object& o) { o.setActive(false); }},
                      HiddenCase{"DisabledRenderer", [](pf::Object& o) { o.getComponent<pf::MeshRenderer>()->setEnabled(false); }},
                      HiddenCase{"InactiveParent",
                                 [](pf::Object& o) {
                                   pf::Object& holder = o.world().createObject("Holder");
                                   o.setParent(&holder);
                                   holder.setActive(false);
                                 }},
                      HiddenCase{"ZeroScale", [](pf::Object& o) { o.setLocalScale({0, 0, 0}); }},
                      HiddenCase{"BehindTheCamera", [](pf::Object& o) { o.setPosition({0, 0, -20}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Red goes with the nearer piece in both rounds and only the order of creation is swapped, so a
// renderer that painted in creation order would show blue in the first round.
TEST_F(RenderTest, NearerPiecesCoverFartherOnesWhateverTheOrderTheyWereMadeIn) {
  const pf::Color red{0.9f, 0.2f, 0.2f, 1}, blue{0.2f, 0.3f, 0.9f, 1};
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near one made first" : "far one made first");
    pf::Object& a = piece(nearFirst ? "Near" : "Far", {0, 0, nearFirst ? -0.48f : -0.12f}, nearFirst ? red : blue, 1.2f);
    pf::Object& b = piece(nearFirst ? "Far" : "Near", {0, 0, nearFirst ? -0.12f : -0.48f}, nearFirst ? blue : red, 1.2f);
    // This point lies within both pieces, which reach 1.2 to each side, and well away from their
    // holes at 0, 0.8, so either colour could show there.
    const std::uint32_t c = at(draw(), screenOf(board->transformPoint({0.5f, -0.5f, -0.48f})));
    EXPECT_GT(channel(c, 16), channel(c, 0)) << std::hex << c;  // the red one shows
    world.destroy(a);
    world.destroy(b);
    // No game frame runs in this loop, so the destruction is carried out here; the second round
    // must not find the first round's pieces on the board.
    world.flushDestroyed();
  }
}

TEST_F(RenderTest, AHoleInAPieceShowsWhatIsBehindIt) {
  const Picture empty = draw();
  pf::Object& p = piece("Piece1", {0, 1, -0.12f}, {0.83f, 0.61f, 0.36f, 1}, 0.6f, 0.3f);
  const Picture drawn = draw();
  const pf::Vec2 hole = screenOf(p.transformPoint({0, 0.8f, 0}));
  const pf::Vec2 wood = screenOf(p.transformPoint({0, -0.6f, 0}));
  // The pixel in the middle of the hole must be exactly the bare board's, while the wood below has
  // to change its own pixel; the second check rules out a piece that was not drawn.
  EXPECT_EQ(at(drawn, hole), at(empty, hole));
  EXPECT_NE(at(drawn, wood), at(empty, wood));
}

TEST_F(RenderTest, StillThingsFromKeptPicturesLookAsDrawnAfresh) {
  piece("Piece1", {-0.8f, 1, -0.12f}, {0.83f, 0.61f, 0.36f, 1});
  // An alpha of 0.8 makes this piece translucent, so the kept pictures must also blend as a fresh
  // drawing does.
  piece("Piece2", {0.6f, 0.4f, -0.24f}, {0.72f, 0.47f, 0.29f, 0.8f});
  bolt("Bolt1", {-0.8f, 1.8f, 0});
  bolt("Bolt2", {1.2f, 2.4f, 0}, 3.1f);
  element("Coin", {110, 120, 0}, {96, 96, 0}).addComponent<pf::UiImage>()->picture = "coin";
  const Picture first = draw();
  // Frame two keeps pictures of everything that stood still; frame three draws from them.
  for (int frame = 2; frame <= 3; ++frame) {
    const Picture again = draw();
    int worst = 0;
    // Both later frames are held against the first one, so small errors cannot add up unnoticed.
    // Two steps of 255 per colour channel are allowed for rounding; alpha is left out.
    for (std::size_t i = 0; i < first.size(); ++i)
      for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(channel(first[i], shift) - channel(again[i], shift)));
    EXPECT_LE(worst, 2) << "frame " << frame;
  }
}

TEST_F(RenderTest, MovingAHoleRedrawsTheBoardBehindEverything) {
  pf::Object& hole = world.createObject("Hole1", board);
  hole.addComponent<pf::MeshRenderer>()->mesh = "hole";
  const Picture before = draw();
  // Has to be worked out before the move, since it is where the board must close up again; the
  // second check below looks for the hole at its new place.
  const pf::Vec2 was = screenOf(hole.position());
  hole.setLocalPosition({1.5f, -1, 0});
  const Picture after = draw();
  EXPECT_GT(differing(before, after, was, 20), 500);
  EXPECT_GT(differing(before, after, screenOf(hole.position()), 20), 500);
}

TEST_F(RenderTest, APlayingEffectIsDrawnUntilItsTimeIsUp) {
  const Picture empty = draw();
  pf::Object& o = world.createObject("Sparks");
  o.setPosition({0, 0, -2});
  auto* effect = o.addComponent<pf::ParticleSystem>();
  effect->style = pf::ParticleStyle::Blast;
  effect->count = 40;
  effect->duration = 0.5f;
  effect->play();
  // Drawing does not move time on, so the game is stepped for the effect to get under way, and
  // later by 0.6 s to pass its 0.5 s duration.
  game.frames(3);
  EXPECT_NE(draw(), empty);
  game.seconds(0.6);
  EXPECT_EQ(draw(), empty);
}

TEST_F(RenderTest, AnOutputOfAnotherShapeGetsBarsAndTheWholePicture) {
  auto square = pf::Renderer::createOffscreen(640, 640, game.engine().log());
  ASSERT_TRUE(square);
  square->drawFrame(world, game.engine().time());
  const Picture p = square->readPixels();
  // The 720 x 1280 screen shows at 360 x 640, centred: bars of 140 pixels at the sides.
  EXPECT_EQ(p[320 * 640 + 10], p[320 * 640 + 630]);
  // Pixels are indexed as row * 640 + column. Columns 10 and 630 lie in the left and right bars
  // and rows 10 and 600 in the same bar, so these must match, while the middle of the picture must
  // not.
  EXPECT_EQ(p[10 * 640 + 10], p[600 * 640 + 10]);
  EXPECT_NE(p[320 * 640 + 10], p[320 * 640 + 320]);
}

TEST_F(RenderTest, AScreenshotThatCannotBeWrittenFailsAndSaysWhy) {
  draw();
  TempDir dir;
  // The folder "missing" does not exist and saving is expected not to create it. A frame was drawn
  // first, so the path is the reason for the failure.
  EXPECT_FALSE(renderer->saveScreenshot(dir.path() / "missing" / "shot.png"));
  EXPECT_FALSE(game.logTexts("error").empty());
}

// Does without the fixture, whose set-up would draw on a renderer of its own. A width of 0 must
// give a null renderer and an error in the log, not an exception.
TEST(Renderer, AnOffscreenPictureOfNoSizeIsRefused) {
  TestGame game{TestGameOptions{.scene = -1}};
  EXPECT_EQ(pf::Renderer::createOffscreen(0, 100, game.engine().log()), nullptr);
  EXPECT_FALSE(game.logTexts("error").empty());
}

}  // namespace
