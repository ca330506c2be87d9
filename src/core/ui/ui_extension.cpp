/*
 * Keeps the registry of windows and drives the window component through it. Opening registers the
 * window first and then asks for its form, because CreateForm finds the window by serial id once
 * the template is instantiated. Register and Unregister change the three maps together, so a
 * window is known by name and by id for the same span. Closing runs BeforeClose, closes the form,
 * ends the scope, unregisters, and lets go of the last reference here at the end of the frame.
 */
#include "core/ui/ui_extension.h"

#include <exception>

#include "platform/async/loop.h"
#include "platform/host/log.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect.h"

namespace kestrune {
namespace {

constexpr int kPriority = 50;

// Keeps closed windows alive until the end of the frame: they often close from their own
// handlers, which must be able to return into a live object.
void FreeAtFrameEnd(UIExtension::WindowRef window) {
  // The callback does nothing; its capture is what holds the window until the callback is
  // discarded.
  async::Current().AtFrameEnd([window = std::move(window)] {});
}

void Stretch(scene::Node& node) { node.GetOrAdd<widgets::Rect>().Stretch(); }

// Hands the form's result on as a UIBase. The cast yields null for logic of another type, and a
// load failure is logged and passed to the waiting caller.
Task<> Relay(async::Completion<std::shared_ptr<framework::FormLogic>> from, UIExtension::Opened to) {
  try {
    auto logic = co_await from;
    to.Set(std::dynamic_pointer_cast<UIBase>(logic));
  } catch (const std::exception& e) {
    log::Error("{}", e.what());
    to.Fail(std::current_exception());
  }
}

}  // namespace

std::shared_ptr<framework::FormLogic> CustomUIFormHelper::CreateForm(int serial_id, scene::Node& instance,
                                                                     framework::UiGroup& group,
                                                                     const std::any&) {
  auto window = UIExtension::GetShared(serial_id);
  // Reached when the window was unregistered, for instance closed, before its template arrived.
  if (!window) {
    log::Error("UI form instance is invalid.");
    return nullptr;
  }
  instance.SetParent(&group.node());
  instance.scale = glm::vec3(1);
  // UIBase::OnInit only looks for a canvas group, so adding one here lets FadeIn work on templates
  // that have none.
  instance.GetOrAdd<widgets::CanvasGroup>();
  Stretch(instance);
  return window;
}

void CustomUIGroupHelper::Start(framework::UiGroup& group) {
  group.node().layer = scene::layers::UI;
  Stretch(group.node());
  SetDepth(group, group.depth());
}

void CustomUIGroupHelper::SetDepth(framework::UiGroup& group, int depth) {
  // Start passes the group's own depth, so there this line does nothing and only the canvas is set
  // up. Depth 7 sorts at 700 and depth 8 at 800, leaving the orders between for content of the
  // lower group.
  if (group.depth() != depth) group.SetDepth(depth);
  auto& canvas = group.node().GetOrAdd<widgets::Canvas>();
  canvas.override_sorting = true;
  canvas.sorting_order = depth * DepthFactor;
}

void UIExtension::Use(framework::Forms* forms) { forms_ = forms; }

void UIExtension::AddGroups(framework::Forms& forms) {
  for (int i = 0; i < static_cast<int>(eUIGroup::Count); ++i) {
    std::string name(UIGroupName(static_cast<eUIGroup>(i)));
    if (forms.AddGroup(name, i)) CustomUIGroupHelper::Start(*forms.GetGroup(name));
  }
}

// An empty Make tells the callers that the name is unknown. The lambda copies the name, so it does
// not depend on the caller's string.
UIExtension::Make UIExtension::FromRegistry(const std::string& name) {
  if (!WindowKinds::Instance().Contains(name)) return nullptr;
  return [name]() -> WindowRef { return WindowKinds::Instance().Create(name); };
}

UIBase* UIExtension::OpenUI(const std::string& name, std::any user_data) {
  // Checked before the registry of kinds, so a window opened by class is found here even if its
  // name was not registered.
  if (auto* open = GetUI(name)) return open;
  auto make = FromRegistry(name);
  if (!make) {
    log::Error("OpenUI: no window class named '{}'", name);
    return nullptr;
  }
  return Open(name, make, std::move(user_data));
}

UIExtension::Opened UIExtension::OpenUIAsync(const std::string& name, std::any user_data) {
  auto make = GetUI(name) ? Make([] { return WindowRef(); }) : FromRegistry(name);
  if (!make) {
    Opened failed;
    failed.Fail("OpenUI: no window class named '" + name + "'");
    log::Error("OpenUI: no window class named '{}'", name);
    return failed;
  }
  return OpenAsync(name, make, std::move(user_data));
}

UIExtension::WindowRef UIExtension::Register(const std::string& name, const Make& make) {
  if (!forms_) throw std::logic_error("the window frame has no window component");
  WindowRef window = make();
  // The component's next serial is taken in advance, so the form must be requested right after
  // this: with serial() at 6, the window is filed under 7.
  window->SerialId = forms_->serial() + 1;
  m_DicWin[name] = window;
  m_DicSerialWin[window->SerialId] = window;
  names_[window->SerialId] = name;
  return window;
}

UIBase* UIExtension::Open(const std::string& name, const Make& make, std::any user_data) {
  // A second open returns the existing window and drops its user_data.
  if (auto it = m_DicWin.find(name); it != m_DicWin.end()) return it->second.get();
  WindowRef window = Register(name, make);
  try {
    forms_->Open(window->uiFormAssetName, window->uiGroupName, kPriority, false, std::move(user_data));
  } catch (const std::exception& e) {
    log::Error("OpenUI {}: {}", name, e.what());
    // Without this the name would count as open and later calls would return a window that has no
    // form.
    Unregister(window->SerialId);
    return nullptr;
  }
  return window.get();
}

UIExtension::Opened UIExtension::OpenAsync(const std::string& name, const Make& make, std::any user_data) {
  Opened done;
  if (auto it = m_DicWin.find(name); it != m_DicWin.end()) {
    done.Set(it->second);
    return done;
  }
  WindowRef window = Register(name, make);
  try {
    auto form = forms_->OpenAsync(window->uiFormAssetName, window->uiGroupName, kPriority, false,
                                  std::move(user_data));
    // Run in the window's scope, so the relay does not outlast the window.
    window->scope().Run(Relay(std::move(form), done));
  } catch (const std::exception& e) {
    log::Error("OpenUI {}: {}", name, e.what());
    Unregister(window->SerialId);
    done.Fail(std::current_exception());
  }
  return done;
}

UIBase* UIExtension::GetUI(const std::string& name) {
  auto it = m_DicWin.find(name);
  return it == m_DicWin.end() ? nullptr : it->second.get();
}

UIBase* UIExtension::GetUI(int serial_id) { return GetShared(serial_id).get(); }

UIExtension::WindowRef UIExtension::GetShared(int serial_id) {
  auto it = m_DicSerialWin.find(serial_id);
  return it == m_DicSerialWin.end() ? nullptr : it->second;
}

void UIExtension::CloseUI(const std::string& name, std::any user_data) {
  auto it = m_DicWin.find(name);
  // Passes a copy of the reference, which keeps the window alive when Close erases the map entry.
  // An unknown name is ignored, while an unknown serial id is logged.
  if (it != m_DicWin.end()) Close(it->second, std::move(user_data));
}

void UIExtension::CloseUI(int serial_id, std::any user_data) {
  auto window = GetShared(serial_id);
  if (!window) {
    log::Error("CloseUI Error SerialId={}", serial_id);
    return;
  }
  Close(std::move(window), std::move(user_data));
}

void UIExtension::Close(WindowRef window, std::any user_data) {
  int serial = window->SerialId;
  window->BeforeClose();
  if (!m_DicSerialWin.count(serial)) return;  // closed by BeforeClose
  if (forms_) forms_->Close(serial, std::move(user_data));
  // A window closed while loading never got OnClose; its scope ends here either way.
  window->EndScope();
  // Comes after the form's close, so GetUI still finds the window during that call.
  Unregister(serial);
  FreeAtFrameEnd(std::move(window));
}

void UIExtension::Unregister(int serial) {
  if (auto name = names_.find(serial); name != names_.end()) {
    // Must precede the erase below, which destroys the string used as the key here.
    m_DicWin.erase(name->second);
    names_.erase(name);
  }
  m_DicSerialWin.erase(serial);
}

void UIExtension::CloseAll() {
  // The ids are copied first because Close erases from the map being walked. Each is looked up
  // again, since one window's BeforeClose may have closed another.
  std::vector<int> serials;
  for (auto& [serial, window] : m_DicSerialWin) serials.push_back(serial);
  for (int serial : serials)
    if (auto window = GetShared(serial)) Close(std::move(window), {});
}

}  // namespace kestrune
