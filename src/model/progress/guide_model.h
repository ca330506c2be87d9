#pragma once
// The tutorial's progress over the guide section of the saved game: the current chapter and
// step, whether every chapter is done, which entries of the main window it has unlocked and
// the camera position it last chose. A chapter c has the steps c × 100, c × 100 + 1, … in
// order; chapters without steps are skipped.
#include <cstdint>

#include "archive/schema.h"
#include "config/tables.h"
#include "core/def/guide_types.h"
#include "model/model_hooks.h"

namespace kestrune {

class GuideModel {
 public:
  static constexpr int kEnableUICount = static_cast<int>(eEnableUI::Count);

  GuideModel(const cfg::Tables& tables, ModelHooks& hooks) : tables_(tables), hooks_(hooks) {}

  // Reads the player's level, so it comes after the player's progress.
  void Init(GArch::ArchivesData& doc);
  bool IsAllComplete() const { return guide_->isallcomplete(); }
  int32_t CurGuideId() const { return guide_->curguideid(); }
  const cfg::GuideData* CurStepInfo() const { return m_CurStepInfo; }
  // The first step of the current chapter, skipping chapters without steps.
  void SetCurStepInfo();
  // True when the chapter (or the whole tutorial) ended with this step.
  bool NextGuide();
  // Closes the current step's chapter and saves; `move` also makes the next chapter's first
  // step current.
  void SaveAndNextGuide(bool move);
  void SetCameraId(int32_t id);
  GArch::ArchGuide& ArchGuide() { return *guide_; }

  bool IsRun = false;
  int32_t CameraId = 0;

 private:
  const cfg::GuideData* Step(int32_t id) const { return tables_.TbGuideData().GetOrDefault(id); }

  const cfg::Tables& tables_;
  ModelHooks& hooks_;
  GArch::ArchGuide* guide_ = nullptr;
  const cfg::GuideData* m_CurStepInfo = nullptr;
};

}  // namespace kestrune
