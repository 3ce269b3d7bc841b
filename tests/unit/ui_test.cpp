// Interface elements: label texts and button switches traced only when they change, activation
// of interface objects traced, rectangles placed on screens of either shape with the canvas
// letterboxed, and button clicks reaching their bound method only while the button can be used.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"
#include "support/test_engine.h"

using nlohmann::json;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

/// What a button in these tests calls.
struct Counter : pf::Component {
  // Add, Scale, Set and Bump all act on this one number, so a single comparison shows which method
  // ran, with what value and in what order.
  int bumps = 0;
  std::string said;
  void Bump() { ++bumps; }
  void Add(int n) { bumps += n; }
  void Scale(float f) { bumps = static_cast<int>(bumps * f); }
  // Off gives -1 and not 0, so a call with false can be told from a counter that was never
  // touched.
  void Set(bool on) { bumps = on ? 1 : -1; }
  void Say(const std::string& text) { said = text; }
  // Lets a scene file set bumps, which the argument tests use to start from 2.
  void fields(pf::FieldVisitor& v) override { pf::field(v, "bumps", bumps); }
};

/// A second answerer of "Bump", after Counter on the same object.
struct Echo : pf::Component {
  // Counted apart from Counter's, so a test can tell which of the two components answered a click.
  int bumps = 0;
  void Bump() { ++bumps; }
};

// Gives each component the type name that scene files use, and each method the name a button's
// "method" looks up. A test has to have this done before it calls build().
void registerUi(pf::ComponentRegistry& registry) {
  registry.add<pf::UiRect>("UiRect");
  registry.add<pf::UiLayer>("UiLayer");
  registry.add<pf::TextLabel>("TextLabel");
  registry.add<pf::UiImage>("UiImage");
  registry.add<pf::Button>("Button").method("Click", &pf::Button::click);
  registry.add<Counter>("Counter")
      .method("Bump", &Counter::Bump)
      .method("Add", &Counter::Add)
      .method("Scale", &Counter::Scale)
      .method("Set", &Counter::Set)
      .method("Say", &Counter::Say);
  registry.add<Echo>("Echo").method("Bump", &Echo::Bump);
}

struct UiTest : ::testing::Test {
  // Holds the scene.json that build() writes.
  TempDir content;
  TestEngine game{TestEngineOptions{}};
  // Refers into game, so it has to be declared after it.
  pf::World& world = game.engine().world();

  void SetUp() override { registerUi(game.engine().registry()); }

  // Takes a JSON array of objects, wraps it as a scene and builds it into the world. A failed
  // ASSERT in here returns from this helper only; the calling test goes on.
  void build(const std::string& objects) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before buildSceneFile() reads it.
    std::ofstream(content.path() / "scene.json") << R"({"objects": )" << objects << "}";
    ASSERT_TRUE(pf::buildSceneFile(world, content.path() / "scene.json", content.path(), game.engine().log()).ok);
    // The streamed front() is evaluated only when the assertion fails, and then the list has at
    // least one entry.
    ASSERT_TRUE(game.logTexts("error").empty()) << game.logTexts("error").front();
  }
  // Returns the component of the first object with this name, or null if no object has it. Later
  // objects of the same name are not looked at.
  template <class C>
  C* find(const char* name) {
    for (pf::Object* o : world.objects())
      if (o->name() == name) return o->getComponent<C>();
    return nullptr;
  }
};

// --- labels and switches ------------------------------------------------------------------

TEST_F(UiTest, SetTextTracesEachChangeAndNothingForTheTextAlreadyShown) {
  build(R"([{"name": "coinText", "components": [{"type": "TextLabel", "text": "0", "fontSize": 64}]}])");
  auto* label = find<pf::TextLabel>("coinText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "0");
  EXPECT_EQ(label->fontSize, 64);
  // Drops what building the scene traced, so only the calls below are counted.
  game.clearTrace();
  // Six calls but three changes: "0" is already shown, and the second "5" and the second empty
  // text repeat the one before. Empty text counts as a change like any other.
  for (const char* text : {"0", "5", "5", "", "", "Level 3"}) label->setText(text);
  std::vector<json> lines = game.traceOf("text");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["object"], "coinText");
  EXPECT_EQ(lines[0]["value"], "5");
  EXPECT_EQ(lines[1]["value"], "");
  EXPECT_EQ(lines[2]["value"], "Level 3");
  EXPECT_EQ(label->text(), "Level 3");
}

TEST_F(UiTest, SetInteractableTracesEachChangeOnly) {
  // One button starts usable by default and the other is switched off by the scene, so both
  // directions of the switch can be traced.
  build(R"([{"name": "UnscrewBtn", "components": [{"type": "Button"}]},
            {"name": "claimButton", "components": [{"type": "Button", "interactable": false}]}])");
  auto* unscrew = find<pf::Button>("UnscrewBtn");
  auto* claim = find<pf::Button>("claimButton");
  EXPECT_TRUE(unscrew->interactable());
  EXPECT_FALSE(claim->interactable());
  game.clearTrace();
  // Four calls, two changes: the first sets what is already set and the third repeats the second.
  unscrew->setInteractable(true);
  unscrew->setInteractable(false);
  unscrew->setInteractable(false);
  claim->setInteractable(true);
  std::vector<json> lines = game.traceOf("interactable");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["object"], "UnscrewBtn");
  EXPECT_EQ(lines[0]["value"], false);
  EXPECT_EQ(lines[1]["object"], "claimButton");
  EXPECT_EQ(lines[1]["value"], true);
}

struct ActivationCase {
  const char* name;
  // Adds the one component under test to the object; that component decides whether the object
  // counts as part of the interface.
  std::function<void(pf::Object&)> add;
  bool traced;
};

class Activation : public UiTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, OfAnInterfaceObjectIsTraced) {
  pf::Object& panel = world.createObject("winpanel");
  GetParam().add(panel);
  // Drops anything traced while the object was set up.
  game.clearTrace();
  panel.setActive(false);
  // Repeats the state the object is already in, so it must add no line; the three calls give two.
  panel.setActive(false);
  panel.setActive(true);
  std::vector<json> lines = game.traceOf("active");
  if (!GetParam().traced) {
    EXPECT_TRUE(lines.empty());
    // Leaves before the checks below, which index into lines that such a case does not have.
    return;
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["object"], "winpanel");
  EXPECT_EQ(lines[0]["value"], false);
  EXPECT_EQ(lines[1]["value"], true);
}

// Any one of the four interface components is enough for activation to be traced; an object
// holding only a Counter is not.
INSTANTIATE_TEST_SUITE_P(
    Ui, Activation,
    ::testing::Values(ActivationCase{"UiRect", [](pf::Object& o) { o.addComponent<pf::UiRect>(); }, true},
                      ActivationCase{"TextLabel", [](pf::Object& o) { o.addComponent<pf::TextLabel>(); }, true},
                      ActivationCase{"UiImage", [](pf::Object& o) { o.addComponent<pf::UiImage>(); }, true},
                      ActivationCase{"Button", [](pf::Object& o) { o.addComponent<pf::Button>(); }, true},
                      ActivationCase{"PlainObject", [](pf::Object& o) { o.addComponent<Counter>(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- rectangles on the screen -------------------------------------------------------------

struct ScreenCase {
  const char* name;
  int width, height;
  // In canvas units, measured from the canvas's top-left corner, unlike the fields below.
  pf::Vec3 anchoredPosition, size;
  pf::Vec2 centre;               // expected, screen pixels
  pf::Vec2 inside, outside;      // one point in the rectangle as drawn, one just out of it
};

// Does not build on UiTest, because each case needs an engine made with its own screen size.
class ScreenPlacement : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenPlacement, TheCanvasKeepsItsShapeCentredOnTheScreen) {
  const ScreenCase& c = GetParam();
  TempDir data;
  pf::EngineConfig config;
  config.dataDir = data.path();
  config.screenWidth = c.width;
  config.screenHeight = c.height;
  config.echoLog = false;
  // Takes the configuration over, so it must be filled in completely before this line and not be
  // read after it.
  pf::Engine engine(std::move(config));
  pf::Object& o = engine.world().createObject("TargetObj");
  o.setPosition({500, -300, 20});  // interface elements ignore the world placement
  auto* rect = o.addComponent<pf::UiRect>();
  rect->anchoredPosition = c.anchoredPosition;
  rect->size = c.size;
  pf::Vec2 centre = rect->screenCenter();
  EXPECT_NEAR(centre.x, c.centre.x, 1e-3);
  EXPECT_NEAR(centre.y, c.centre.y, 1e-3);
  // The points lie close on either side of an edge, so a small error in scale or offset makes one
  // of the checks fail.
  EXPECT_TRUE(rect->containsScreenPoint(centre));
  EXPECT_TRUE(rect->containsScreenPoint(c.inside));
  EXPECT_FALSE(rect->containsScreenPoint(c.outside));
}

// Portrait: 540 x 2/3 = 360, and half the width is 100 x 2/3 = 66.67, so the right edge is at
// 426.67, between 426 and 427. WideCorner: 437.5 + 110 x 0.375 = 478.75, and half the size is 18
// px, so the inside point (496.75, 27) is exactly the top right corner: edges belong to the
// rectangle. Tall: the canvas takes 1280 of 1600 px, leaving 160 above; the lower edge is at 160 +
// 50 x 2/3 = 193.33.
INSTANTIATE_TEST_SUITE_P(
    Ui, ScreenPlacement,
    ::testing::Values(
        // 720 x 1280 has the canvas's own shape: two thirds of a pixel per unit, no bars.
        ScreenCase{"Portrait", 720, 1280, {540, 960, 0}, {200, 100, 0}, {360, 640}, {426, 672}, {427, 640}},
        ScreenCase{"PortraitCorner", 720, 1280, {110, 120, 0}, {96, 96, 0}, {73.333f, 80}, {41.5f, 111}, {73, 113}},
        // 1280 x 720: the height decides (0.375 px per unit) and bars of 437.5 px stand at both sides.
        ScreenCase{"Wide", 1280, 720, {540, 960, 0}, {1080, 1920, 0}, {640, 360}, {438, 1}, {437, 360}},
        ScreenCase{"WideCorner", 1280, 720, {110, 120, 0}, {96, 96, 0}, {478.75f, 45}, {496.75f, 27}, {497, 45}},
        // Taller than the canvas: the width decides and the bars are above and below.
        ScreenCase{"Tall", 720, 1600, {540, 0, 0}, {1080, 100, 0}, {360, 160}, {1, 193}, {360, 194}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ARectangleWithoutAreaHoldsNoPoint) {
  auto* rect = world.createObject("Collapsed").addComponent<pf::UiRect>();
  rect->anchoredPosition = {540, 960, 0};
  // No width, no height, then both negative. The last has a positive product, so testing width
  // times height would not be enough to reject it.
  for (pf::Vec3 size : {pf::Vec3{0, 100, 0}, pf::Vec3{100, 0, 0}, pf::Vec3{-100, -100, 0}}) {
    rect->size = size;
    EXPECT_FALSE(rect->containsScreenPoint(rect->screenCenter())) << size.x << " x " << size.y;
  }
}

// 720/1920 = 0.375 is smaller than 1280/1080, so the height decides. The canvas is then 1080 x
// 0.375 = 405 px wide, and half of the remaining 875 px is the 437.5 px offset.
TEST(Canvas, FitsTheReferenceCanvasWhole) {
  pf::CanvasFit wide = pf::canvasFit(1280, 720);
  EXPECT_FLOAT_EQ(wide.scale, 0.375f);
  EXPECT_FLOAT_EQ(wide.offset.x, 437.5f);
  EXPECT_FLOAT_EQ(wide.offset.y, 0);
  // The canvas's bottom right corner: 437.5 + 405 = 842.5 across, and the full 720 down.
  pf::Vec2 far = wide.toScreen({pf::kCanvasWidth, pf::kCanvasHeight});
  EXPECT_FLOAT_EQ(far.x, 842.5f);
  EXPECT_FLOAT_EQ(far.y, 720);
  // A screen without width yields a scale of 0 and no failure.
  EXPECT_FLOAT_EQ(pf::canvasFit(0, 720).scale, 0);
}

// --- buttons ------------------------------------------------------------------------------

struct ClickCase {
  const char* name;
  // Three separate switches: the button's own setting, the component being enabled and its object
  // being active. A click counts only with all three on.
  bool interactable;
  bool enabled;
  bool active;
  int bumps;
};

class Clicks : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, CallTheBoundMethodOnlyWhenTheButtonCanBeUsed) {
  // The button sits on a different object from the counter, so hiding the button does not touch
  // the component it calls.
  build(R"([{"name": "Panel", "components": [{"type": "Counter"}]},
            {"name": "HomeButton", "components": [{"type": "UiRect"},
               {"type": "Button", "target": "@Panel", "component": "Counter", "method": "Bump"}]}])");
  auto* button = find<pf::Button>("HomeButton");
  auto* counter = find<Counter>("Panel");
  button->setInteractable(GetParam().interactable);
  button->setEnabled(GetParam().enabled);
  button->gameObject().setActive(GetParam().active);
  // Clicked twice, so a usable button must call its method once per click and give 2.
  button->click();
  button->click();
  EXPECT_EQ(counter->bumps, GetParam().bumps);
  // A click on a button that cannot be used is ignored silently; warnings are for bindings that
  // lead nowhere.
  EXPECT_TRUE(game.logTexts("warning").empty());
}

// Each case after the first turns off exactly one of the three switches, which shows that each
// alone is enough to stop the click.
INSTANTIATE_TEST_SUITE_P(Ui, Clicks,
                         ::testing::Values(ClickCase{"Usable", true, true, true, 2},
                                           ClickCase{"NotInteractable", false, true, true, 0},
                                           ClickCase{"Disabled", true, false, true, 0},
                                           ClickCase{"Hidden", true, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BindingCase {
  const char* name;
  // Pasted into the scene text as it stands, so it must be one complete JSON object.
  const char* button;  // the Button component's JSON
  int counterBumps, echoBumps;
  const char* warning;  // part of the one warning expected; "" for none
};

class Bindings : public UiTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(Bindings, ReachTheNamedComponentOrWarn) {
  // Panel carries Counter before Echo and both answer "Bump", which lets the cases tell a binding
  // by component name from one by method alone. Other has no components, for bindings that find
  // their target but not the component.
  build(std::string(R"([{"name": "Panel", "components": [{"type": "Counter"}, {"type": "Echo"}]},
                        {"name": "Other"},
                        {"name": "FreezTime", "components": [)") +
        GetParam().button + "]}]");
  find<pf::Button>("FreezTime")->click();
  EXPECT_EQ(find<Counter>("Panel")->bumps, GetParam().counterBumps);
  EXPECT_EQ(find<Echo>("Panel")->bumps, GetParam().echoBumps);
  std::vector<std::string> warnings = game.logTexts("warning");
  // Looks at the first character, because comparing the pointer with "" would not compare the
  // text.
  if (*GetParam().warning == '\0') {
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  } else {
    // Exactly one warning for one click. The index on the next line also depends on this check.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(GetParam().warning), std::string::npos) << warnings[0];
  }
}

// Without a component name the first component that has the method is called, here Counter. A
// binding that cannot be resolved warns when clicked and does not stop the calls after it: in the
// last case Echo is still bumped, although the entry before it finds no Counter on Other.
INSTANTIATE_TEST_SUITE_P(
    Ui, Bindings,
    ::testing::Values(
        BindingCase{"NamedComponent", R"({"type": "Button", "target": "@Panel", "component": "Echo", "method": "Bump"})",
                    0, 1, ""},
        BindingCase{"FirstComponentWithTheMethod", R"({"type": "Button", "target": "@Panel", "method": "Bump"})", 1, 0,
                    ""},
        BindingCase{"NoTarget", R"({"type": "Button", "method": "Bump"})", 0, 0, "no target"},
        BindingCase{"TargetLacksTheComponent",
                    R"({"type": "Button", "target": "@Other", "component": "Counter", "method": "Bump"})", 0, 0,
                    "'Other' has no Counter"},
        BindingCase{"UnknownMethod",
                    R"({"type": "Button", "target": "@Panel", "component": "Counter", "method": "Bomp"})", 0, 0,
                    "'Bomp'"},
        BindingCase{"AlsoCallAfterTheOwnCall",
                    R"({"type": "Button", "target": "@Panel", "component": "Counter", "method": "Bump",
                        "alsoCall": [{"target": "@Panel", "component": "Echo", "method": "Bump"}]})",
                    1, 1, ""},
        BindingCase{"ABrokenAlsoCallLeavesTheOthers",
                    R"({"type": "Button", "target": "@Panel", "component": "Counter", "method": "Bump",
                        "alsoCall": [{"target": "@Other", "component": "Counter", "method": "Bump"},
                                     {"target": "@Panel", "component": "Echo", "method": "Bump"}]})",
                    1, 1, "'Other' has no Counter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AButtonsCallsRunInTheirListedOrderWithTheirOwnArguments) {
  // Neither call names a component, so each is found by its method name. Each entry carries its
  // own argument as text, "3" for the button's own call and "2" for the additional one.
  build(R"([{"name": "Panel", "components": [{"type": "Counter"}]},
            {"name": "lvl2", "components": [{"type": "Button", "target": "@Panel", "method": "Add", "argument": "3",
               "alsoCall": [{"target": "@Panel", "method": "Scale", "argument": "2"}]}]}])");
  find<pf::Button>("lvl2")->click();
  EXPECT_EQ(find<Counter>("Panel")->bumps, 6);  // (0 + 3) x 2; the other order would give 3
}

TEST_F(UiTest, AClickOnAButtonWhoseTargetWasDestroyedWarnsAndCallsNothing) {
  build(R"([{"name": "Panel", "components": [{"type": "Counter"}]},
            {"name": "retryButton", "components": [{"type": "Button", "target": "@Panel", "method": "Bump"}]}])");
  // Only marks Panel for destruction; the object is taken away when the frame runs below.
  world.destroy(*world.findByName("Panel"));
  find<pf::Button>("retryButton")->click();  // the same frame: destruction is still pending
  // Carries the destruction out, so the next click meets a target that is really gone.
  game.frames(1);
  find<pf::Button>("retryButton")->click();
  // One warning per click: the target is out of reach from the moment it is destroyed, both while
  // that is pending and afterwards.
  EXPECT_EQ(game.logTexts("warning").size(), 2u);
}

// A button hands its scene-set argument to a method that takes one (a level number, a switch, a
// link); text that is not such a value calls nothing and says why.
struct ArgumentCase {
  const char* name;
  const char* method;
  // Written between quotes into the JSON without escaping, so it must not contain quotes or
  // backslashes.
  const char* argument;
  // Expected count after the click. It starts at 2, so 2 also means that the count was left alone.
  int bumps;
  const char* said;
  bool warns;
};

class Arguments : public UiTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(Arguments, ReachTheMethodAsItsValue) {
  const ArgumentCase& c = GetParam();
  // The count starts at 2 and not 0 because Scale could not show anything on 0: 2 x 1.5 = 3.
  build(std::string(R"([{"name": "Panel", "components": [{"type": "Counter", "bumps": 2}]},
                        {"name": "lvl3", "components": [{"type": "Button", "target": "@Panel", "method": ")") +
        c.method + R"(", "argument": ")" + c.argument + R"("}]}])");
  find<pf::Button>("lvl3")->click();
  EXPECT_EQ(find<Counter>("Panel")->bumps, c.bumps);
  EXPECT_EQ(find<Counter>("Panel")->said, c.said);
  EXPECT_EQ(game.logTexts("warning").size(), c.warns ? 1u : 0u);
}

// The whole text has to be a value of the method's type. "3x" is not read as 3, an empty text is
// not read as 0, and "yes" is not taken for true; each leaves the count at 2 and warns. A method
// without a parameter ignores the argument: Bump makes 3 of the 2 whatever the text says.
INSTANTIATE_TEST_SUITE_P(
    Ui, Arguments,
    ::testing::Values(ArgumentCase{"Int", "Add", "3", 5, "", false},
                      ArgumentCase{"NegativeInt", "Add", "-2", 0, "", false},
                      ArgumentCase{"IntWithTrailingText", "Add", "3x", 2, "", true},
                      ArgumentCase{"EmptyInt", "Add", "", 2, "", true},
                      ArgumentCase{"Float", "Scale", "1.5", 3, "", false},
                      ArgumentCase{"True", "Set", "true", 1, "", false},
                      ArgumentCase{"False", "Set", "false", -1, "", false},
                      ArgumentCase{"NotABool", "Set", "yes", 2, "", true},
                      ArgumentCase{"Text", "Say", "https://example.org/privacy", 2, "https://example.org/privacy",
                                   false},
                      ArgumentCase{"NoArgumentMethodIgnoresIt", "Bump", "7", 3, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// --- drawing order ---------------------------------------------------------------------------

namespace {

// Lists the names in drawing order, from the bottom up, so a later name is drawn over an earlier
// one.
std::vector<std::string> drawnNames(const pf::World& world) {
  std::vector<std::string> names;
  for (const pf::Object* o : pf::interfaceOrder(world)) names.push_back(o->name());
  return names;
}

}  // namespace

TEST_F(UiTest, AnElementMadeLaterInsideAPanelIsDrawnWithThatPanelUnderWhatCoversIt) {
  // A grid of level buttons and, after it, a loading panel over the whole menu; a page of the
  // grid adds its buttons once the scene is built.
  build(R"([{"name": "Grid", "components": [{"type": "UiRect"}], "children": [
              {"name": "lvl1", "components": [{"type": "UiRect"}, {"type": "Button"}]}]},
            {"name": "Loading", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}])");
  pf::Object* grid = nullptr;
  pf::Object* first = nullptr;
  for (pf::Object* o : world.objects()) {
    if (o->name() == "Grid") grid = o;
    if (o->name() == "lvl1") first = o;
  }
  // Both are dereferenced or used as a parent below, so the test stops here if the scene lacks
  // either.
  ASSERT_TRUE(grid && first);
  // Made after Loading but placed under Grid, so it is drawn straight after lvl1 and stays beneath
  // Loading. Ordering by creation would put it on top.
  world.instantiate(*first, grid).setName("lvl2");
  // Has no interface component and is still expected in the list, so the order covers plain
  // objects as well.
  world.createObject("Flyer").setName("Flyer");  // a new root: drawn last
  EXPECT_EQ(drawnNames(world), (std::vector<std::string>{"Grid", "lvl1", "lvl2", "Loading", "Flyer"}));
}

TEST_F(UiTest, AHigherLayerStaysOverEverythingAndAMovedElementFollowsItsNewParent) {
  // Ad comes first in the scene and would be drawn lowest, but its layer order of 900 moves it
  // behind all elements that have no layer.
  build(R"([{"name": "Ad", "components": [{"type": "UiRect"}, {"type": "UiLayer", "order": 900}]},
            {"name": "Menu", "components": [{"type": "UiRect"}]},
            {"name": "Panel", "components": [{"type": "UiRect"}], "children": [
              {"name": "Badge", "components": [{"type": "UiRect"}]}]}])");
  pf::Object* menu = nullptr;
  pf::Object* badge = nullptr;
  for (pf::Object* o : world.objects()) {
    if (o->name() == "Menu") menu = o;
    if (o->name() == "Badge") badge = o;
  }
  ASSERT_TRUE(menu && badge);
  // Takes Badge from the last root to an earlier one, so it now belongs right after Menu and
  // before Panel, its former parent.
  badge->setParent(menu);
  EXPECT_EQ(drawnNames(world), (std::vector<std::string>{"Menu", "Badge", "Panel", "Ad"}));
}

TEST_F(UiTest, AnElementTakesTheLayerOfItsNearestEnabledLayerHoweverDeepItSits) {
  // Layers handed down two levels, a switched-off layer passed over, a lower layer inside a
  // higher one winning for its own part.
  build(R"([{"name": "Popup", "components": [{"type": "UiRect"}, {"type": "UiLayer", "order": 50}], "children": [
              {"name": "Frame", "components": [{"type": "UiRect"}, {"type": "UiLayer", "order": 900, "enabled": false}], "children": [
                {"name": "Deep", "components": [{"type": "UiRect"}]}]},
              {"name": "Sunk", "components": [{"type": "UiRect"}, {"type": "UiLayer", "order": -5}], "children": [
                {"name": "SunkChild", "components": [{"type": "UiRect"}]}]},
              {"name": "Cap", "components": [{"type": "UiRect"}, {"type": "UiLayer", "order": 100}]}]},
            {"name": "Menu", "components": [{"type": "UiRect"}], "children": [
              {"name": "Item", "components": [{"type": "UiRect"}]}]}])");
  // Lower layers come first, and within a layer the order of the hierarchy holds. Sunk and its
  // child have -5 and come before Menu and Item, which have no layer. Popup has 50, and Frame and
  // Deep share it because Frame's own layer is switched off; if its 900 counted, both would come
  // after Cap at 100.
  EXPECT_EQ(drawnNames(world),
            (std::vector<std::string>{"Sunk", "SunkChild", "Menu", "Item", "Popup", "Frame", "Deep", "Cap"}));
}
