#pragma once
// What the models ask of the rest of the game: tips on screen, saving, and the grants the bag
// passes on to the role and the hang-up counters, and the host's clock.
#include <any>
#include <cstdint>
#include <optional>
#include <string>

namespace kestrune {

namespace cfg {
template <class Row>
class Table;
struct LevelData;
struct RelicLevelData;
}  // namespace cfg

// A width and height in pixels.
struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;
};

class ModelHooks {
 public:
  virtual ~ModelHooks() = default;
  virtual void ShowTip(const std::string& text) = 0;
  virtual void SaveGameData() = 0;
  virtual void AddLingqi(int32_t num) = 0;
  // The permanent extra daily counts changed.
  virtual void RefreshHangUpMaxNum() = 0;
  // Real seconds since start-up, and the local time zone's offset from UTC at a given time:
  // the host's clock, so a test can set both.
  virtual double RealTimeSinceStartup() const = 0;
  virtual int64_t LocalUtcOffset(int64_t utcSeconds) const = 0;

  // Opens a window by its class name with its data; by default through the window frame.
  virtual void OpenUI(const std::string& name, std::any data);
  // The wave tables loaded for the current scene; null while none is. By default those of
  // the installed table manager.
  virtual const cfg::Table<cfg::LevelData>* LevelWaves() const;
  virtual const cfg::Table<cfg::RelicLevelData>* RelicWaves() const;
  // Asks the battle to check for victory now (the endless mode's last wave has passed).
  virtual void CheckVictory() {}
  // The display's own resolution, the game's screen, and a new screen resolution.
  virtual ScreenSize DisplayResolution() const { return {}; }
  virtual ScreenSize CurrentScreen() const { return {}; }
  virtual void SetResolution(ScreenSize /*size*/, bool /*fullScreen*/) {}
  // The rank lists: read afresh from the store, or hand out the lists read last time.
  virtual void GetStatistics(bool /*fresh*/) {}
  // Runs inside the development editor (the weapon statistics are then kept across battles).
  virtual bool IsEditor() const { return false; }
  // The preference store; by default the installed host's.
  virtual std::optional<std::string> GetPref(const std::string& key) const;
  virtual void SetPref(const std::string& key, const std::string& value);

  // The daily refresh: 06:00 local time of today when `now` is before six in the morning,
  // else of tomorrow (UTC seconds).
  int64_t NextDailyRefresh(int64_t now) const;
};

}  // namespace kestrune
