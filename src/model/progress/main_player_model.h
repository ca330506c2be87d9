#pragma once
// The player's way through the story levels and the endless mode: the current and furthest
// level, every level's best result, the endless mode's best wave, and the wave rows the
// battles' spawners ask for. Level ids are chapter × 100 + 1 … 5.
#include <cstdint>
#include <map>
#include <string>

#include "archive/schema.h"
#include "config/tables.h"
#include "model/model_hooks.h"

namespace kestrune {

class BagModel;
class SceneModel;

class MainPlayerModel {
 public:
  MainPlayerModel(const cfg::Tables& tables, ModelHooks& hooks, const SceneModel& scene, BagModel& bag)
      : tables_(tables), hooks_(hooks), scene_(scene), bag_(bag) {}

  void Init(GArch::ArchivesData& doc);
  // The id of the level table's last row.
  int32_t GetMaxLevel() const;
  // After the fifth level of a chapter comes the first of the next; past the last level only
  // the furthest level moves on, marking the last as cleared.
  void SetNextLevel();
  // Wins the current level without playing it and grants its rewards.
  void SetPassLevel();
  // Keeps the better of two results: a win over a loss, the longer survival of two losses,
  // the win with at least as much shield of two wins.
  void SetArchLevelInfo(int32_t levelId, const GArch::ArchLevelInfo& info);
  int32_t GetCurLevelId() const;
  int32_t GetCurCheaperId() const { return GetCurLevelId() / 100; }
  bool CheckLevelFirst(int32_t levelId) const { return levelId >= player_->latestlevelid(); }
  int32_t GetPreLevelId() const;
  struct MopUp {
    int32_t energy = 1000;
    int32_t metal = 1000;
    int32_t lingqi = 100;
  };
  // What a sweep of the level before the current one pays.
  MopUp GetMopUP() const;
  bool CheckChapterID(int32_t chapterId) const;

  // The endless mode's wave index, rebuilt when its scene has loaded.
  void OnSceneChangeAfter(const std::string& scene);
  int32_t GetInfiniteWaveId() const;
  // Starts an endless run some waves below the best one; the id of its first wave row.
  int32_t GetInfiniteLevelId();
  // Wave rows of the scene being played; null when there is none. In the endless mode a wave
  // the table lacks plays the rows of its wave modulo 50, with stronger and later enemies.
  const cfg::LevelData* GetStartLevelData(int32_t rowId);
  const cfg::LevelData* GetNextLevelData(const cfg::LevelData& cur);
  const cfg::RelicLevelData* GetRelicStartLevelData(int32_t rowId) const;
  const cfg::RelicLevelData* GetRelicNextLevelData(const cfg::RelicLevelData& cur) const;

  GArch::ArchPlayer& ArchPlayer() { return *player_; }
  bool m_bNextLevel = false;
  int32_t m_MaxLevelID = 0;
  std::map<int32_t, int32_t> m_dicInfinite;  // wave id → its first row's id
  int32_t CurWaveID = 0;
  int32_t MaxWaveID = 0;
  float AutoMuiti = 1;
  float AutoTime = 0;
  int32_t RollBackWave = 20;

 private:
  const cfg::LevelData* Row(int32_t id) const;
  // The row that starts a wave, through its modulo-50 stand-in when the table lacks it.
  const cfg::LevelData* WaveStart(int32_t wave) const;
  bool PlaysWaveRows() const;
  bool Endless() const;

  const cfg::Tables& tables_;
  ModelHooks& hooks_;
  const SceneModel& scene_;
  BagModel& bag_;
  GArch::ArchPlayer* player_ = nullptr;
};

}  // namespace kestrune
