/*
 * Passes requests to the one message window and drops them while window() gives null. Init clears
 * the old state and runs Fetch in scope_, which opens the window and keeps it twice: the weak
 * pointer tells whether it still exists, raw_ is what gets called.
 */
#include "core/ui/message_box.h"

#include "core/ui/message_win.h"
#include "core/ui/ui_extension.h"

namespace kestrune {

MessageBox& MessageBox::Instance() {
  static MessageBox instance;
  return instance;
}

void MessageBox::Init() {
  Reset();
  scope_->Run(Fetch());
}

void MessageBox::Reset() {
  // Replaced first, so that a Fetch still waiting ends with the old scope and cannot fill in a
  // window after the reset.
  scope_ = std::make_unique<Scope>();
  m_MessageWin.reset();
  raw_ = nullptr;
}

Task<> MessageBox::Fetch() {
  auto window = co_await UIExtension::OpenUIAsync<MessageWin>();
  if (auto win = std::dynamic_pointer_cast<MessageWin>(window)) {
    m_MessageWin = win;
    raw_ = win.get();
  }
}

// expired() has to come first: it holds before Fetch is done and after the window is gone, when
// raw_ must not be followed.
MessageWin* MessageBox::window() const {
  // The window stays open for the whole run; a closed one counts as none.
  return m_MessageWin.expired() || !UIExtension::GetUI(raw_->SerialId) ? nullptr : raw_;
}

void MessageBox::ShowTip(std::string str) {
  if (auto* w = window()) w->ShowTip(std::move(str));
}

void MessageBox::ShowMessageBox(const MessageBoxInfo& info, std::function<void()> cbOk,
                                std::function<void()> cbCancel) {
  if (auto* w = window()) w->ShowMessageBox(info, std::move(cbOk), std::move(cbCancel));
}

void MessageBox::ShowMessageBox(std::string content) {
  MessageBoxInfo info;
  info.Content = std::move(content);
  ShowMessageBox(info);
}

void MessageBox::ShowPanel(int itemid, std::string des) {
  if (auto* w = window()) w->ShowPanel(itemid, std::move(des));
}

}  // namespace kestrune
