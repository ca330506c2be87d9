#pragma once
// A one-field text entry: a tap focuses it, typed text is added at the end, backspace takes
// the last character away, enter or a tap elsewhere ends the edit. The text shows in the
// label of `text_node` (as plain text, tags and all), the placeholder while it is empty.
#include <string>

#include "platform/async/signal.h"
#include "platform/widgets/controls/selectable.h"

namespace kestrune::widgets {

class TextInput : public Selectable, public FocusTarget {
 public:
  Signal<std::string> on_change;
  Signal<std::string> on_end_edit;
  NodeLink text_node, placeholder;
  int max_chars = 0;  // 0: no limit

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool focused() const { return focused_; }

  void OnFocus() override;
  void OnBlur() override;
  void OnText(std::string_view utf8) override;
  void OnKey(Key key) override;

 protected:
  void OnEnable() override;

 private:
  void Show();
  std::string text_;
  bool focused_ = false;
};

}  // namespace kestrune::widgets
