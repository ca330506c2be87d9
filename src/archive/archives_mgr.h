#pragma once
// Owns the player's one saved-game document and moves it between memory and the archive
// folder of the logged-in store user. The player models edit the document's sections in
// place and call SaveGameData after each change that matters; replacing the document (load,
// new game, recovery) means the models must bind to it afresh.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_paths.h"
#include "archive/schema.h"
#include "platform/host/prefs.h"

namespace kestrune::archive {

struct LoadResult {
  bool ok = true;
  std::string error;  // why nothing could be loaded
  explicit operator bool() const { return ok; }
};

class ArchivesMgr {
 public:
  // `object_id` answers the store login's object id ("noneid" before login); it is asked
  // again by every operation that follows the logged-in user.
  ArchivesMgr(std::filesystem::path data_dir, host::Prefs& prefs, std::function<std::string()> object_id);

  // The held document, or null while none is held.
  GArch::ArchivesData* Data() const { return doc_.get(); }
  const ArchivePaths& Paths() const { return paths_; }

  // Writes the held document and then its version; without a document nothing happens.
  void SaveGameData();
  // Told when saving the archive starts failing (false: a full disk, a folder that cannot be
  // written) and when it works again (true); each change once.
  void SetSaveStateListener(std::function<void(bool saving)> listener) {
    on_save_state_ = std::move(listener);
  }
  bool SaveFailing() const { return save_failing_; }
  // Tries again while saving fails, so progress is written as soon as it can be.
  void RetryFailedSave() {
    if (save_failing_) SaveGameData();
  }
  // Loads by the recorded version: a new game, the archive (or its copy when the archive is
  // unreadable) with the upgrades it needs. On failure no document is held, so no later
  // save can write over the archive.
  LoadResult LoadGameData();
  // A new game; the archive, copy and recovery file it replaces are kept under new names.
  void NewGameData();
  // Renames the archive files that exist but cannot be read (".damaged-" and the time), so
  // that a new game can start without destroying them; answers their new names.
  std::vector<std::filesystem::path> SetAsideDamaged();
  // The copy goes where the paths last pointed.
  void SaveGameDataCopy();
  void SaveGameDataRecover();
  // Replaces the document by the recovery file; false, with no document held, when that
  // file is missing, unreadable or incomplete.
  bool LoadGameRecover();
  // Lets go of the held document when its player logs out: nothing is saved until the next
  // load or new game, so another player's archive is never overwritten with it. The document
  // stays alive for the models still bound to it.
  void ReleaseGameData();

  // The recorded version; the current one when none is recorded, nothing when the record
  // is not a decimal number.
  std::optional<int> GetArchivesVersion() const;
  void SaveArchivesVersion();

  // Both directions of a pause save; the caller tells the store the player left after quit.
  void OnApplicationPause();
  void OnApplicationQuit();

  // Cloud archives and the download cache exist only on phones: nothing to do here.
  void ClearCache() {}
  void SaveStoreCloudArchives() {}
  void LoadFromStoreCloud() {}

 private:
  void SetDataPath();
  bool SaveByProto(const std::filesystem::path& path);
  void LoadProto(const std::filesystem::path& path);
  void LoadByProtoCopy(const std::filesystem::path& path);
  // The copy, else the recovery file; whether one was loaded.
  bool LoadBackups();
  // The version a complete document in `path` says it is; nothing when there is none.
  static std::optional<int> OwnVersion(const std::filesystem::path& path);
  // Renames `path` to "path.WHY-yyyymmdd-hhmmss"; the new name, or nothing when it failed.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                                        std::string_view why);
  // A version-6 archive: kept byte for byte as the legacy file, then upgraded and saved in
  // the current format; when it cannot be read the copy file, of the same age, is tried.
  LoadResult LoadLegacy();
  bool LoadBinFun(const std::filesystem::path& path, std::string_view bytes, std::string& error);
  void LoadByBinCopy(const std::filesystem::path& path);
  // An upgrade whose archive was saved while the version record was not is found in the
  // current format; it is taken as it is, so neither it nor the kept old file is overwritten.
  bool HoldIfCurrent(const std::filesystem::path& path, const std::string& bytes);
  void InitGameData();
  LoadResult Reject(std::string error);

  std::filesystem::path data_dir_;
  host::Prefs& prefs_;
  std::function<std::string()> object_id_;
  ArchivePaths paths_;
  // Lets go of the held document without freeing it: the player models and item views stay
  // bound to it until they are initialised with its successor, which may never come (a load
  // that fails). A document is a few kilobytes, replaced only from the title.
  void Retire();

  std::function<void(bool)> on_save_state_;
  bool save_failing_ = false;
  std::unique_ptr<GArch::ArchivesData> doc_;
  std::vector<std::unique_ptr<GArch::ArchivesData>> retired_;
};

}  // namespace kestrune::archive
