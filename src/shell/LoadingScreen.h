#pragma once
// The menu's loading screen: loads a level scene in the background and shows how far the load
// is, as a filling picture and a percentage. It sits on the menu's loading panel and registers
// itself when the panel is first shown.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/timing/routine.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

class LoadingScreen final : public pf::Component {
 public:
  /// The loading screen that registered last (at its first start in an active scene); null
  /// until one has, and again once its scene is gone.
  static pf::Ref<LoadingScreen> instance;

  /// Its fill amount shows the load, 0..1.
  pf::Ref<pf::UiImage> loadingimage;
  /// Shows the load as a whole percentage ("90%").
  pf::Ref<pf::TextLabel> progressText;

  void fields(pf::FieldVisitor& v) override;
  void onStart() override;

  /// Starts loading build index `sceneIndex`; the scene replaces the menu as soon as it is read.
  /// An index outside the build is logged by the scene manager and loads nothing.
  void LoadScene(int sceneIndex);
  /// The same, as the menu's level request reaches it through `instance`.
  void callLevelLoad(int sceneIndex);

 private:
  /// One pass a frame until the load reports done.
  pf::Routine LoadAsynchronously(int sceneIndex);
};
