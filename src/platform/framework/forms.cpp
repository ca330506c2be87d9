/*
 * Opens windows by serial number, stacks them in groups and tells each one when it is covered,
 * paused or revealed. A window waits in loading_ until Finish binds its logic, then lives in open_
 * and in its group's list, whose last element is the topmost. Opening, closing and refocusing
 * change that list and then call Refresh, which compares the stored flags with the new order and
 * calls only the callbacks that differ. Those callbacks may open or close windows, so the code
 * works on copies and checks again that a window is still open.
 */
#include "platform/framework/forms.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/host/log.h"

namespace kestrune::framework {

// --- form logic ---

void FormLogic::OnInit(const std::any&) {
  if (auto* n = node()) original_layer_ = n->layer;
}

void FormLogic::OnOpen(const std::any&) {
  available_ = true;
  visible_ = true;
  InternalSetVisible(true);
}

void FormLogic::OnClose(bool, const std::any&) {
  if (auto* n = node()) n->SetLayerDeep(original_layer_);
  visible_ = false;
  InternalSetVisible(false);
  available_ = false;
}

void FormLogic::OnPause() {
  // Does nothing on a closed or already hidden window, and OnResume likewise on a visible one, so
  // repeated calls don't toggle the node again.
  if (!available_ || !visible_) return;
  visible_ = false;
  InternalSetVisible(false);
}

void FormLogic::OnResume() {
  if (!available_ || visible_) return;
  visible_ = true;
  InternalSetVisible(true);
}

void FormLogic::InternalSetVisible(bool visible) {
  if (auto* n = node()) n->SetActive(visible);
}

// --- groups ---

void UiGroup::SetDepth(int depth) {
  depth_ = depth;
  // No position is negative, so -1 makes Refresh call OnDepthChanged on each window even where its
  // place in the group is unchanged.
  for (auto& f : forms_) f->depth_in_group_ = -1;
  Refresh();
}

void UiGroup::Refresh() {
  // Walks a copy from top to bottom, since callbacks may change the list. With A, B, C from bottom
  // to top and B opened with pause_covered, C stays revealed, B is covered but runs on, and A is
  // covered and paused.
  auto forms = forms_;
  bool pause = false, cover = false;
  int depth = static_cast<int>(forms.size());
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    auto& f = *it;
    if (std::find(forms_.begin(), forms_.end(), f) == forms_.end()) continue;  // closed meanwhile
    --depth;
    if (f->depth_in_group_ != depth) {
      f->depth_in_group_ = depth;
      f->OnDepthChanged(depth_, depth);
    }
    if (pause) {
      if (!f->covered_) {
        f->covered_ = true;
        f->OnCover();
      }
      if (!f->paused_) {
        f->paused_ = true;
        f->OnPause();
      }
      continue;
    }
    if (f->paused_) {
      f->paused_ = false;
      f->OnResume();
    }
    // Set after the window's own pause state is settled, so it pauses those below and not itself.
    if (f->pause_covered_) pause = true;
    if (cover) {
      if (!f->covered_) {
        f->covered_ = true;
        f->OnCover();
      }
    } else {
      if (f->covered_) {
        f->covered_ = false;
        f->OnReveal();
      }
      cover = true;
    }
  }
}

// --- window component ---

Forms::Forms(scene::Node& root, FormHelper& helper)
    : root_(&root),
      helper_(helper),
      pool_(*root.NewChild("Pool"), [this](const std::string& asset, std::shared_ptr<scene::Node> node) {
        helper_.Release(asset, std::move(node));
      }) {
  // One pool serves the windows of all groups, and its node is switched off here.
  root.Find("Pool")->SetActive(false);
}

Forms::~Forms() {
  loads_.CancelAll();
  loading_.clear();
  // Emptied before the callbacks, so a Close made from OnClose finds nothing and returns false.
  auto open = std::move(open_);
  open_.clear();
  for (auto& [serial, logic] : open) logic->OnClose(true, {});
  pool_.ReleaseAll();
}

bool Forms::AddGroup(const std::string& name, int depth) {
  if (GetGroup(name) || !root_) return false;
  auto g = std::make_unique<UiGroup>();
  g->name_ = name;
  g->depth_ = depth;
  g->node_ = root_->NewChild(name);
  groups_.push_back(std::move(g));
  return true;
}

UiGroup* Forms::GetGroup(const std::string& name) const {
  for (auto& g : groups_)
    if (g->name_ == name) return g.get();
  return nullptr;
}

int Forms::Open(const std::string& asset, const std::string& group, int priority, bool pause_covered,
                std::any user_data) {
  UiGroup* g = GetGroup(group);
  // An unknown group throws before a serial is used or a load begun, so there is no failure signal
  // for it.
  if (!g) throw std::invalid_argument(fmt::format("no window group named '{}'", group));
  int serial = ++serial_;
  auto& l = loading_[serial];
  l.asset = asset;
  l.group = g;
  l.pause_covered = pause_covered;
  l.user_data = std::move(user_data);
  loads_.Start(
      static_cast<uint64_t>(serial), asset, pool_,
      [this](const scene::Template& t) { return helper_.Instantiate(t); },
      [this, serial](std::shared_ptr<scene::Node> node) { Finish(serial, std::move(node)); },
      [this, serial](const std::string& error) { Fail(serial, error); });
  return serial;
}

async::Completion<std::shared_ptr<FormLogic>> Forms::OpenAsync(const std::string& asset,
                                                               const std::string& group, int priority,
                                                               bool pause_covered, std::any user_data) {
  int serial = Open(asset, group, priority, pause_covered, std::move(user_data));
  // Relies on the load not ending inside Open: Finish and Fail erase the entry, and at() would
  // then throw. Only windows opened this way have a completion, hence the tests of done elsewhere.
  auto& l = loading_.at(serial);
  l.done.emplace();
  return *l.done;
}

void Forms::Fail(int serial, const std::string& error) {
  auto it = loading_.find(serial);
  if (it == loading_.end()) return;
  // Moved out first, so a handler that opens or closes windows can't disturb the data still needed
  // for the completion.
  Loading l = std::move(it->second);
  loading_.erase(it);
  on_open_failure.Emit(serial, l.asset, error, l.user_data);
  if (l.done) l.done->Fail(error);
}

void Forms::Finish(int serial, std::shared_ptr<scene::Node> node) {
  auto it = loading_.find(serial);
  if (it == loading_.end()) return;
  if (!it->second.group->node_)
    return Fail(serial, fmt::format("window group '{}' is gone", it->second.group->name_));
  auto logic = helper_.CreateForm(serial, *node, *it->second.group, it->second.user_data);
  if (!logic) {
    helper_.Release(it->second.asset, node);
    std::string error = fmt::format("window '{}' could not be made a form", it->second.asset);
    log::Error("{}", error);
    return Fail(serial, error);
  }
  Loading l = std::move(it->second);
  loading_.erase(it);
  if (node->parent() != &l.group->node()) node->SetParent(&l.group->node());
  logic->serial_id_ = serial;
  logic->asset_ = l.asset;
  logic->group_ = l.group;
  logic->node_ = node.get();
  logic->pause_covered_ = l.pause_covered;
  // Open from here on, so the window can close itself in OnInit. It joins the group's list only
  // afterwards, and such a Close therefore finds it unstacked and skips the Refresh.
  open_[serial] = logic;
  logic->OnInit(l.user_data);
  if (!open_.count(serial)) return;  // closed itself
  l.group->forms_.push_back(logic);
  logic->OnOpen(l.user_data);
  if (!open_.count(serial)) return;
  // The new window is last in the list and so on top; this gives it its depth and covers or pauses
  // those beneath. It comes after OnOpen, and before anyone is told of the success.
  l.group->Refresh();
  on_open_success.Emit(serial, logic.get());
  if (l.done) l.done->Set(logic);
}

bool Forms::Close(int serial, std::any user_data) {
  // A window still loading is dropped without OnClose or a failure signal, and counts as closed.
  if (loading_.erase(serial)) {
    loads_.Cancel(static_cast<uint64_t>(serial));
    return true;
  }
  auto it = open_.find(serial);
  if (it == open_.end()) return false;
  auto logic = it->second;
  // Out of open_ before OnClose, so closing the same serial again from there returns false. The
  // local pointer keeps the logic alive to the end.
  open_.erase(it);
  auto& forms = logic->group_->forms_;
  bool stacked = std::find(forms.begin(), forms.end(), logic) != forms.end();
  std::erase(forms, logic);
  logic->OnClose(false, user_data);
  // The windows beneath are revealed or resumed before this one is recycled and its instance goes
  // to the pool.
  if (stacked) logic->group_->Refresh();
  logic->OnRecycle();
  if (scene::Node* n = logic->node(); n && !n->destroyed()) pool_.Put(logic->asset_, n->shared_from_this());
  return true;
}

void Forms::CloseAll() {
  loads_.CancelAll();
  loading_.clear();
  std::vector<int> serials;
  for (auto& [serial, logic] : open_) serials.push_back(serial);
  // Closing one window may close others through its callbacks; for their serials Close just
  // returns false.
  for (int s : serials) Close(s);
}

FormLogic* Forms::Get(int serial) const {
  auto it = open_.find(serial);
  return it == open_.end() ? nullptr : it->second.get();
}

void Forms::Refocus(int serial, std::any user_data) {
  auto it = open_.find(serial);
  if (it == open_.end()) return;
  auto logic = it->second;
  auto& forms = logic->group_->forms_;
  std::erase(forms, logic);
  forms.push_back(logic);
  // Refresh first, so by the time OnRefocus runs the window has been resumed and revealed as the
  // topmost.
  logic->group_->Refresh();
  logic->OnRefocus(user_data);
}

void Forms::Update(float elapsed, float real_elapsed) {
  std::vector<std::shared_ptr<FormLogic>> open;
  for (auto& [serial, logic] : open_) open.push_back(logic);
  for (auto& logic : open)
    if (open_.count(logic->serial_id_) && !logic->paused_) logic->OnUpdate(elapsed, real_elapsed);
  pool_.Update(real_elapsed);
}

}  // namespace kestrune::framework
