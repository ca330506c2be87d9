/*
 * Supplies the world that window tests derive from: construction installs the forms, groups and
 * templates, Frame advances all of it by one step, and destruction takes it down again.
 */
#pragma once
// A headless interface for window tests: the framework's test world with a tween runner, the
// nine window groups and small window templates.
#include <string>

#include <gtest/gtest.h>

#include "../../platform/framework/fixture.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "platform/tween/tween.h"
#include "platform/widgets/components.h"

namespace kestrune::testing_support {

struct UiWorld : framework::testing_support::World {
  tween::Runner runner;
  tween::RunnerOverride use_runner{runner};
  CustomUIFormHelper helper;
  scene::Node* ui = stage.NewRoot("UI");
  framework::Forms forms{*ui, helper};

  UiWorld() {
    widgets::RegisterComponents();
    store.AddPathPrefix("Assets/Res/HotRes/");
    Write("UI/Win.xml",
          R"(<template><node name="Win"><node name="Btn_Close"><button/></node></node></template>)");
    Write("UI/Dlg.xml", R"(<template><node name="Dlg"><canvas-group/></node></template>)");
    UIExtension::Use(&forms);
    UIExtension::AddGroups(forms);
  }
  ~UiWorld() override {
    // Closed windows are freed at the end of a frame, so one more frame has to run before the
    // forms are detached.
    UIExtension::CloseAll();
    Frame();
    UIExtension::Use(nullptr);
    EventMgr::Clear();
  }
  // Frame-end work comes last, after tweens, forms and stage, so a window closed during the frame
  // survives until then.
  void Frame(float dt = 0.1f) {
    loop.RunPosted();
    loop.Advance(dt, dt);
    runner.Tick(dt, dt);
    forms.Update(dt, dt);
    stage.Update(dt);
    stage.LateUpdate(dt);
    loop.RunFrameEnd();
  }
};

}  // namespace kestrune::testing_support
