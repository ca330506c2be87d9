#pragma once
// Plays a sprite sheet on an interface image: the frames, numbered row by row from the top
// left, follow one another at framesPerSecond of game time. After loopTime passes (0 or less:
// forever) the node hides itself; showing it again starts over. Layouts name it
// <texture-animation>.
#include "platform/scene/node.h"
#include "platform/widgets/sprite.h"

namespace kestrune {

class UITextureAnimation : public scene::Component {
 public:
  int uvAnimationTileX = 24;  // frames per row
  int uvAnimationTileY = 1;   // rows
  float framesPerSecond = 10;
  int loopTime = 1;
  int currentLoopTime = 0;
  float timer = 0;

  // Back to the start of the sheet.
  void Reset();
  int lastIndex() const { return lastIndex_; }

  // Registers the layout element.
  static void Register();

 protected:
  void OnEnable() override { Reset(); }
  void Update(float dt) override;

 private:
  // Shows the cell `column` from the left and `row` from the top.
  void ShowCell(int column, int row);
  int lastIndex_ = -1;
  widgets::Sprite sheet_;
  bool has_sheet_ = false;
};

}  // namespace kestrune
