/*
 * Starts a battle by dispatching SceneChange and then the tracking event, with the mask opened
 * first so that it is requested before any SceneChange handler runs.
 */
#include "ui/hub/level/mode_start.h"

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "ui/hub/cover_windows.h"

namespace kestrune::hub {

void StartMode(eSceneType scene, int32_t levelId, bool mask, int32_t analyticsId) {
  if (mask) UIExtension::OpenUI<MaskWin>();
  EventMgr::Dispatch(EventDefine::SceneChange, static_cast<int32_t>(scene), levelId);
  // An analyticsId of 0 falls back to levelId.
  EventMgr::Dispatch(EventDefine::Sdk_TrackEvent, std::string(GameDef::TrackEvent_PlayLevel),
                     GameDef::GetPlayLevelInfo(analyticsId ? analyticsId : levelId));
}

}  // namespace kestrune::hub
