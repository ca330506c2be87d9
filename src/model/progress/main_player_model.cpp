/*
 * Moves the player's saved level position forward, keeps the level results and finds the wave rows
 * a battle plays. Init binds the saved player record and the highest level id first, since the
 * level methods read both. In the endless scene, OnSceneChangeAfter has to build the wave index
 * before GetInfiniteLevelId picks the starting wave; GetNextLevelData then walks the rows and
 * advances CurWaveID. The two Auto values are set anew by both the start and the next lookup.
 */
#include "model/progress/main_player_model.h"

#include <algorithm>

#include "archive/document.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/bag/bag_model.h"
#include "model/hub/scene_model.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

// The second entry of a reward list is the amount; a shorter list counts as 0.
int32_t RewardCount(const cfg::IntList& reward) { return reward.size() > 1 ? reward[1] : 0; }

}  // namespace

void MainPlayerModel::Init(GArch::ArchivesData& doc) {
  RollBackWave = 20;
  m_bNextLevel = false;
  m_MaxLevelID = GetMaxLevel();
  m_dicInfinite.clear();
  player_ = doc.mutable_mplayer();
  if (player_->userid_size() == 0) archive::SetUserID(*player_, player_->id());
  // The current level was won but the game ended before it moved on.
  auto it = player_->levelinfos().find(player_->curlevelid());
  if (it != player_->levelinfos().end() && it->second.starnum() >= 0 &&
      player_->curlevelid() < m_MaxLevelID) {
    SetNextLevel();
  }
}

int32_t MainPlayerModel::GetMaxLevel() const {
  const auto& rows = tables_.TbLevelMapData().DataList();
  return rows.empty() ? 0 : rows.back().Id;
}

void MainPlayerModel::SetNextLevel() {
  m_bNextLevel = true;
  int32_t l = GetCurLevelId();
  int32_t a = (l + 1) % 100;
  // Level 103 gives a = 4 and next 104, while 105 gives a = 6 and next 105 + 102 - 6 = 201.
  int32_t next = a < 6 ? l + 1 : l + 102 - a;
  if (next <= m_MaxLevelID) player_->set_curlevelid(next);
  player_->set_latestlevelid(next);
  EventMgr::Dispatch(EventDefine::LevelPass);
}

void MainPlayerModel::SetPassLevel() {
  // Taken before SetNextLevel changes curlevelid, so that the result and the reward belong to the
  // level that was won.
  int32_t level = player_->curlevelid();
  GArch::ArchLevelInfo info;
  info.set_starnum(2);
  info.set_value(100);
  (*player_->mutable_levelinfos())[level] = info;
  SetNextLevel();
  bag_.PassLevelReward(level);
}

void MainPlayerModel::SetArchLevelInfo(int32_t levelId, const GArch::ArchLevelInfo& info) {
  auto& infos = *player_->mutable_levelinfos();
  auto it = infos.find(levelId);
  if (it == infos.end()) {
    infos[levelId] = info;
    return;
  }
  const auto& old = it->second;
  // A negative starnum is a loss. A saved win with value 40 survives a loss with value 90, and
  // equal values let the newer result replace the old one.
  bool oldWin = old.starnum() >= 0;
  bool newWin = info.starnum() >= 0;
  if ((!oldWin && newWin) || (oldWin == newWin && info.value() >= old.value())) it->second = info;
}

int32_t MainPlayerModel::GetCurLevelId() const { return std::min(player_->curlevelid(), m_MaxLevelID); }

int32_t MainPlayerModel::GetPreLevelId() const {
  int32_t p = GetCurLevelId() - 1;
  // From 101 the answer is 101 itself; from 201, p is 200 and becomes 105, the fifth level of the
  // chapter before.
  if (p <= 100) p = 101;
  return p % 100 == 0 ? p - 95 : p;
}

MainPlayerModel::MopUp MainPlayerModel::GetMopUP() const {
  MopUp m;
  int32_t k = GetPreLevelId();
  const auto* row = tables_.TbLevelMapData().GetOrDefault(k);
  auto it = player_->levelinfos().find(k);
  // Without a row or a saved result the defaults of MopUp stand; a saved loss replaces only
  // lingqi.
  if (!row || it == player_->levelinfos().end()) return m;
  m.lingqi = RewardCount(row->Reward1);
  if (it->second.starnum() >= 0) {
    m.energy = RewardCount(row->Reward2) + RewardCount(row->Reward7);
    m.metal = RewardCount(row->Reward3) + RewardCount(row->Reward5);
  }
  return m;
}

bool MainPlayerModel::CheckChapterID(int32_t chapterId) const {
  return tables_.TbLevelMapData().Contains(chapterId * 100 + 1);
}

void MainPlayerModel::OnSceneChangeAfter(const std::string& /*scene*/) {
  log::Info("OnSceneChangeAfter--------------------------");
  if (!Endless()) return;
  m_dicInfinite.clear();
  const auto* waves = hooks_.LevelWaves();
  if (!waves) return;
  // The rows of one wave stand together; a wave id met again further down keeps its first row.
  const cfg::LevelData* prev = nullptr;
  for (const auto& row : waves->DataList()) {
    if (!prev || row.WaveId != prev->WaveId) m_dicInfinite.emplace(row.WaveId, row.Id);
    prev = &row;
  }
}

int32_t MainPlayerModel::GetInfiniteWaveId() const {
  // With RollBackWave at 20, a best wave of 35 starts at 15 and one of 12 at 0.
  return std::max(0, player_->curinfiniteid() - RollBackWave);
}

int32_t MainPlayerModel::GetInfiniteLevelId() {
  int32_t s = GetInfiniteWaveId();
  CurWaveID = s;
  MaxWaveID = s + 300;
  const auto* row = WaveStart(s);
  return row ? row->Id : 0;
}

const cfg::LevelData* MainPlayerModel::GetStartLevelData(int32_t rowId) {
  AutoMuiti = 1;
  AutoTime = 0;
  if (!PlaysWaveRows()) return nullptr;
  const auto* row = Row(rowId);
  if (row && Endless() && row->WaveId != CurWaveID) {
    int32_t steps = CurWaveID / 50;
    AutoMuiti = 1 + static_cast<float>(steps) * 0.5f;
    AutoTime = static_cast<float>(steps * 500);
  }
  return row;
}

const cfg::LevelData* MainPlayerModel::GetNextLevelData(const cfg::LevelData& cur) {
  AutoMuiti = 1;
  AutoTime = 0;
  if (!PlaysWaveRows()) return nullptr;
  const auto* next = Row(cur.Id + 1);
  if (!Endless()) return next;
  if (next) {
    if (next->WaveId != cur.WaveId) ++CurWaveID;
  } else {
    ++CurWaveID;
    next = WaveStart(CurWaveID);
  }
  if (next && next->WaveId != CurWaveID) {
    int32_t steps = CurWaveID / 50;
    AutoMuiti = 1 + static_cast<float>(steps) * 0.4f;
    AutoTime = static_cast<float>(steps * 500);
  }
  // MaxWaveID itself is still played; the run ends on the wave after it.
  if (CurWaveID > MaxWaveID) {
    hooks_.CheckVictory();
    return nullptr;
  }
  return next;
}

const cfg::RelicLevelData* MainPlayerModel::GetRelicStartLevelData(int32_t rowId) const {
  const auto* waves = hooks_.RelicWaves();
  return waves ? waves->GetOrDefault(rowId) : nullptr;
}

const cfg::RelicLevelData* MainPlayerModel::GetRelicNextLevelData(const cfg::RelicLevelData& cur) const {
  return GetRelicStartLevelData(cur.Id + 1);
}

const cfg::LevelData* MainPlayerModel::Row(int32_t id) const {
  const auto* waves = hooks_.LevelWaves();
  return waves ? waves->GetOrDefault(id) : nullptr;
}

const cfg::LevelData* MainPlayerModel::WaveStart(int32_t wave) const {
  auto it = m_dicInfinite.find(wave);
  if (it == m_dicInfinite.end()) it = m_dicInfinite.find(wave % 50);
  return it == m_dicInfinite.end() ? nullptr : Row(it->second);
}

bool MainPlayerModel::Endless() const { return scene_.SceneType == eSceneType::Infinite; }

bool MainPlayerModel::PlaysWaveRows() const {
  switch (scene_.SceneType) {
    case eSceneType::Battlefield:
    case eSceneType::Infinite:
    case eSceneType::MineField:
    case eSceneType::OilField:
      return true;
    default:
      return false;
  }
}

}  // namespace kestrune
