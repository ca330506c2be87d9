#pragma once
// The one place windows are opened, found and closed: by class, by class name or by serial
// id, at most one open window per class. A window is registered from the moment it is asked
// for (its template may still be loading) until it is closed. Closed windows are freed at the
// end of the frame, so a window may close itself from its own click handler.
//
// Window classes are registered by name by whoever defines them; opening by class needs no
// registration.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/registry/class_name.h"
#include "core/registry/type_registry.h"
#include "core/ui/ui_base.h"
#include "core/ui/ui_group.h"
#include "platform/async/completion.h"
#include "platform/framework/forms.h"

namespace kestrune {

using WindowKinds = TypeRegistry<UIBase>;

// Binds each loaded instance to the window registered under its serial id.
class CustomUIFormHelper : public framework::FormHelper {
 public:
  std::shared_ptr<framework::FormLogic> CreateForm(int serial_id, scene::Node& instance, framework::UiGroup& group,
                                                   const std::any& user_data) override;
};

// Gives a group its own canvas, sorted at depth × DepthFactor, stretched over its parent.
class CustomUIGroupHelper {
 public:
  static constexpr int DepthFactor = 100;
  static void Start(framework::UiGroup& group);
  static void SetDepth(framework::UiGroup& group, int depth);
};

class UIExtension {
 public:
  using WindowRef = std::shared_ptr<UIBase>;
  using Opened = async::Completion<WindowRef>;

  // The window component the frame works with (null to let go of it).
  static void Use(framework::Forms* forms);
  static framework::Forms* forms() { return forms_; }
  // One group a member of eUIGroup, each at its value's depth.
  static void AddGroups(framework::Forms& forms);

  template <class T>
  static bool Register() {
    return WindowKinds::Instance().Register<T>(ClassName<T>());
  }

  template <class T>
  static UIBase* OpenUI(std::any user_data = {}) {
    return Open(ClassName<T>(), [] { return std::make_shared<T>(); }, std::move(user_data));
  }
  // A name no window class was registered under logs an error and opens nothing.
  static UIBase* OpenUI(const std::string& name, std::any user_data = {});

  // Completes with the window once its form is open, at once when it is open or loading
  // already; fails when its template cannot be loaded.
  template <class T>
  static Opened OpenUIAsync(std::any user_data = {}) {
    return OpenAsync(ClassName<T>(), [] { return std::make_shared<T>(); }, std::move(user_data));
  }
  static Opened OpenUIAsync(const std::string& name, std::any user_data = {});

  template <class T>
  static T* GetUI() {
    return dynamic_cast<T*>(GetUI(ClassName<T>()));
  }
  static UIBase* GetUI(const std::string& name);
  static UIBase* GetUI(int serial_id);
  static WindowRef GetShared(int serial_id);
  static bool IsOpen(const std::string& name) { return GetUI(name) != nullptr; }

  template <class T>
  static void CloseUI(std::any user_data = {}) {
    CloseUI(ClassName<T>(), std::move(user_data));
  }
  static void CloseUI(const std::string& name, std::any user_data = {});
  static void CloseUI(int serial_id, std::any user_data = {});
  static void CloseAll();

  // The registered windows by class name.
  static const std::map<std::string, WindowRef>& Windows() { return m_DicWin; }

 private:
  using Make = std::function<WindowRef()>;
  static UIBase* Open(const std::string& name, const Make& make, std::any user_data);
  static Opened OpenAsync(const std::string& name, const Make& make, std::any user_data);
  static WindowRef Register(const std::string& name, const Make& make);
  static void Close(WindowRef window, std::any user_data);
  static void Unregister(int serial_id);
  static Make FromRegistry(const std::string& name);

  static inline framework::Forms* forms_ = nullptr;
  static inline std::map<std::string, WindowRef> m_DicWin;
  static inline std::map<int, WindowRef> m_DicSerialWin;
  static inline std::map<int, std::string> names_;  // serial id -> class name
};

}  // namespace kestrune
