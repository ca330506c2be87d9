#pragma once
// A device slot cell of the station: the device in slot m_index of the station (add icon when
// open, lock when locked) with its level, grade and top-roll mark. In the station panel a tap
// opens the device window on that slot, or tells at which station level a locked slot opens;
// in the device window a tap selects the slot and every cell shows whether it is the one.
#include <cstdint>

#include "core/ui/listener_owner.h"
#include "platform/async/signal.h"
#include "platform/scene/node.h"
#include "ui/common/item_cell.h"

namespace kestrune {

class UI_DeviceItem : public ListenerOwner {
 public:
  static constexpr int32_t kStationPanel = 0, kDeviceWindow = 1;

  UI_DeviceItem(scene::Node* trans, int32_t index, int32_t deviceType);
  ~UI_DeviceItem() { RemoveListener(); }
  UI_DeviceItem(const UI_DeviceItem&) = delete;
  UI_DeviceItem& operator=(const UI_DeviceItem&) = delete;

  void Refresh();
  void OnClick();
  void OnSelect(int32_t selindex);
  void OnLevelUpgrade();
  void RemoveListener();
  void Destroy() { RemoveListener(); }

  int32_t m_index = 0;
  int32_t DeviceType = kStationPanel;
  uint64_t itemid = 0;

 protected:
  scene::Node* ListenRoot() const override { return transform_.get(); }

 private:
  void Init();
  void AddListener();

  scene::NodeRef transform_;
  ItemCellParts parts_;
  scene::Node* Select = nullptr;
};

}  // namespace kestrune
