/*
 * Puts a full-screen ad, consent form or inspector up as scene objects and takes it down again.
 * AdScreen registers with the network as its presenter, and present builds everything under one
 * root object. The AdScreenView on that root then reads the network's on-screen state each frame
 * to refresh the countdown and the close button. Button presses reach AdScreenView::Close, which
 * only passes the request to the network; takeDown removes the objects. present and takeDown also
 * pair the engine's focus and pause notifications.
 */
#include "platform/ads/ad_screen.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>

#include "platform/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace pf::ads {

namespace {

template <class C>
C& add(World& world, Object& o) {
  return static_cast<C&>(world.addComponent(o, std::make_unique<C>()));
}

/// A rectangle anchored at (ax, ay) of its parent, its centre `at` canvas units from there.
UiRect& place(World& world, Object& o, Vec2 anchor, Vec2 at, Vec2 size) {
  auto& r = add<UiRect>(world, o);
  r.anchorMin = r.anchorMax = {anchor.x, anchor.y, 0};
  r.anchoredPosition = {at.x, at.y, 0};
  r.size = {size.x, size.y, 0};
  return r;
}

TextLabel& label(World& world, Object& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size, int fontSize,
                 std::string text) {
  Object& o = world.createObject(name, &parent);
  place(world, o, anchor, at, size);
  auto& l = add<TextLabel>(world, o);
  l.fontSize = fontSize;
  l.setText(std::move(text));
  return l;
}

// An ad's picture comes from its format name, so a Rewarded ad gives "ad-rewarded"; the other two
// kinds ignore the format.
std::string pictureOf(const Presentation& p) {
  switch (p.kind) {
    case Presentation::Kind::ConsentForm:
      return "ad-consent-form";
    case Presentation::Kind::Inspector:
      return "ad-inspector";
    case Presentation::Kind::Ad:
      break;
  }
  return fmt::format("ad-{}", formatName(p.format));
}

}  // namespace

AdScreen::AdScreen(Engine& engine, MediationNetwork& network) : engine_(engine), network_(network) {
  network_.setPresenter(this);
}

void AdScreen::present(const Presentation& p) {
  // Clears a screen that is still up, including its resume and focus calls, because root_ and
  // backgrounded_ can track only one presentation.
  takeDown();
  World& world = engine_.world();
  Object& root = world.createObject("AdScreen");
  root.dontDestroyOnLoad();
  add<UiLayer>(world, root).order = kAdScreenLayer;
  auto& r = add<UiRect>(world, root);
  r.anchorMin = {0, 0, 0};
  r.anchorMax = {1, 1, 0};
  r.size = {0, 0, 0};
  add<UiImage>(world, root).picture = pictureOf(p);
  auto& view = add<AdScreenView>(world, root);
  view.network = &network_;

  for (const ScreenLabel& l : p.labels) {
    Object& o = world.createObject("AdText", &root);
    place(world, o, {0, 0}, {l.x, l.y}, {l.width, l.height});
    auto& t = add<TextLabel>(world, o);
    t.fontSize = l.fontSize;
    t.color = {l.r, l.g, l.b, l.a};
    t.setText(l.text);
  }
  view.countdown = &label(world, root, "AdCountdown", {0.5f, 0}, {0, 110}, {700, 90}, 52, "");
  if (p.kind == Presentation::Kind::Inspector) {
    // Lines are stacked 80 units apart: 560, 640, 720 and so on.
    float y = 560;
    label(world, root, "AdInspectorTitle", {0.5f, 0}, {0, 420}, {900, 90}, 60, "Ad inspector");
    for (const std::string& line : p.lines) {
      label(world, root, "AdInspectorText", {0.5f, 0}, {0, y}, {900, 70}, 40, line);
      y += 80;
    }
  }
  if (p.kind == Presentation::Kind::ConsentForm) {
    Object& accept = world.createObject("AdConsentAccept", &root);
    place(world, accept, {0.5f, 1}, {0, -300}, {560, 150});
    add<UiImage>(world, accept).picture = "button";
    auto& b = add<Button>(world, accept);
    // The handler is named by strings, so renaming AdScreenView or Close means changing them here
    // and on the close button below.
    b.target = &root;
    b.component = "AdScreenView";
    b.method = "Close";
    label(world, accept, "AdConsentAcceptText", {0.5f, 0.5f}, {0, 0}, {520, 120}, 56, "ACCEPT");
  }
  Object& close = world.createObject("AdCloseButton", &root);
  place(world, close, {1, 0}, {-100, 110}, {120, 120});
  add<UiImage>(world, close).picture = "ad-close";
  auto& b = add<Button>(world, close);
  b.target = &root;
  b.component = "AdScreenView";
  b.method = "Close";
  view.closeButton = &close;
  // Sets the button's state for the moment of showing, before the first onUpdate takes over.
  close.setActive(network_.closeAvailable(p.shownAt));
  root_ = &root;

  engine_.applicationFocus(false);
  // Only an ad pauses the application; the other kinds just take the focus. backgrounded_
  // remembers this so that takeDown resumes only what was paused.
  if (p.kind == Presentation::Kind::Ad) {
    backgrounded_ = true;
    engine_.applicationPause(true);
  }
}

void AdScreen::takeDown() {
  if (Object* root = root_.get()) {
    root->setActive(false);
    engine_.world().destroy(*root);
  } else {
    return;
  }
  // root_ and backgrounded_ are cleared before the engine is notified, so a nested takeDown from a
  // handler returns early instead of resuming twice.
  root_.reset();
  if (backgrounded_) {
    backgrounded_ = false;
    engine_.applicationPause(false);
  }
  engine_.applicationFocus(true);
}

void AdScreenView::onUpdate() {
  Engine& engine = Engine::current();
  if (!network) return;
  MediationNetwork& network = *this->network;
  const auto& up = network.onScreen();
  if (!up) return;
  const Ticks now = engine.time().realNowTicks();
  const double elapsed = ticksToSeconds(now - up->shownAt);
  std::string text;
  // A negative rewardAfterSeconds means no reward countdown; otherwise the reward text takes
  // precedence over the close text.
  if (up->rewardAfterSeconds >= 0) {
    const double left = up->rewardAfterSeconds - elapsed;
    // Rounds up, so 4.2 seconds left reads "Reward in 5"; the 1e-9 keeps a tiny floating-point
    // excess over 3 from showing as 4.
    text = left > 0 ? fmt::format("Reward in {}", static_cast<int>(std::ceil(left - 1e-9))) : "Reward earned";
  } else if (up->kind == Presentation::Kind::Ad && up->closeAfterSeconds > elapsed) {
    text = fmt::format("Close in {}", static_cast<int>(std::ceil(up->closeAfterSeconds - elapsed - 1e-9)));
  }
  if (TextLabel* l = countdown.get()) l->setText(std::move(text));
  if (Object* b = closeButton.get()) {
    const bool available = network.closeAvailable(now);
    if (b->activeSelf() != available) b->setActive(available);
  }
}

void AdScreenView::Close() {
  Engine& engine = Engine::current();
  if (network) network->closeOnScreen(engine.time().realNowTicks());
}

}  // namespace pf::ads
