/*
 * Keeps the typed text and passes each edit through SetText, which cuts it to max_chars and, if
 * the text differs, redraws the label and emits on_change.
 */
#include "platform/widgets/controls/text_input.h"

#include "platform/widgets/text/label.h"

namespace kestrune::widgets {

void TextInput::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void TextInput::SetText(std::string text) {
  if (max_chars > 0) {
    // The limit counts code points, not bytes: with max_chars 2, the three bytes of "éa" all fit.
    auto cps = DecodeUtf8(text);
    if (static_cast<int>(cps.size()) > max_chars)
      text = EncodeUtf8(std::u32string_view(cps).substr(0, max_chars));
  }
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  on_change.Emit(text_);
}

void TextInput::Show() {
  if (auto* t = text_node.Get(node()))
    if (auto* l = t->Get<Label>()) {
      l->rich = false;
      // The bar is only shown while focused; it is not added to text_.
      l->SetText(focused_ ? text_ + "|" : text_);
    }
  if (auto* p = placeholder.Get(node())) p->SetActive(text_.empty() && !focused_);
}

void TextInput::OnFocus() {
  focused_ = true;
  Show();
}

void TextInput::OnBlur() {
  if (!focused_) return;
  focused_ = false;
  Show();
  on_end_edit.Emit(text_);
}

void TextInput::OnText(std::string_view utf8) {
  // Control characters do not belong in a one-line field.
  std::string clean;
  // Bytes of multi-byte characters are 0x80 or more; without the cast a signed char would make
  // them negative and drop them.
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean.push_back(c);
  SetText(text_ + clean);
}

void TextInput::OnKey(Key key) {
  if (key == Key::Backspace && !text_.empty()) {
    auto cps = DecodeUtf8(text_);
    cps.pop_back();
    SetText(EncodeUtf8(cps));
  }
}

}  // namespace kestrune::widgets
