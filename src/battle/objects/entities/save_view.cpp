/*
 * Reads the loaded save afresh on each call and keeps no copy, so callers see its current values.
 * Without an archive manager or a document each getter gives a fixed fallback.
 */
#include "battle/objects/entities/save_view.h"

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"

namespace kestrune::battle {

namespace {
GArch::ArchivesData* Doc() {
  auto* archives = GameApp::Installed().archives;
  return archives ? archives->Data() : nullptr;
}
}  // namespace

int TopCameraId() {
  auto* doc = Doc();
  return doc ? doc->mguide().topcameraid() : 0;
}

int RoleLevel() {
  auto* doc = Doc();
  return doc ? doc->mrole().level() : 1;
}

int CurGuideId() {
  auto* doc = Doc();
  return doc ? doc->mguide().curguideid() : 0;
}

uint64_t ShipSlot(int slot) {
  auto* doc = Doc();
  // A slot outside the saved list reads as 0, the same as a locked one.
  if (!doc || slot < 0 || slot >= doc->mstation().m_spaceships_size()) return 0;
  return doc->mstation().m_spaceships(slot);
}

int StoryEntriesToday() {
  auto* doc = Doc();
  return doc ? doc->mhangup().battleleveldropnum() : 0;
}

void AddStoryEntry() {
  // Without a save the entry is not counted.
  if (auto* doc = Doc())
    doc->mutable_mhangup()->set_battleleveldropnum(doc->mhangup().battleleveldropnum() + 1);
}

bool AutoSkillSetting() {
  auto* doc = Doc();
  return doc && doc->msetting().bautoskill();
}

}  // namespace kestrune::battle
