/*
 * Keeps a label's text and style. fields() hands text_ straight to the visitor, bypassing
 * setText() and so its trace line.
 */
#include "platform/ui/text_label.h"

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/trace/trace.h"

namespace pf {

void TextLabel::fields(FieldVisitor& v) {
  field(v, "text", text_);
  field(v, "fontSize", fontSize);
  field(v, "color", color);
}

void TextLabel::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  gameObject().world().trace().line("text").str("object", gameObject().name()).str("value", text_);
}

}  // namespace pf
