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

namespace {
// Length of the valid UTF-8 sequence at the start of `s`, or 0 when there is none.
std::size_t SequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < n || byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return n;
}
}  // namespace

bool MakeValidUtf8(std::string& text) {
  std::string out;
  bool changed = false;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t n = SequenceLength(rest);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      rest.remove_prefix(1);
      changed = true;
    } else {
      out.append(rest.substr(0, n));
      rest.remove_prefix(n);
    }
  }
  if (changed) text = std::move(out);
  return changed;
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
