#pragma once
// The saved-game document and the facts about it that every part of the archive shares.
#include <string>
#include <string_view>

#include "archive/schema.h"

namespace kestrune::archive {

// The format version that new and upgraded documents carry.
inline constexpr int kArchivesVersion = 9;

// Every document the game holds has all fourteen sections; the player models bind to them
// without checking, so an incomplete one must never be held or saved.
bool IsComplete(const GArch::ArchivesData& doc);

// Text fields must hold valid UTF-8, or the whole document fails to parse when it is read
// back. Replaces each byte that does not belong to a valid sequence by U+FFFD and says
// whether anything changed.
bool MakeValidUtf8(std::string& text);

// The owner's id is kept scrambled: one value per byte of its UTF-8 text.
void SetUserID(GArch::ArchPlayer& player, std::string_view id);
std::string GetUserID(const GArch::ArchPlayer& player);

}  // namespace kestrune::archive
