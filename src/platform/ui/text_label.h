#pragma once
// A line of interface text: captions, counters, messages. Every change of
// the text goes to the trace, since tools read the screens through it.
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

class TextLabel final : public Component {
 public:
  /// Canvas units (the 1920-high reference canvas).
  int fontSize = 48;
  /// Public for the colour and alpha tweens (ui_tweens.h).
  Color color;

  void fields(FieldVisitor& v) override;
  bool isUiElement() const override { return true; }

  const std::string& text() const { return text_; }
  /// Shows `text`. A different text is traced as {"kind":"text","object":<object name>,"value":...};
  /// setting the text already shown traces nothing.
  void setText(std::string text);

 private:
  std::string text_;
};

}  // namespace pf
