/*
 * Gives the hub windows direct access to the loaded save and derives levels and chapters from it.
 * The section accessors go through Doc, so they throw when no save is loaded, and changes made
 * through the returned references land in the document itself.
 */
#include "ui/hub/hub_state.h"

#include <algorithm>
#include <stdexcept>

#include "archive/archives_mgr.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"

namespace kestrune::hub {

GArch::ArchivesData& Doc() {
  auto* doc = GameApp::Archives().Data();
  if (!doc) throw std::logic_error("no saved game is loaded");
  return *doc;
}

GArch::ArchPlayer& Player() { return *Doc().mutable_mplayer(); }
GArch::ArchGuide& Guide() { return *Doc().mutable_mguide(); }

int32_t CurGuideId() { return Guide().curguideid(); }
bool GuideComplete() { return Guide().isallcomplete(); }

bool IsEnabled(eEnableUI ui) {
  int i = static_cast<int>(ui);
  const auto& flags = Guide().enableuis();
  return i >= 0 && i < flags.size() && flags[i] > 0;
}

void SetEnabled(eEnableUI ui, int32_t value) {
  int i = static_cast<int>(ui);
  // The list first grows with zeros up to the index: setting flag 5 in a list of 3 adds three
  // zeros.
  auto* flags = Guide().mutable_enableuis();
  while (flags->size() <= i) flags->Add(0);
  flags->Set(i, value);
}

int32_t MaxLevelId() {
  const auto& rows = GameApp::Config().Tables().TbLevelMapData().DataList();
  return rows.empty() ? 0 : rows.back().Id;
}

int32_t CurLevelId() { return std::min(Player().curlevelid(), MaxLevelId()); }
// A level id is the chapter times 100 plus the number within it: 203 gives chapter 2.
int32_t CurChapterId() { return CurLevelId() / 100; }

bool CheckChapterID(int32_t chapter) {
  return GameApp::Config().Tables().TbLevelMapData().Contains(chapter * 100 + 1);
}

void CheckExecute(std::string_view window) {
  if (GuideCheck) GuideCheck(window);
}

}  // namespace kestrune::hub
