/*
 * Steps an image through the cells of its sprite sheet by narrowing the sprite's texture
 * rectangle. Reset keeps the whole sheet and rewinds the counters; Update turns elapsed time into
 * a cell index, and ShowCell cuts that cell out of the kept sheet.
 */
#include "core/utils/ui_texture_animation.h"

#include <cmath>

#include "platform/scene/template.h"
#include "platform/widgets/graphic.h"

namespace kestrune {

void UITextureAnimation::Reset() {
  auto* image = node().Get<widgets::Image>();
  // The sheet is taken only once: after the first ShowCell the image holds a single cell, and a
  // later Reset would cut that cell up again.
  if (image && image->has_sprite() && !has_sheet_) {
    sheet_ = image->sprite();
    has_sheet_ = true;
  }
  timer = 0;
  currentLoopTime = 0;
  // With -1 the next Update sees index 0 as new and shows it, without counting a pass.
  lastIndex_ = -1;
  ShowCell(0, uvAnimationTileY - 1);  // the sheet's origin is its bottom left
}

void UITextureAnimation::Update(float dt) {
  const int x = uvAnimationTileX, y = uvAnimationTileY;
  if (x <= 0 || y <= 0) return;
  timer += dt;
  // With 24 columns, 1 row and 10 frames per second, a timer of 2.55 gives frame 25, which wraps
  // to cell 1.
  const int index = static_cast<int>(std::floor(timer * framesPerSecond)) % (x * y);
  if (index == lastIndex_) return;
  if (loopTime > 0) {
    // An index lower than the last one means the sheet has wrapped, which completes a pass.
    if (index < lastIndex_) ++currentLoopTime;
    if (currentLoopTime >= loopTime) node().SetActive(false);
  }
  lastIndex_ = index;
  ShowCell(index % x, index / x);
}

void UITextureAnimation::ShowCell(int column, int row) {
  auto* image = node().Get<widgets::Image>();
  if (!image || !has_sheet_ || uvAnimationTileX <= 0 || uvAnimationTileY <= 0) return;
  const glm::vec4 uv = sheet_.uv;  // left, bottom, right, top
  const float w = (uv.z - uv.x) / static_cast<float>(uvAnimationTileX);
  // Measured from the top edge towards the bottom, so the sign follows the sheet's own v
  // direction. With top 0, bottom 1 and 4 rows, row 1 spans 0.25 to 0.5.
  const float h = (uv.y - uv.w) / static_cast<float>(uvAnimationTileY);
  widgets::Sprite frame = sheet_;
  frame.uv = {uv.x + w * static_cast<float>(column), uv.w + h * static_cast<float>(row + 1),
              uv.x + w * static_cast<float>(column + 1), uv.w + h * static_cast<float>(row)};
  frame.size = {sheet_.size.x / static_cast<float>(uvAnimationTileX),
                sheet_.size.y / static_cast<float>(uvAnimationTileY)};
  image->SetSprite(frame, image->sprite_name());
}

void UITextureAnimation::Register() {
  scene::RegisterComponent("texture-animation", [](scene::Node& n, const scene::Attributes& a) {
    auto& anim = n.GetOrAdd<UITextureAnimation>();
    anim.uvAnimationTileX = a.Int("columns", anim.uvAnimationTileX);
    anim.uvAnimationTileY = a.Int("rows", anim.uvAnimationTileY);
    anim.framesPerSecond = a.Float("fps", anim.framesPerSecond);
    anim.loopTime = a.Int("loops", anim.loopTime);
  });
}

}  // namespace kestrune
