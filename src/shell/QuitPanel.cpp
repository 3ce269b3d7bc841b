/*
 * Closes the panel even when no menu is there to hear the refusal.
 */
#include "shell/QuitPanel.h"

#include "platform/scene/object.h"
#include "shell/MenuManager.h"

void QuitPanel::DontQuit() {
  if (MenuManager* m = MenuManager::Instance.get()) m->DontQuit();
  gameObject().setActive(false);
}
