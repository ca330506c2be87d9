#include "archive/document.h"

namespace kestrune::archive {
namespace {
// Stored values are byte + kStoreOffset; reading adds kReadOffset and keeps the low byte.
// The two add up to 1024, a multiple of 256, so reading returns the stored bytes.
constexpr std::int64_t kStoreOffset = 733;
constexpr std::int64_t kReadOffset = 291;
static_assert((kStoreOffset + kReadOffset) % 256 == 0);
}  // namespace

bool IsComplete(const GArch::ArchivesData& doc) {
  return doc.has_mversion() && doc.has_mplayer() && doc.has_mguide() && doc.has_mrole() && doc.has_mbag() &&
         doc.has_mstation() && doc.has_mskill() && doc.has_mhangup() && doc.has_msetting() &&
         doc.has_mdynamicbuff() && doc.has_mclub() && doc.has_mtask() && doc.has_machievement() &&
         doc.has_mminefield();
}

void SetUserID(GArch::ArchPlayer& player, std::string_view id) {
  player.clear_userid();
  for (const char c : id) player.add_userid(static_cast<unsigned char>(c) + kStoreOffset);
}

std::string GetUserID(const GArch::ArchPlayer& player) {
  std::string id;
  id.reserve(static_cast<std::size_t>(player.userid_size()));
  for (const std::int64_t v : player.userid()) {
    id.push_back(static_cast<char>(static_cast<std::uint64_t>(v + kReadOffset) & 0xFF));
  }
  return id;
}

}  // namespace kestrune::archive
