#pragma once
// The turret window's detail panel: the selected turret's frame, name, description, level
// against its cap, power and stats, the price of the next level, the quality bonus rows, its
// type labels and, for a starred turret, its three gem sockets. Its buttons upgrade the turret
// by one level or as far as the player can pay, merge it with two copies, recycle it (level 1
// again, with a refund) and resolve it (gone, for a refund and star sand). A tap on a socket
// selects it for the window's gem view; a second tap takes its gem out.
#include <array>
#include <functional>
#include <memory>

#include "core/ui/listener_owner.h"
#include "platform/async/signal.h"
#include "platform/scene/node.h"

namespace kestrune::widgets {
class Button;
class Image;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

class GemItemInfo;
class ItemInfoBase;
class TurretItemInfo;
class UI_ItemFrame;
class UI_TitleLineColor;

class UI_TurretProperty {
 public:
  UI_TurretProperty(scene::Node* trans, int32_t quality);
  void SetInfo(const TurretItemInfo& turret);

 private:
  int32_t Quality;
  scene::Node* ImgLock = nullptr;
  widgets::Label* TextPro = nullptr;
};

class UI_TurretLabel {
 public:
  explicit UI_TurretLabel(scene::Node* trans);
  void SetLabel(int32_t label);

 private:
  scene::NodeRef transform_;
  widgets::Label* LabText = nullptr;
};

class UI_GemProperty {
 public:
  UI_GemProperty(scene::Node* trans, int32_t index, std::function<void(int32_t)> callback);
  void OnClick();
  void ShowSelect(bool show);
  void SetInfo(const std::shared_ptr<GemItemInfo>& gem);
  void RemoveListener() { click_ = {}; }
  widgets::Button* Button() const { return button_; }

 private:
  int32_t m_index;
  std::function<void(int32_t)> OnClickCallBack;
  widgets::Button* button_ = nullptr;
  widgets::Image* m_GemImg = nullptr;
  scene::Node* m_Imgsel = nullptr;
  widgets::Image* m_ImgFrame = nullptr;
  widgets::Label* TextPro = nullptr;
  widgets::Label* TextRealm = nullptr;
  widgets::Label* TextSign = nullptr;
  Connection click_;
};

class UI_TurretInfo : public ListenerOwner {
 public:
  explicit UI_TurretInfo(scene::Node* trans);
  ~UI_TurretInfo();
  UI_TurretInfo(const UI_TurretInfo&) = delete;
  UI_TurretInfo& operator=(const UI_TurretInfo&) = delete;

  void Refresh(const std::shared_ptr<TurretItemInfo>& item, int32_t viewindex, bool bforce);
  void Show_Btn_Resolve(bool show);
  void ResetGemSelect();
  void RefreshGem();
  void Destroy();

  void OnUpgrade();
  void OnOneClick();
  void OnCompound();
  void OnRecycle();
  void OnBtnResolve();
  void cbResolve();
  void OnGemPropertyClick(int32_t index);
  void OnUICompoundEffect();
  void OnResRefresh();

  const std::shared_ptr<TurretItemInfo>& Turret() const { return m_ItemInfoBase; }
  int32_t ViewIndex = -1;

 protected:
  scene::Node* ListenRoot() const override { return transform_.get(); }

 private:
  void Init();
  void AddListener();
  // Tips for a refused upgrade; true when one level can be bought.
  bool CanUpgrade();

  scene::NodeRef transform_;
  std::shared_ptr<TurretItemInfo> m_ItemInfoBase;
  std::unique_ptr<UI_ItemFrame> m_ItemFrame;
  std::unique_ptr<UI_TitleLineColor> m_TitleLineColor;
  widgets::Label *TextDes = nullptr, *TextLevel = nullptr, *TextPower = nullptr, *TextAttack = nullptr,
                 *TextSpeed = nullptr, *TextRange = nullptr, *TextCriticalStrike = nullptr,
                 *TextEnergy = nullptr, *TextMetal = nullptr, *TextPro_Glod = nullptr;
  std::array<std::unique_ptr<UI_TurretProperty>, 4> TextPro;
  scene::Node *Btn_Recycle = nullptr, *Btn_Compound = nullptr, *Btn_Resolve = nullptr;
  scene::Node *NPropertyRoot = nullptr, *GPropertyRoot = nullptr, *GemRoot = nullptr;
  std::array<std::unique_ptr<UI_GemProperty>, 3> m_ui_GemPropertys;
  std::array<std::unique_ptr<UI_TurretLabel>, 4> m_uiTurretLabels;
};

// Takes a turret off its ship or station site(s) and makes it free.
void UnloadTurret(TurretItemInfo& turret);

}  // namespace kestrune
