#pragma once
// A list or grid of many items in a scroll view that keeps cells only for the items in view:
// as the view scrolls, cells that leave it are hidden and reused for the items coming in, so a
// bag of thousands of items costs a screenful of cells. A list is a grid of one column (or one
// row, scrolling sideways). Cells are made by `make` and filled by `bind` with their item.
// With a well sprite, a vertical grid lays empty wells after its items, to the end of their
// row and down to the last whole row the view holds, so a short or empty bag reads as a bag.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/signal.h"
#include "platform/scene/node.h"
#include "platform/widgets/geometry.h"

namespace kestrune::widgets {

class ScrollView;

class RecyclingGrid : public scene::Component {
 public:
  using Make = std::function<std::shared_ptr<scene::Node>()>;
  using Bind = std::function<void(scene::Node& cell, int index)>;

  glm::vec2 cell_size{100};
  glm::vec2 spacing{0};
  glm::vec4 padding{0};  // left, right, top, bottom
  int columns = 1;       // across the scrolling direction; 0: as many as fit
  std::string well_sprite;

  void SetCells(Make make, Bind bind);
  // Sets the number of items and binds the cells in view again. Unless keep_offset, the view
  // goes back to the start.
  void SetCount(int count, bool keep_offset = false);
  int count() const { return count_; }
  // Binds the cells in view again (the items changed).
  void RefreshShown();
  void Refresh(int index);
  // The cell showing an item, or null when the item is out of view.
  scene::Node* ShownCell(int index) const;
  int ShownCount() const;
  // Scrolls so that the item's row is at the start of the view, as far as the content allows.
  void ScrollTo(int index);
  // No more cells are made or bound (the owner goes away).
  void Detach();

  int Across() const;
  // Recomputes which items are in view; runs on every scroll.
  void Place();

 protected:
  void OnEnable() override;
  void OnDestroy() override { Detach(); }

 private:
  struct Cell {
    scene::NodeRef node;
    int index = -1;
  };
  ScrollView* View() const;
  bool Horizontal() const;
  void SizeContent();
  void Position(scene::Node& cell, int index) const;
  void PlaceWells(float view_len);

  Make make_;
  Bind bind_;
  int count_ = 0;
  std::vector<Cell> cells_;  // index -1: free for reuse
  std::vector<scene::NodeRef> wells_;
  Connection scroll_;
  bool placing_ = false;
};

}  // namespace kestrune::widgets
