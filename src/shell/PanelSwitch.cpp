#include "shell/PanelSwitch.h"

#include "platform/scene/object.h"

void PanelSwitch::fields(pf::FieldVisitor& v) { pf::field(v, "panel", panel); }

// A panel that was set but is gone switches nothing.
pf::Object* PanelSwitch::target() const { return panel.id() != 0 ? panel.get() : &gameObject(); }

void PanelSwitch::Show() {
  if (pf::Object* o = target()) o->setActive(true);
}

void PanelSwitch::Hide() {
  if (pf::Object* o = target()) o->setActive(false);
}
