/*
 * Tracks the current tutorial step and saves the chapter to resume from. Init restores the
 * position from the save, NextGuide moves on step by step, and SaveAndNextGuide records the next
 * chapter or the end of the tutorial. The record holds the chapter while m_CurStepInfo holds the
 * step, and the two can differ after a jump step.
 */
#include "model/progress/guide_model.h"

#include "platform/host/log.h"

namespace kestrune {

void GuideModel::Init(GArch::ArchivesData& doc) {
  IsRun = false;
  guide_ = doc.mutable_mguide();
  CameraId = guide_->topcameraid();
  m_CurStepInfo = nullptr;
  const auto* chapter = tables_.TbGuideChapterData().GetOrDefault(guide_->curguideid());
  if (!chapter) {
    log::Warn("CurGuideId is Error={}", guide_->curguideid());
    guide_->set_isallcomplete(true);
  } else if (guide_->isallcomplete()) {
    // A chapter added after the tutorial was finished is played next.
    if (chapter->NextId != -1) {
      guide_->set_curguideid(chapter->NextId);
      guide_->set_isallcomplete(false);
      SetCurStepInfo();
    }
  } else {
    SetCurStepInfo();
  }
  if (doc.mplayer().curlevelid() > 400) {
    while (guide_->enableuis_size() < kEnableUICount) guide_->add_enableuis(0);
    guide_->set_enableuis(static_cast<int>(eEnableUI::Explore), 1);
    guide_->set_enableuis(static_cast<int>(eEnableUI::RankingList), 1);
  }
}

void GuideModel::SetCurStepInfo() {
  IsRun = false;
  // A chapter's first step has the chapter id times 100 as its id, so chapter 3 opens at 300.
  int32_t looked = guide_->curguideid() * 100;
  m_CurStepInfo = Step(looked);
  if (m_CurStepInfo) return;
  const auto& chapters = tables_.TbGuideChapterData().DataList();
  int32_t last = chapters.empty() ? 0 : chapters.back().Id;
  // Skips chapters without a first step, moving the saved chapter along. Past the last chapter id
  // the search ends with no current step.
  while (!m_CurStepInfo) {
    if (guide_->curguideid() > last) {
      log::Warn("m_CurStepInfo is Error={}", looked);
      return;
    }
    guide_->set_curguideid(guide_->curguideid() + 1);
    looked = guide_->curguideid() * 100;
    m_CurStepInfo = Step(looked);
  }
}

bool GuideModel::NextGuide() {
  if (!m_CurStepInfo) {
    log::Error("NextGuide is error");
    return false;
  }
  // Copied first, because SaveAndNextGuide may clear m_CurStepInfo.
  int32_t id = m_CurStepInfo->Id;
  // The saved game moves on to the next chapter while this one's steps go on, so a restart
  // resumes there.
  if (m_CurStepInfo->JumpFlag == 1) SaveAndNextGuide(false);
  // A jump in the last chapter has just finished the tutorial.
  if (!m_CurStepInfo) return true;
  if (const auto* next = Step(id + 1)) {
    m_CurStepInfo = next;
    IsRun = false;
    return false;
  }
  SaveAndNextGuide(true);
  return true;
}

void GuideModel::SaveAndNextGuide(bool move) {
  if (m_CurStepInfo) {
    // The chapter is taken from the step, not from curguideid, which a jump step may already have
    // moved: step 305 still belongs to chapter 3.
    if (const auto* chapter = tables_.TbGuideChapterData().GetOrDefault(m_CurStepInfo->Id / 100)) {
      if (chapter->NextId == -1) {
        guide_->set_isallcomplete(true);
        m_CurStepInfo = nullptr;
      } else {
        guide_->set_curguideid(chapter->NextId);
        guide_->set_isallcomplete(false);
        if (move) SetCurStepInfo();
      }
    }
  }
  hooks_.SaveGameData();
}

void GuideModel::SetCameraId(int32_t id) {
  guide_->set_topcameraid(id);
  CameraId = id;
}

}  // namespace kestrune
