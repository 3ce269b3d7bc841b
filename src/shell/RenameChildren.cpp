/*
 * Numbers the direct children of its own object by their position.
 */
#include "shell/RenameChildren.h"

#include <string>

#include "platform/scene/object.h"
#include "platform/ui/text_label.h"

void RenameChildren::RenameAllChildren() {
  const pf::Object& parent = gameObject();
  for (std::size_t i = 0; i < parent.childCount(); ++i) {
    pf::Object* button = parent.child(i);
    // The third child has i = 2 and becomes lvl3; a header child would take a number too.
    const std::string number = std::to_string(i + 1);
    button->setName("lvl" + number);
    for (std::size_t j = 0; j < button->childCount(); ++j)
      if (auto* label = button->child(j)->getComponent<pf::TextLabel>()) label->setText(number);
  }
}
