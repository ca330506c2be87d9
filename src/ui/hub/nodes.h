#pragma once
// Short lookups the hub windows use on their layouts: a component on a node found deep below
// a root (the root itself when it carries the name), showing and hiding by name, and texts.
// A name that is not there gives null and logs an error naming it, so a layout that lacks a
// node shows up at once without stopping the window.
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/node.h"

namespace kestrune::hub {

scene::Node* FindNode(scene::Node* root, std::string_view name);

template <class C>
C* Find(scene::Node* root, std::string_view name) {
  scene::Node* n = FindNode(root, name);
  return n ? n->Get<C>() : nullptr;
}

void SetActive(scene::Node* node, bool on);
// A copy of a template under `parent`: the preloaded one, else loaded now. Null, with an
// error naming it, when there is no such template.
scene::Node* Instantiate(std::string_view path, scene::Node* parent);
void SetText(scene::Node* root, std::string_view name, std::string_view text);
void SetText(scene::Node* node, std::string_view text);

}  // namespace kestrune::hub
