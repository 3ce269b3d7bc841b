/*
 * Runs a scene load as a routine that redraws the picture and the percentage each frame.
 * MenuManager::callLevelLoad reaches it through `instance`, which onStart sets, and passes a build
 * index, not a level number.
 */
#include "shell/LoadingScreen.h"

#include <memory>

#include "platform/engine.h"
#include "platform/scene/scene_manager.h"
#include "shell/load_progress.h"

pf::Ref<LoadingScreen> LoadingScreen::instance;

void LoadingScreen::fields(pf::FieldVisitor& v) {
  pf::field(v, "loadingimage", loadingimage);
  pf::field(v, "progressText", progressText);
}

void LoadingScreen::onStart() { instance = this; }

void LoadingScreen::LoadScene(int sceneIndex) { startRoutine(LoadAsynchronously(sceneIndex)); }

void LoadingScreen::callLevelLoad(int sceneIndex) { startRoutine(LoadAsynchronously(sceneIndex)); }

pf::Routine LoadingScreen::LoadAsynchronously(int sceneIndex) {
  std::shared_ptr<pf::AsyncSceneLoad> load = pf::scenes().loadSceneAsync(sceneIndex);
  // No load was started, so there is no progress to follow.
  if (!load) co_return;
  while (!load->isDone()) {
    // One fraction feeds both displays, so they agree; either may be absent.
    const float fraction = loadFraction(load->progress());
    if (pf::TextLabel* text = progressText.get()) text->setText(percentText(fraction));
    if (pf::UiImage* image = loadingimage.get()) image->fillAmount = fraction;
    co_await pf::NextFrame{};
  }
}
