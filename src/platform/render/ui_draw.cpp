/*
 * Builds a frame's triangle list quad by quad and compares two such lists. Both comparisons pair
 * vertices by their place in the list, so they first require equal commands, equal indices and the
 * same number of vertices.
 */
#include "platform/render/ui_draw.h"

#include <algorithm>
#include <cmath>

namespace kestrune::render {

bool SamePicture(const UiDrawList& a, const UiDrawList& b, float tolerance) {
  if (a.commands != b.commands || a.indices != b.indices || a.vertices.size() != b.vertices.size())
    return false;
  return std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(),
                    [tolerance](const UiVertex& u, const UiVertex& v) {
                      return u.uv == v.uv && u.rgba == v.rgba &&
                             std::abs(u.position.x - v.position.x) <= tolerance &&
                             std::abs(u.position.y - v.position.y) <= tolerance;
                    });
}

std::optional<glm::vec4> ChangedArea(const UiDrawList& a, const UiDrawList& b) {
  if (a.commands != b.commands || a.indices != b.indices || a.vertices.size() != b.vertices.size())
    return std::nullopt;
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (size_t t = 0; t + 2 < b.indices.size(); t += 3) {
    const uint32_t* corner = &b.indices[t];
    if (a.vertices[corner[0]] == b.vertices[corner[0]] && a.vertices[corner[1]] == b.vertices[corner[1]] &&
        a.vertices[corner[2]] == b.vertices[corner[2]])
      continue;
    // Both places go into the bounds, so the area left behind is covered too: a quad moved from x
    // 10..20 to 12..22 gives x 10 and width 12.
    for (int i = 0; i < 3; ++i)
      for (const UiDrawList* list : {&a, &b}) {
        lo = glm::min(lo, list->vertices[corner[i]].position);
        hi = glm::max(hi, list->vertices[corner[i]].position);
      }
  }
  // No triangle changed, so lo and hi still have their infinite starting values.
  if (lo.x > hi.x) return glm::vec4(0);
  return glm::vec4(lo, hi - lo);
}

void UiDrawList::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], uint32_t rgba, TextureId texture,
                         UiShade shade, bool clipped, const glm::vec4& clip) {
  auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], rgba});
  // A command covers one unbroken run of indices, so joining also needs the last run to end where
  // the new indices begin. The clip rectangle matters only when clipping is on.
  bool join = !commands.empty() && commands.back().texture == texture && commands.back().shade == shade &&
              commands.back().clipped == clipped && (!clipped || commands.back().clip == clip) &&
              commands.back().first_index + commands.back().index_count == indices.size();
  if (!join) commands.push_back({texture, shade, static_cast<uint32_t>(indices.size()), 0, clipped, clip});
  // Indices count from the start of the whole list: a second quad has base 4 and adds 4 5 6 and 4
  // 6 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  commands.back().index_count += 6;
}

}  // namespace kestrune::render
