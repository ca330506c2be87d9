#include "archive/archives_mgr.h"

#include <charconv>
#include <ctime>

#include "archive/atomic_file.h"
#include "archive/document.h"
#include "archive/legacy/legacy_upgrade.h"
#include "archive/legacy/type_names.h"
#include "archive/new_game.h"
#include "archive/save_batch.h"
#include "archive/upgrade.h"
#include "platform/host/log.h"

namespace kestrune::archive {
namespace fs = std::filesystem;

namespace {
// A saved game is a few kilobytes; anything this large is not one.
constexpr std::size_t kMaxArchiveBytes = 64u << 20;

// The document in `file`, or null with the reason in `error`.
std::unique_ptr<GArch::ArchivesData> Parse(const fs::path& path, FileRead file, std::string& error) {
  if (file.status != ReadStatus::Ok) {
    error = file.error;
    return nullptr;
  }
  log::Debug("Bytes Read: {}", file.bytes.size());
  auto doc = std::make_unique<GArch::ArchivesData>();
  if (!doc->ParseFromString(file.bytes)) {
    error = fmt::format("{} is not a valid archive", path.string());
    return nullptr;
  }
  // A document without all its sections is as good as unreadable: the models cannot bind
  // to it, and saving it would overwrite whatever progress is left.
  if (!IsComplete(*doc)) {
    error = fmt::format("{} lacks some of the archive's sections", path.string());
    return nullptr;
  }
  return doc;
}

}  // namespace

ArchivesMgr::ArchivesMgr(fs::path data_dir, host::Prefs& prefs, std::function<std::string()> object_id)
    : data_dir_(std::move(data_dir)), prefs_(prefs), object_id_(std::move(object_id)) {}

void ArchivesMgr::SetDataPath() { paths_ = MakeArchivePaths(data_dir_, object_id_()); }

void ArchivesMgr::SaveGameData() {
  if (!doc_ || SaveBatch::Defer(this, [this] { SaveGameData(); })) return;
  SetDataPath();
  // The version is recorded only after the archive is safely written, so a file still in
  // an older format is never labelled with the current version.
  const bool saved = SaveByProto(paths_.current);
  if (saved) SaveArchivesVersion();
  if (saved == save_failing_) {
    save_failing_ = !saved;
    if (on_save_state_) on_save_state_(saved);
  }
}

LoadResult ArchivesMgr::LoadGameData() {
  Retire();
  SetDataPath();
  std::optional<int> version = GetArchivesVersion();
  // The record is one small preference beside the archive. When it reads older than the
  // archive says it is, or not at all, the archive decides: starting over for an old version
  // would wipe the progress it holds.
  if (!version || *version < kArchivesVersion) {
    const std::optional<int> own = OwnVersion(paths_.current);
    if (own && (!version || *own > *version)) {
      log::Warn("{} is already in the current format, version {}; its version record says \"{}\"",
                paths_.current.string(), *own, prefs_.GetOr(paths_.version_key, ""));
      version = own;
    }
  }
  if (!version) {
    return Reject(fmt::format("The archive version \"{}\" under {} is not a number",
                              prefs_.GetOr(paths_.version_key, ""), paths_.version_key));
  }
  if (*version <= 5) {
    log::Info("loadgamedeta={}", *version);
    InitGameData();
    doc_->mutable_mbag()->mutable_basicres()->set_mperfectkey(100);
    SaveGameData();
    return {};
  }
  if (*version == 6) return LoadLegacy();
  LoadProto(paths_.current);
  if (!doc_) return Reject(fmt::format("No readable archive in {}", paths_.folder.string()));
  UpgradeDocument(*version, *doc_);
  return {};
}

void ArchivesMgr::NewGameData() {
  SetDataPath();
  // The new game's saves, copy and recovery file take the old names; what they replace stays
  // beside them under another name.
  for (const fs::path* path : {&paths_.current, &paths_.copy, &paths_.recover}) {
    if (OwnVersion(*path)) KeepAside(*path, "replaced");
  }
  InitGameData();
}

std::vector<fs::path> ArchivesMgr::SetAsideDamaged() {
  SetDataPath();
  std::vector<fs::path> kept;
  for (const fs::path* path : {&paths_.current, &paths_.copy, &paths_.recover}) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(*path, ec)) || OwnVersion(*path)) continue;
    if (std::optional<fs::path> to = KeepAside(*path, "damaged")) kept.push_back(*to);
  }
  return kept;
}

void ArchivesMgr::SaveGameDataCopy() {
  if (paths_.folder.empty()) SetDataPath();
  SaveByProto(paths_.copy);
}

void ArchivesMgr::SaveGameDataRecover() {
  SetDataPath();
  SaveByProto(paths_.recover);
}

bool ArchivesMgr::LoadGameRecover() {
  SetDataPath();
  Retire();
  LoadByProtoCopy(paths_.recover);
  return doc_ != nullptr;
}

void ArchivesMgr::ReleaseGameData() { Retire(); }

void ArchivesMgr::Retire() {
  if (doc_) retired_.push_back(std::move(doc_));
}

std::optional<int> ArchivesMgr::GetArchivesVersion() const {
  const std::optional<std::string> text = prefs_.Get(paths_.version_key);
  if (!text) return kArchivesVersion;
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc{} || ptr != end || text->empty()) return std::nullopt;
  return value;
}

void ArchivesMgr::SaveArchivesVersion() {
  if (!doc_) return;
  prefs_.Set(paths_.version_key, std::to_string(doc_->mversion().versionnum()));
  prefs_.Save();
}

void ArchivesMgr::OnApplicationPause() {
  log::Info("OnApplicationPause");
  SaveGameData();
}

void ArchivesMgr::OnApplicationQuit() {
  log::Info("OnApplicationQuit");
  SaveGameData();
}

bool ArchivesMgr::SaveByProto(const fs::path& path) {
  if (!doc_) return false;
  // Text that is not UTF-8 would make the saved file unreadable; mend it before writing.
  GArch::ArchPlayer& player = *doc_->mutable_mplayer();
  if (MakeValidUtf8(*player.mutable_name()) | MakeValidUtf8(*player.mutable_id())) {
    log::Warn("The player's name or id was not valid text and has been mended");
  }
  std::string bytes;
  if (!doc_->SerializeToString(&bytes)) {
    log::Error("Saving {} failed: the archive cannot be encoded", path.string());
    return false;
  }
  return WriteFileAtomically(path, bytes);
}

void ArchivesMgr::LoadProto(const fs::path& path) {
  FileRead file = ReadWholeFile(path, kMaxArchiveBytes);
  if (file.status == ReadStatus::Missing) {
    // A lost archive beside a readable backup is a player who lost a file, not a new one.
    if (LoadBackups()) return;
    log::Info("Create={}", path.string());
    InitGameData();
    return;
  }
  std::string error;
  doc_ = Parse(path, std::move(file), error);
  if (doc_) return;
  log::Warn("{}", error);
  // A save replaces a damaged file or a pipe by renaming over it, but never a folder: that
  // one is set aside, or no save would ever reach the archive's place again.
  std::error_code ec;
  if (LoadBackups() && fs::is_directory(fs::symlink_status(path, ec))) KeepAside(path, "damaged");
}

bool ArchivesMgr::LoadBackups() {
  // The copy is written every time the level page opens, the recovery file once a run: the
  // copy is the newer of the two.
  LoadByProtoCopy(paths_.copy);
  if (!doc_) LoadByProtoCopy(paths_.recover);
  return doc_ != nullptr;
}

void ArchivesMgr::LoadByProtoCopy(const fs::path& path) {
  log::Info("LoadByProtoCopy:{}", path.string());
  FileRead file = ReadWholeFile(path, kMaxArchiveBytes);
  if (file.status == ReadStatus::Missing) {
    log::Info("{}", file.error);
    return;
  }
  std::string error;
  std::unique_ptr<GArch::ArchivesData> doc = Parse(path, std::move(file), error);
  if (doc) {
    doc_ = std::move(doc);
  } else {
    log::Warn("{}", error);
  }
}

std::optional<int> ArchivesMgr::OwnVersion(const fs::path& path) {
  std::string error;
  std::unique_ptr<GArch::ArchivesData> doc = Parse(path, ReadWholeFile(path, kMaxArchiveBytes), error);
  if (!doc) return std::nullopt;
  return doc->mversion().versionnum();
}

std::optional<fs::path> ArchivesMgr::KeepAside(const fs::path& path, std::string_view why) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  std::error_code ec;
  for (int n = 0; n < 100; ++n) {
    fs::path to = path;
    to += fmt::format(".{}-{}{}", why, stamp, n ? fmt::format("-{}", n) : "");
    if (fs::exists(fs::symlink_status(to, ec))) continue;
    fs::rename(path, to, ec);
    if (ec) break;
    log::Warn("{} is kept as {}", path.string(), to.string());
    return to;
  }
  log::Warn("{} could not be set aside: {}", path.string(), ec ? ec.message() : "no free name");
  return std::nullopt;
}

LoadResult ArchivesMgr::LoadLegacy() {
  log::Info("LoadByBin:{}", paths_.current.string());
  FileRead file = ReadWholeFile(paths_.current, kMaxArchiveBytes);
  if (file.status == ReadStatus::Missing) {
    log::Info("Create={}", paths_.current.string());
    InitGameData();
    return {};
  }
  std::string error = file.error;
  if (file.status == ReadStatus::Ok) {
    if (HoldIfCurrent(paths_.current, file.bytes)) return {};
    // The untouched old file is kept before anything is read or saved: the upgrade, or the
    // fall-back to the copy file, writes the current archive over it.
    if (!WriteFileAtomically(paths_.legacy, file.bytes)) {
      return Reject(fmt::format("{} could not be kept as {}, so it is not upgraded", paths_.current.string(),
                                paths_.legacy.string()));
    }
    if (LoadBinFun(paths_.current, file.bytes, error)) return {};
  }
  log::Warn("{}", error);
  LoadByBinCopy(paths_.copy);
  if (!doc_) return Reject(fmt::format("No readable version-6 archive in {}", paths_.folder.string()));
  return {};
}

bool ArchivesMgr::LoadBinFun(const fs::path& path, std::string_view bytes, std::string& error) {
  log::Info("LoadByBin1111:{}", path.string());
  log::Info("GetBinData={}", legacy::kLegacyVersion);
  GArch::ArchivesData fresh = NewGame(object_id_());
  log::Info("InitGameData");
  legacy::LegacyUpgrade upgraded = legacy::UpgradeLegacyArchive(bytes, std::move(fresh));
  if (!upgraded.doc) {
    error = fmt::format("{} cannot be upgraded: {}", path.string(), upgraded.error);
    return false;
  }
  doc_ = std::move(upgraded.doc);
  SaveGameData();
  return true;
}

bool ArchivesMgr::HoldIfCurrent(const fs::path& path, const std::string& bytes) {
  // A legacy stream never parses as a document: its first byte is not a valid field tag.
  auto doc = std::make_unique<GArch::ArchivesData>();
  if (!doc->ParseFromString(bytes) || !IsComplete(*doc)) return false;
  log::Warn("{} is already in the current format; its version record was not updated", path.string());
  doc_ = std::move(doc);
  return true;
}

void ArchivesMgr::LoadByBinCopy(const fs::path& path) {
  log::Info("LoadByBinCopy:{}", path.string());
  FileRead file = ReadWholeFile(path, kMaxArchiveBytes);
  std::string error = file.error;
  if (file.status == ReadStatus::Missing) return;
  if (file.status == ReadStatus::Ok &&
      (HoldIfCurrent(path, file.bytes) || LoadBinFun(path, file.bytes, error))) {
    return;
  }
  log::Warn("{}", error);
}

void ArchivesMgr::InitGameData() {
  Retire();
  doc_ = std::make_unique<GArch::ArchivesData>(NewGame(object_id_()));
  log::Info("InitGameData");
  SaveGameData();
}

LoadResult ArchivesMgr::Reject(std::string error) {
  Retire();
  return {false, std::move(error)};
}

}  // namespace kestrune::archive
