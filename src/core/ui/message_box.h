#pragma once
// How any part of the game tells the player something: tips, OK or OK-Cancel dialog boxes and
// item notice panels, shown by the message window. Every call returns at once; a box reports
// the player's choice through its callbacks. Until Init has fetched the window, requests are
// dropped without a trace.
#include <functional>
#include <memory>
#include <string>

#include "core/ui/message_box_info.h"
#include "platform/async/scope.h"

namespace kestrune {

class MessageWin;

class MessageBox {
 public:
  static MessageBox& Instance();

  // Fetches the message window (opening it when it is not open yet).
  void Init();
  bool Ready() const { return window() != nullptr; }

  void ShowTip(std::string str);
  void ShowMessageBox(const MessageBoxInfo& info, std::function<void()> cbOk = {},
                      std::function<void()> cbCancel = {});
  void ShowMessageBox(std::string content);
  void ShowPanel(int itemid, std::string des);

  // Forgets the window, for a game torn down.
  void Reset();

 private:
  Task<> Fetch();
  MessageWin* window() const;
  std::weak_ptr<void> m_MessageWin;
  MessageWin* raw_ = nullptr;
  std::unique_ptr<Scope> scope_ = std::make_unique<Scope>();
};

}  // namespace kestrune
