#pragma once
// The lists of the daily windows (tasks, achievements, sign-in): one row per line with its
// text, its reward, a receive button while it can be received and a mark once it has been, and
// for tasks and achievements a one-key button that receives every receivable line for one
// rewarded video. The model marks a line received before its reward is granted, so nothing
// is paid twice, whether a row is drawn yet or not. Subclasses give the lines and the rules.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/ui_base.h"
#include "ui/club/club_parts.h"

namespace kestrune {

struct ClaimLine {
  enum class State { Pending, Ready, Done };
  std::string text;
  RewardItemInfo reward;
  State state = State::Pending;
  // Shown in place of the receive button while the line is pending; empty for none.
  std::string wait = {};
};

class ClaimDlg : public UIBase {
 public:
  // Node names of a row; `buttonRoot` is shown and hidden with the receive button, `wait`
  // (when a row has one) holds the line's words while it is pending.
  struct RowNames {
    std::string_view rowTemplate, text, reward, mark, button, buttonRoot, wait;
  };

  ClaimDlg(std::string_view asset, RowNames names, eAdIndex video, std::string_view oneKeyButton);
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  void OnClose();
  void OnReceive(int row);
  void OnOneKey();
  void OnVideo_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);
  void RefreshRows();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The ids the last one-key press found receivable.
  std::vector<int32_t> OneKeyIds;

 protected:
  virtual int LineCount() const = 0;
  virtual ClaimLine Line(int row) const = 0;
  // Where row `row` goes under "Content"; none when a layout places the rows.
  virtual std::optional<glm::vec2> RowPosition(int row) const { return std::nullopt; }
  // Marks the line received and answers its reward; none when it cannot be received.
  virtual std::optional<RewardItemInfo> Claim(int row) = 0;
  // The one-key receive: the receivable ids, then for each the reward a verified video pays
  // (none when it was received meanwhile), marked received by the call.
  virtual void Receivable(std::vector<int32_t>& ids) const {}
  virtual std::optional<RewardItemInfo> ClaimOneKey(int32_t id) { return std::nullopt; }
  // Whether the receivable ids need no video (the one exception is the advert task alone).
  virtual bool WithoutVideo(const std::vector<int32_t>& ids) const { return false; }
  void PayOneKey();
  bool clickOnClose_ = true;

 private:
  struct Row {
    scene::NodeRef root;
    std::unique_ptr<UI_RewardItem> reward;
  };
  void Draw(int row);

  RowNames names_;
  eAdIndex video_;
  std::string_view oneKeyButton_;
  std::vector<Row> rows_;
};

}  // namespace kestrune
