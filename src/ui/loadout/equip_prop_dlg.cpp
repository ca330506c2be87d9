#include "ui/loadout/equip_prop_dlg.h"

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/scene/template.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"
#include "ui/common/item_parts.h"

namespace kestrune {

EquipPropDlg::EquipPropDlg() {
  uiFormAssetName = std::string(kAsset);
  uiGroupName = std::string(UIGroupName(eUIGroup::Dialog));
}

void EquipPropDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  if (!user_data.has_value()) scope().Run(OnShowProp());
}

void EquipPropDlg::AddListener() {
  UIBase::AddListener();
  OnClick("AdditionProp", [this] { DoClose(); });
}

Task<> EquipPropDlg::OnShowProp() {
  auto line = co_await GameApp::PreResMgr().GetGameObjectAsync(kLine);
  scene::Node* root = RequirePart(node(), "PropRoot");
  if (!root || !line) co_return;
  for (auto& child : root->children()) child->Destroy();
  SetShown(RequirePart(node(), "AdditionProp"), true);
  auto& role = GameApp::Models().role;
  int32_t n = 0;
  for (const auto& row : GameApp::Config().Tables().TbEquipPropertyData().DataList()) {
    const float total = role.EquipProp(row.Id);
    if (total == 0) continue;
    auto copy = line->Instantiate();
    root->AddChild(copy);
    copy->position = {0, -50.0f * static_cast<float>(n), 0};
    copy->scale = glm::vec3(1);
    const double percent = static_cast<double>(static_cast<int64_t>(total * 1000)) / 10;
    std::string text = row.DescStr;
    const std::string val = fmt::format("{}%", percent);
    for (size_t at; (at = text.find("{val}")) != std::string::npos;) text.replace(at, 5, val);
    SetText(copy->Get<widgets::Label>(), fmt::format("{}.{}", n + 1, text));
    ++n;
  }
}

}  // namespace kestrune
