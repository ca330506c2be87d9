#pragma once
// The small tappable cells of the station and shipyard: every place where a turret or a ship
// can stand. A cell is bound to a node its owner made from a template and is told what to show
// by a slot value: 0 locked, 1 open and empty, anything else the unique id of the item in it.
// A tap calls the owner back with the cell's location, then selects the cell; deselecting the
// previous one is the owner's business.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/signal.h"
#include "platform/scene/node.h"
#include "ui/common/item_cell.h"

namespace kestrune::widgets {
class Button;
class Image;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

class TurretItemInfo;
class SpaceShipItemInfo;

// Where a cell stands: x 0 the station, 1 a station site [y row, z column], 2 a ship slot y,
// 3 site z of the ship in slot y. (-1, -1, -1) is no place.
struct int3 {
  int32_t x = -1, y = -1, z = -1;
  friend bool operator==(const int3&, const int3&) = default;
};

// What opens a locked place, in gold where it opens next and quiet where it opens later.
inline constexpr glm::vec4 kLockNextText{1, 0.761f, 0.290f, 1}, kLockLaterText{0.561f, 0.639f, 0.784f, 1};

// The display state of a slot value.
enum class eStationState : int32_t { Lock = 0, Available = 1, Using = 2 };

class Station_ItemBase {
 public:
  using ClickCallBack = std::function<void(int3)>;

  virtual ~Station_ItemBase() = default;
  virtual void Init(scene::Node* trans, int3 location, bool bClick, ClickCallBack callback);
  // Destroys the cell's node at once.
  virtual void Destroy();
  virtual void OnButtonClicked();
  virtual void SetItemSelected(bool sel);

  void Show(bool show);
  uint64_t GetItemID() const { return ItemId; }
  scene::Node* m_transform() const { return transform_.get(); }
  const int3& m_StationIndex() const { return location_; }
  bool Selected() const { return bSel; }
  // A locked cell fades back so the open ones and the next to open stand out.
  void SetQuiet(bool quiet);

 protected:
  void SetClickable(bool on);

  scene::NodeRef transform_;
  int3 location_;
  widgets::Button* m_Button = nullptr;
  scene::Node* ImgSel = nullptr;
  ClickCallBack mOnClickItemCallBack;
  Connection click_;
  bool bSel = false;
  uint64_t ItemId = 0;
};

class UI_StationTurret_Item : public Station_ItemBase {
 public:
  void Init(scene::Node* trans, int3 location, bool bClick, ClickCallBack callback) override;
  // The corner icon of the turret kind an original-turret slot takes; shown from the next
  // SetItemData on, and only for a kind the item table knows.
  void SetOrig(int32_t origid);
  void SetItemData(uint64_t itemId);
  void SetAdd();
  // A locked site of a row that is closed as a whole: without its padlock, as the row shows
  // one for all its sites, and fainter when the row opens after the next one.
  void ShowInClosedRow(bool later);
  eStationState GetState() const;
  const std::shared_ptr<TurretItemInfo>& GetItemData() const { return m_ItemData; }

 private:
  ItemCellParts parts_;
  widgets::Image* OrigIcon = nullptr;
  scene::Node* GemRoot = nullptr;
  GemSockets GemImgs{};
  std::shared_ptr<TurretItemInfo> m_ItemData;
  bool bOrig = false;
};

class UI_StationSpaceShip_Item : public Station_ItemBase {
 public:
  void Init(scene::Node* trans, int3 location, bool bClick, ClickCallBack callback) override;
  void Destroy() override;
  void SetItemData(uint64_t itemId);
  // A locked slot: the ones that open next show their chapter in gold and a padlock, the
  // later ones fade to their chapter alone.
  void ShowLockedAs(bool next);
  UI_StationTurret_Item* GetTurret(int32_t i);
  void SetTurretItem(int32_t i, uint64_t id);
  const std::shared_ptr<SpaceShipItemInfo>& GetItemData() const { return m_ItemData; }
  int32_t TurretCount() const { return static_cast<int32_t>(m_Turrets.size()); }

  // Where site i of a ship with `sites` sites sits inside the cell.
  static glm::vec2 SitePosition(int32_t sites, int32_t i);

 private:
  void InitStation();
  void DestroyTurrets();

  ItemCellParts parts_;
  widgets::Image* Line = nullptr;
  scene::Node* TitleLine = nullptr;
  widgets::Label* TextName = nullptr;
  scene::Node* TurretRoot = nullptr;
  widgets::Label* TextTip = nullptr;
  scene::Node* Silhouette = nullptr;  // the outline of a ship to come, in a locked slot
  widgets::Image* SilhouetteImage = nullptr;
  widgets::Image* Panel = nullptr;
  std::shared_ptr<SpaceShipItemInfo> m_ItemData;
  std::vector<std::unique_ptr<UI_StationTurret_Item>> m_Turrets;
};

// A copy of a preloaded cell template under `parent` (loaded now when not preloaded).
scene::Node* NewCell(std::string_view asset, scene::Node* parent);
// Sets a cell's anchored position and unit scale.
void PlaceCell(scene::Node* cell, glm::vec2 position);

}  // namespace kestrune
