#pragma once
// The relic run's heads-up panel: the ten-minute countdown, the craft's shield bar, the run's
// crystals, the card shop's six sale slots and the row of owned cards, the radar search, the
// store of loot found so far, the card list, settings, pause and, while the craft sits in the
// jump gate, the jump that ends the run. It alone counts and spends the run's crystals, in the
// record it shares with the relic world.
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/objects/worlds/mode_records.h"
#include "battle/objects/worlds/rand_card.h"
#include "core/ui/ui_base.h"
#include "platform/async/scope.h"
#include "platform/scene/template.h"

namespace kestrune {

namespace battle {
class SpaceshipPropertyComp;
}
namespace cfg {
struct CardData;
}
namespace tween {
class Tween;
}
namespace widgets {
class Button;
class Image;
class Label;
class Slider;
class Toggle;
}  // namespace widgets
class UI_DynamicNumLabel;

// One sale slot: the card's frame, icon and price, and a cool-down that must run out before the
// card can be bought. The cool-down stands still while the battle is paused.
class UI_CardItem {
 public:
  UI_CardItem(scene::Node* node, int32_t index, std::function<void(int32_t)> on_buy);
  ~UI_CardItem() { Destroy(); }
  UI_CardItem(const UI_CardItem&) = delete;
  UI_CardItem& operator=(const UI_CardItem&) = delete;

  // A card, or the empty record: the slot turns blank and cannot be bought, but remembers the
  // card it showed last.
  void SetItemData(const RandCardData& card);
  void ShowCoolTime();
  void PauseCoolTime(bool pause);
  // Shades the card and reddens its price while the run's crystals fall short of it.
  void ShowAffordable(int32_t gems);
  void Destroy();

  const RandCardData& Card() const { return m_RandCardData; }
  bool Buyable() const;
  int32_t Price() const;

 private:
  void StopCoolTime();
  scene::NodeRef m_transform;
  widgets::Button* m_Button = nullptr;
  widgets::Image *Imgbg = nullptr, *ItemIcon = nullptr, *ImgCoolTime = nullptr, *ImgNotEnough = nullptr;
  widgets::Label* TextPrice = nullptr;
  scene::NodeRef MaskRoot, ImgNew, Content;
  const cfg::CardData* m_CardData = nullptr;
  RandCardData m_RandCardData;
  int32_t m_index;
  int32_t gems_ = 0;
  bool paused_ = false;
  std::weak_ptr<tween::Tween> cool_;
  std::unique_ptr<Scope> scope_ = std::make_unique<Scope>();
};

// One owned card in the row under the sale slots.
class UI_CardAssistItem {
 public:
  UI_CardAssistItem(scene::Node* parent, const scene::Template& shape, int32_t position);
  void SetItem(const RandCardData& card);
  void Destroy();
  scene::Node* node() const { return m_Transform.get(); }

 private:
  scene::NodeRef m_Transform;
  widgets::Image *m_ImageBg = nullptr, *m_Icon = nullptr;
};

class RelicFloating : public UIBase, public battle::IRelicPanel {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_RelicHud/RelicFloating.prefab";
  static constexpr std::string_view kAssistAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_RelicHud/RelicBuffProp.prefab";
  static constexpr int32_t kRunSeconds = 600;
  static constexpr float kRadarCoolTime = 5;

  RelicFloating();
  ~RelicFloating() override;
  // The open argument is the run's record, shared with the world (a shared or plain pointer);
  // a record passed by value is the panel's own copy.
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnUpdate(float elapsed, float real_elapsed) override;

  void UserRelicAddProp() override;
  void ChangeForceShield(float fraction) override;
  glm::vec3 GetDropPos() override;
  void SetWorldRelicInfo(std::shared_ptr<battle::WorldRelicInfo> info);

  // Buying from a slot once the price is paid: the slot's next card, or the redraws a limit asks.
  void CardClick(int32_t index);

  const battle::WorldRelicInfo& RelicInfo() const { return *worldRelicInfo; }
  const std::shared_ptr<RandCard>& Shop() const { return m_RandCard; }
  const UI_CardItem& Slot(int32_t index) const { return *CardItems[static_cast<size_t>(index)]; }
  // The owned-card icons made so far; the row has CurAssistNum places.
  const std::vector<std::unique_ptr<UI_CardAssistItem>>& OwnedRow() const { return AssistItems; }
  int32_t CurAssistNum = 0;
  int32_t ItemNum = 0;
  bool paused() const { return bPause; }

 private:
  void Reset();
  void BuyCard(int32_t index);
  void RefreshOwnedRow();
  Task<> LoadOwnedRow();
  void ShowGems(bool shake);
  void ShowPlayState(bool play);
  void OnPlayToggle(bool on);
  void OnBtnPlay();
  void OnPickUpItem(int32_t type, int32_t num);
  void OnSearch();
  void OnStoreShake();
  void OnMainSpaceCraftInit(battle::SpaceshipPropertyComp* comp);

  std::shared_ptr<battle::WorldRelicInfo> worldRelicInfo;
  std::shared_ptr<RandCard> m_RandCard;
  bool bPause = true;
  bool bShake = false;
  int32_t m_SeachNum = 100;
  glm::vec3 DropPos{0};
  std::array<std::unique_ptr<UI_CardItem>, GameDef::m_SellCardNum> CardItems;
  std::vector<std::unique_ptr<UI_CardAssistItem>> AssistItems;
  std::shared_ptr<const scene::Template> AssisPreb;

  widgets::Toggle* TogPlay = nullptr;
  widgets::Image *TogOffImage = nullptr, *RaderCoolTime = nullptr, *RaderBtnImg = nullptr;
  widgets::Label *TimeText = nullptr, *TxtSeachNum = nullptr, *StoreNum = nullptr;
  std::array<widgets::Label*, 2> TextMainName{};
  widgets::Slider* SliderMain = nullptr;
  widgets::Button *StoreBtn = nullptr, *RaderBtn = nullptr, *JumpGateBtn = nullptr;
  scene::NodeRef Butlt, BoosBlood, BuffRoot;
  std::unique_ptr<UI_DynamicNumLabel> GemLab;
};

}  // namespace kestrune
