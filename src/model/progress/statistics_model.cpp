/*
 * Collects battle figures per weapon slot and turns them into totals and, in the editor, a history
 * kept as JSON text. Fire and Bullet count directly, while hits and credits arrive as events
 * subscribed to in the constructor. SaveStatistics leaves the slots filled, so ClearStatistics has
 * to run before the next battle or its figures add to the old ones. Init clears them too and reads
 * back the history that SaveStatistics wrote.
 */
#include "model/progress/statistics_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

using Json = nlohmann::ordered_json;

// The two rates and DicID are derived from the other fields; FromJson does not read them, since
// the methods work them out again.
Json ToJson(const StatisticsInfo& s) {
  return Json{{"m_CongigId", s.m_CongigId},
              {"m_Quality", s.m_Quality},
              {"m_AttackNum", s.m_AttackNum},
              {"m_BulletNum", s.m_BulletNum},
              {"m_TargetNum", s.m_TargetNum},
              {"m_DamageCount", s.m_DamageCount},
              {"m_EffectiveDamageCount", s.m_EffectiveDamageCount},
              {"m_LocalIndex", s.m_LocalIndex},
              {"m_HitRate", s.m_HitRate()},
              {"m_EffectiveDamageRate", s.m_EffectiveDamageRate()},
              {"DicID", s.DicID()}};
}

// A missing key takes its default, but a value of the wrong type throws, and Init then drops the
// whole history.
StatisticsInfo FromJson(const Json& j) {
  StatisticsInfo s;
  s.m_CongigId = j.value("m_CongigId", 0);
  s.m_Quality = j.value("m_Quality", 0);
  s.m_AttackNum = j.value("m_AttackNum", 0);
  s.m_BulletNum = j.value("m_BulletNum", 0);
  s.m_TargetNum = j.value("m_TargetNum", 0);
  s.m_DamageCount = j.value("m_DamageCount", 0.0f);
  s.m_EffectiveDamageCount = j.value("m_EffectiveDamageCount", 0.0f);
  s.m_LocalIndex = j.value("m_LocalIndex", std::string());
  return s;
}

}  // namespace

float StatisticsInfo::m_HitRate() const {
  // Each reported hit counts, so the rate can pass 1: four bullets with six hits give 1.5.
  return m_BulletNum == 0 ? 0.0f : static_cast<float>(m_TargetNum) / static_cast<float>(m_BulletNum);
}

float StatisticsInfo::m_EffectiveDamageRate() const {
  return m_DamageCount == 0 ? 0.0f : m_EffectiveDamageCount / m_DamageCount;
}

int32_t StatisticsInfo::CompareTo(const StatisticsInfo& other) const {
  if (m_EffectiveDamageCount == other.m_EffectiveDamageCount) return 0;
  return m_EffectiveDamageCount < other.m_EffectiveDamageCount ? 1 : -1;
}

void StatisticsInfo::Add(const StatisticsInfo& other) {
  // Quality is not compared here; SaveStatistics keeps qualities apart through the DicID key,
  // where weapon 512 of quality 3 is 5123.
  if (m_CongigId != other.m_CongigId) {
    log::Error("{}=Add Error!={}", m_CongigId, other.m_CongigId);
    return;
  }
  m_AttackNum += other.m_AttackNum;
  m_BulletNum += other.m_BulletNum;
  m_TargetNum += other.m_TargetNum;
  m_DamageCount += other.m_DamageCount;
  m_EffectiveDamageCount += other.m_EffectiveDamageCount;
}

std::string StatisticsInfo::Str() const {
  return fmt::format("m_LocalIndex={}, m_CongigId={},m_Quality={}，m_AttackNum={},m_BulletNum={}，",
                     m_LocalIndex, m_CongigId, m_Quality, m_AttackNum, m_BulletNum) +
         fmt::format("m_TargetNum={}，m_HitRate={:.1f}%,m_Damage={}，", m_TargetNum, m_HitRate() * 100,
                     static_cast<int64_t>(m_DamageCount)) +
         fmt::format("m_EffectiveDamage={},m_EffectiveDamageRate={:.1f}%",
                     static_cast<int64_t>(m_EffectiveDamageCount), m_EffectiveDamageRate() * 100);
}

StatisticsModel::StatisticsModel(ModelHooks& hooks) : hooks_(hooks) {
  Listen(listeners_, EventDefine::Ecs_Statistics, this, &StatisticsModel::OnEcsStatistics);
  Listen(listeners_, EventDefine::Ecs_StatisticsCredit, this, &StatisticsModel::OnCredit);
}

void StatisticsModel::Init() {
  ClearStatistics();
  m_WeaponStatisticsInfo.clear();
  auto text = hooks_.GetPref(PlayerPrefsKey);
  if (!text) return;
  try {
    const Json history = Json::parse(*text);
    if (!history.is_object()) throw std::runtime_error("not an object");
    for (auto it = history.begin(); it != history.end(); ++it) {
      m_WeaponStatisticsInfo[std::stoi(it.key())] = FromJson(it.value());
    }
  } catch (const std::exception& e) {
    log::Warn("{}: {}", PlayerPrefsKey, e.what());
    // A bad entry can throw after earlier ones were stored, so the partly read history is emptied.
    m_WeaponStatisticsInfo.clear();
  }
}

StatisticsInfo* StatisticsModel::SlotAt(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(m_StatisticsNum.size())) return nullptr;
  return &m_StatisticsNum[static_cast<size_t>(slot)];
}

void StatisticsModel::Fire(int32_t slot, const std::string& place, int32_t configId, int32_t quality) {
  StatisticsInfo* s = SlotAt(slot);
  if (!s) return;
  // The slot keeps these values until ClearStatistics; a later shot with another configId still
  // counts for the first weapon.
  if (s->m_CongigId <= 0) {
    s->m_LocalIndex = place;
    s->m_CongigId = configId;
    s->m_Quality = quality;
  }
  ++s->m_AttackNum;
}

void StatisticsModel::Bullet(int32_t slot) {
  if (StatisticsInfo* s = SlotAt(slot)) ++s->m_BulletNum;
}

void StatisticsModel::OnEcsStatistics(int32_t slot, float damage, float effectiveDamage) {
  StatisticsInfo* s = SlotAt(slot);
  if (!s) return;
  ++s->m_TargetNum;
  s->m_DamageCount += damage;
  s->m_EffectiveDamageCount += effectiveDamage;
  // With a share of 0.25, an effective hit of 200 credits 50 to the boosting weapon, and the slot
  // keeps its full 200.
  if (const float share = boost_[static_cast<size_t>(slot)]; share > 0)
    m_Credits[boostBy_[static_cast<size_t>(slot)]] += static_cast<double>(effectiveDamage * share);
}

void StatisticsModel::OnCredit(int32_t weaponId, float amount, int32_t slot) {
  if (amount <= 0) return;
  m_Credits[weaponId] += static_cast<double>(amount);
  // The credit counts even when the slot is outside the table; only the carved part needs a valid
  // one.
  if (SlotAt(slot)) m_Carved[static_cast<size_t>(slot)] += static_cast<double>(amount);
}

void StatisticsModel::SetBoost(int32_t slot, float share, int32_t weaponId) {
  if (!SlotAt(slot)) return;
  boost_[static_cast<size_t>(slot)] = share;
  boostBy_[static_cast<size_t>(slot)] = weaponId;
}

void StatisticsModel::ClearStatistics() {
  m_StatisticsNum.fill(StatisticsInfo{});
  m_Credits.clear();
  m_Carved.fill(0);
  // boostBy_ can keep its old ids, because it is read only while the share is above 0 and SetBoost
  // writes both together.
  boost_.fill(0);
}

void StatisticsModel::SaveStatistics() {
  // The totals start from zero here and stay readable after ClearStatistics, which does not touch
  // them.
  m_AllDamage = 0;
  m_AllEffectDamage = 0;
  for (const auto& s : m_StatisticsNum) {
    // A slot that never fired is left out, even if hits were reported for it.
    if (s.m_CongigId <= 0) continue;
    m_AllDamage += static_cast<double>(s.m_DamageCount);
    m_AllEffectDamage += static_cast<double>(s.m_EffectiveDamageCount);
  }
  log::Info("m_AllDamage={}/m_AllEffectDamage={}", m_AllDamage, m_AllEffectDamage);
  if (!hooks_.IsEditor()) return;

  // The slots keep their places: the battle may still report into them until it is cleared.
  std::vector<const StatisticsInfo*> order;
  for (const auto& s : m_StatisticsNum) order.push_back(&s);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->CompareTo(*b) < 0; });
  for (const auto* s : order) {
    if (s->m_CongigId <= 0) continue;
    // Two slots with the same weapon and quality share one key, so the second is added to the
    // record of the first.
    auto [it, added] = m_WeaponStatisticsInfo.emplace(s->DicID(), *s);
    if (!added) it->second.Add(*s);
    log::Info("{}", s->Str());
  }
  log::Info("------------WeaponStatisticsInfo-----------------------------");
  Json history = Json::object();
  for (const auto& [key, s] : m_WeaponStatisticsInfo) {
    log::Info("{}", s.Str());
    // JSON object keys are text; Init turns them back into numbers with stoi.
    history[std::to_string(key)] = ToJson(s);
  }
  log::Info("-------------------------------------------------------------");
  hooks_.SetPref(PlayerPrefsKey, history.dump());
}

}  // namespace kestrune
