#pragma once
// The message layer: floating tips one after another, dialog boxes that report the player's
// choice through callbacks, and item notice panels. It opens once at start-up and stays open;
// while a box is open a mask keeps taps from the windows below.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/hook.h"
#include "core/ui/message_box_info.h"
#include "core/ui/ui_base.h"
#include "core/ui/ui_control.h"

namespace kestrune {

class MessageWin;

// One dialog box under the window's "RootBox".
class MessageBoxItem : public UIControl {
 public:
  MessageBoxItem(MessageWin& win, MessageBoxInfo info, std::function<void()> ok,
                 std::function<void()> cancel);
  void Init() override;
  void AddListener() override;
  bool decided() const { return decided_; }

 private:
  void Decide(bool ok);
  MessageWin& win_;
  MessageBoxInfo info_;
  std::function<void()> ok_, cancel_;
  bool decided_ = false;
};

class MessageWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Message/MessageWin";
  static constexpr std::string_view kTipPanel = "Assets/Res/HotRes/UI/WinPrefab/UI_Message/TipPanel";
  static constexpr float kTipInterval = 0.5f;

  MessageWin() : UIBase(kAsset, eUIGroup::MessageBox) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnUpdate(float elapsed, float real_elapsed) override;
  void OnClose(bool shutdown, const std::any& user_data) override;

  void ShowTip(std::string text);
  void ShowMessageBox(const MessageBoxInfo& info, std::function<void()> cbOk = {},
                      std::function<void()> cbCancel = {});
  void ShowPanel(int itemid, std::string des);

  int OpenBoxes() const { return box_count_; }
  const std::vector<std::unique_ptr<MessageBoxItem>>& Boxes() const { return boxes_; }
  scene::Node* Mask() const { return mask_.get(); }
  scene::Node* RootTips() const { return root_tips_.get(); }
  scene::Node* PanelRoot() const { return panel_root_.get(); }

  // The sprite of an item's icon for notice panels; the item tables set it.
  static inline Hook<std::string(int item_id)> ItemIcon{"MessageWin::ItemIcon"};

 private:
  friend class MessageBoxItem;
  void OnBoxClose();
  void ShowTipNow(const std::string& text);
  // Frees a box that has faded out, at the end of the frame.
  void Remove(MessageBoxItem* box);
  Task<> Panel(int itemid, std::string des);

  scene::NodeRef mask_, root_tips_, root_box_, panel_root_;
  std::deque<std::string> tips_;
  float tip_timer_ = 0;
  int box_count_ = 0;
  std::vector<std::unique_ptr<MessageBoxItem>> boxes_;
};

}  // namespace kestrune
