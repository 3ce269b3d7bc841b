#pragma once
// Opens and closes a panel of the interface from a button, for panels whose opening and closing
// no rule of the game owns: the quit question, the remove-ads offer's close button, the calendar.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace pf {
class Object;
}

class PanelSwitch final : public pf::Component {
 public:
  /// The panel switched; null switches this component's own object.
  pf::Ref<pf::Object> panel;

  void fields(pf::FieldVisitor& v) override;

  void Show();
  void Hide();

 private:
  pf::Object* target() const;
};
