#pragma once
// The player's inventory: the bag section of the saved game plus one view per item, so that
// windows, battles and the other models work on views while every change lands in the saved
// document at once. Views are kept by id in ascending id order, which for serial ids is the
// order the items were made in.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/bag/reward_item_info.h"
#include "model/items/attribute_item_info.h"
#include "model/items/space_ship_item_info.h"
#include "model/model_hooks.h"

namespace kestrune {

class BagModel {
 public:
  BagModel(ItemContext& ctx, ModelHooks& hooks);

  // Binds the bag to a loaded document and builds every view afresh. Views handed out before
  // keep reading copies of their old records.
  void Init(GArch::ArchivesData& doc);

  // Basic resources. Energy and metal stop at GameDef::m_MaxNum; nothing is floored at 0, so
  // callers check a balance before spending it.
  void ChangeBasicRes(eItemType resType, int64_t num, bool bshowTip, bool bsave);
  void ChangeBasicRes(int64_t energyNum, int64_t metalNum, int32_t reikiNum, bool bsave, bool showtip);
  const GArch::BasicResources& BasicRes() const { return bag_->basicres(); }

  // Records only: no view, no tip, no save.
  GArch::ArchItem& CreateTurret(int32_t dataid, int32_t num, int32_t level, int32_t quality);
  // With `bsave` false the ship is returned unstored (it still takes a serial id).
  GArch::ArchSpaceShipItem CreateSpaceShip(int32_t dataid, int32_t num, int32_t level, int32_t quality,
                                           const std::vector<uint64_t>& turrets,
                                           const std::vector<GArch::ShipAddProperty>& propertys,
                                           const std::vector<int32_t>& originalturrets, bool bsave);
  GArch::DeviceItem& CreateDevice(int32_t dataid, int32_t level, int32_t quality);
  GArch::EquipmentItem& CreateEquipment(int32_t dataid, int32_t level, int32_t quality);
  GArch::ArchItem& CreateMatItem(int32_t dataid, int32_t num, int32_t level, int32_t quality);
  GArch::GemItem& CreateGem(int32_t dataid, int32_t level, int32_t quality);
  uint64_t CreateOneTurret(int32_t dataID, int32_t quality);
  // A gem of a random kind fitting the turret labels in `labelbytes`; `roll` picks among the
  // candidates (given their count, it answers an index below it).
  uint64_t CreateGemByLabels(int32_t labelbytes, int32_t quality,
                             const std::function<int32_t(int32_t)>& roll);

  // Every grant goes through here; the item row's type decides what it is.
  void CreateItem(int32_t dataid, int32_t num, int32_t level, int32_t quality, bool bsave, bool bshowTip,
                  int32_t jipin);
  // {data id, number, level, quality}; a quality of 100 and up is a top roll of quality − 100.
  void CreateItem(const std::vector<int32_t>& reward);
  // "dataid/unused/level/quality" from a gift code.
  void CreateItem(const std::string& name, int32_t num);
  // The most of the item one grant from outside the game (a gift code) may carry: what its
  // count can hold, one for the permanent cards and flags, a hundred of things made one by
  // one; 0 for an unknown item.
  int64_t MaxGrant(int32_t dataid) const;

  // Merges a fresh ship with two fresh partners of its kind and quality: 1, or 0 when there
  // are not two partners.
  int32_t ShipCompound(uint64_t id, bool bsave);
  // Merges a turret with two idle level-1 partners: the new quality, or 0.
  int32_t TurretCompound(uint64_t id, bool bsave);
  // Merges every idle level-1 turret, by type, in threes: White to Blue inputs for the plain
  // one-key merge, White to Red for the advanced one. `items` gets the made turrets that were
  // not merged again.
  void TurretOneKeyCompound(std::vector<uint64_t>& items, bool bsave);
  void TurretAdvOneCompound(std::vector<uint64_t>& items, bool bsave);
  // Merges idle gems of Red and below that fit the turret labels in `labelBytes`; the new gems
  // are of random kinds under the same labels.
  void GemOneCompound(int32_t labelBytes, std::vector<uint64_t>& items);
  // Three stacked materials of White, Green or Blue make one of the next quality, cascading.
  void MaterialCompound(int32_t itemDataId);
  void MaterialOneCompound();
  void StarshineSandOneCompound();
  // Merges three of one material stack into one of the next quality.
  void MaterialOnce(const ItemInfoBase& iteminfo);
  // Spends `matnum` star sand of the item's quality: below Gold the quality rises, at Gold
  // the stars do (3 stars jump to 10, the first realm).
  void ForgeTurret(ItemInfoBase& iteminfo, int32_t matnum);
  // Socket edits on `turret`'s socket 0..2; the calling window saves and refreshes.
  void UseGem(const std::shared_ptr<GemItemInfo>& ginfo, TurretItemInfo& turret, int32_t socket);
  void UnloadGem(GemItemInfo& ginfo, TurretItemInfo& turret, int32_t socket);
  void RepleceGem(const std::shared_ptr<GemItemInfo>& ginfo1, GemItemInfo& ginfo2, TurretItemInfo& turret,
                  int32_t socket);

  // Turning items back into resources and materials.
  int32_t ResolveDevice(uint64_t id, bool bsave, bool bshowTip);
  int32_t ResolveEquip(uint64_t id, bool bsave, bool bshowTip);
  int32_t ResolveMagicWeapon(uint64_t id, bool bsave, bool bshowTip);
  // Everything of quality Red or below not in use; equipment of one item type only.
  void AdvResolveDevice();
  void AdvResolveEquip(int32_t equipType);
  void AdvResolveMagicWeapon();
  static int32_t GetEquipDebrisType(const EquipItemInfo& einfo);
  // Energy (and equally metal) spent on the item's levels so far.
  int32_t GetTurretResNum(uint64_t id) const;
  int32_t GetSpaceshipResNum(uint64_t id) const;
  void RecycleTurret(uint64_t id);
  void ResolveTurret(uint64_t id);
  void RecycleSpaceShip(uint64_t id);
  void ResetSpaceShip(uint64_t id);
  void TurretLevelUp(uint64_t id, int32_t level);
  void SpaceShipLevelUp(uint64_t id, int32_t level);
  // A level's first-pass rewards.
  void PassLevelReward(int32_t levelid);
  // Grants a reward list and saves once. With `addCard` false sweep cards are left out.
  void LevelReward(const std::vector<RewardItemInfo>& listReward, bool addCard);
  // Grants every line as it is, without the top-grade mark, and saves once.
  void LevelReward(const std::vector<RewardItemInfo>& listReward);

  void DeleteTurret(uint64_t id);
  void DeleteSpaceShip(uint64_t id);
  void DeleteDevice(uint64_t id);
  void DeleteEquipment(uint64_t id);
  void DeleteMagicWeapon(uint64_t id);
  void DeleteGem(uint64_t id);
  void DeleteMatItem(uint64_t itemid, int32_t num);
  void RemoveMaterialItem(uint64_t uid, int32_t num);

  TurretView GetTurret(uint64_t id) const { return Find(turrets_, id); }
  ShipView GetSpaceShip(uint64_t id) const { return Find(ships_, id); }
  std::shared_ptr<DeviceItemInfo> GetDevice(uint64_t id) const { return Find(devices_, id); }
  std::shared_ptr<EquipItemInfo> GetEquip(uint64_t id) const { return Find(equips_, id); }
  std::shared_ptr<GemItemInfo> GetGem(uint64_t id) const { return Find(gems_, id); }
  std::shared_ptr<MagicWeaponItemInfo> GetMagicWeapon(uint64_t id) const { return Find(magics_, id); }
  const GArch::TurretGem* GetTurretGem(uint64_t turretid) const;
  static uint64_t GetMatItemId(int32_t dataid, int32_t level, int32_t quality);
  std::shared_ptr<MatItemInfo> GetMatItem(int32_t id, int32_t qu) const {
    return Find(mats_, GetMatItemId(id, 0, qu));
  }
  int32_t GetMatItemNum(int32_t id, int32_t qu) const;

  const std::map<uint64_t, TurretView>& DicTurret() const { return turrets_; }
  const std::map<uint64_t, ShipView>& DicSpaceShip() const { return ships_; }
  const std::map<uint64_t, std::shared_ptr<DeviceItemInfo>>& DicDeviceItem() const { return devices_; }
  const std::map<uint64_t, std::shared_ptr<EquipItemInfo>>& DicEquipItem() const { return equips_; }
  const std::map<uint64_t, std::shared_ptr<GemItemInfo>>& DicGemItem() const { return gems_; }
  const std::map<uint64_t, std::shared_ptr<MatItemInfo>>& DicMatItem() const { return mats_; }
  const std::map<uint64_t, std::shared_ptr<MagicWeaponItemInfo>>& DicMagicWeaponItem() const {
    return magics_;
  }
  GArch::ArchBag& ArchBag() { return *bag_; }

 private:
  template <class V>
  static std::shared_ptr<V> Find(const std::map<uint64_t, std::shared_ptr<V>>& dic, uint64_t id) {
    auto it = dic.find(id);
    return it == dic.end() ? nullptr : it->second;
  }
  uint64_t NextSerialId();
  void InitMatItem();
  void InitBagTurret();
  void InitBagSpaceShip();

 public:
  // Places the ships of the station's slots and their turrets; run again on a scene change
  // and a restarted battle.
  void ResetBagSpaceShipProp();

 private:
  void CreatePerKind(const cfg::ItemData& row, int32_t num, int32_t level, int32_t quality, bool bshowTip,
                     int32_t jipin);
  // Its gems go back to the bag and its sockets are forgotten.
  void FreeGems(uint64_t turretId);
  // One record of a one-key merge: an item that was there (0) or one the merge made (1).
  struct CompoundTurret {
    uint64_t ID = 0;
    int32_t iState = 0;
  };
  // Merges each list's items in threes, oldest first, into the next list, up to `top`; `make`
  // deletes three ids and answers the id of the item of the next quality. Answers the made
  // items left over.
  template <class Make>
  static std::vector<uint64_t> MergeInThrees(std::vector<std::vector<CompoundTurret>>& lists, int32_t top,
                                             Make&& make);
  void TurretOneKey(std::vector<uint64_t>& items, bool bsave, int32_t top);
  // The stones in a ship's added-property slots: lower ones granted, Gold ones and
  // strengthening counted into the Gold mithril returned.
  int32_t ReturnShipStones(SpaceShipItemInfo& ship, bool clear);
  void Tip(const std::string& format, const cfg::ItemData& row, int32_t quality, int32_t num);

  ItemContext& ctx_;
  ModelHooks& hooks_;
  GArch::ArchivesData* doc_ = nullptr;
  GArch::ArchBag* bag_ = nullptr;
  std::map<uint64_t, TurretView> turrets_;
  std::map<uint64_t, ShipView> ships_;
  std::map<uint64_t, std::shared_ptr<DeviceItemInfo>> devices_;
  std::map<uint64_t, std::shared_ptr<EquipItemInfo>> equips_;
  std::map<uint64_t, std::shared_ptr<GemItemInfo>> gems_;
  std::map<uint64_t, std::shared_ptr<MatItemInfo>> mats_;
  std::map<uint64_t, std::shared_ptr<MagicWeaponItemInfo>> magics_;
};

}  // namespace kestrune
