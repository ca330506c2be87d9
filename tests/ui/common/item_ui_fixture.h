#pragma once
// A headless interface with the game's real tables, layouts and item sprites, and a new game's
// bag: item widget tests build their cells from the templates the game ships.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../../core/ui/ui_fixture.h"
#include "archive/new_game.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "model/hub/game_model.h"
#include "platform/host/paths.h"
#include "platform/widgets/sprite.h"
#include "quiet_hooks.h"
#include "ui/common/item_info_dlg.h"
#include "ui/common/item_parts.h"

namespace kestrune::testing_support {

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct ItemUiWorld : UiWorld {
  std::filesystem::path data = host::FindPackedData();
  cfg::ConfigManager config{data, cfg::TableSource::Bundles};
  GArch::ArchivesData doc = archive::NewGame("itemui");
  QuietHooks hooks;
  std::unique_ptr<GameModel> models;

  ItemUiWorld() {
    config.LoadAllTables();
    models = std::make_unique<GameModel>(config.Tables(), hooks, 1);
    // A new game starts with a few turrets and ships; the tests fill the bag themselves.
    doc.mutable_mbag()->mutable_dicturret()->clear();
    doc.mutable_mbag()->mutable_dicspaceship()->clear();
    models->Init(doc);
    GameAppParts parts;
    parts.config = &config;
    parts.models = models.get();
    parts.resource = &store;
    GameApp::Install(parts);
    std::filesystem::copy(data / "layouts", root / "layouts", std::filesystem::copy_options::recursive);
    Layout("UI/WinPrefab/UI_ItemInfoDlg/ItemInfoDlg", "item_info_dlg");
    Layout("UI/CommonPrefab/RewardItemPrefab", "reward_item");
    Layout("UI/CommonPrefab/ItemPrefab2", "bag_item");
    for (const char* atlas : {"items", "kit"}) {
      auto index = nlohmann::json::parse(ReadAll(data / "atlases" / (std::string(atlas) + ".json")));
      for (auto& [name, _] : index["sprites"].items())
        widgets::Sprites().Add(std::string(atlas) + "/" + name, {});
    }
  }
  ~ItemUiWorld() override {
    UIExtension::CloseAll();
    Frame();
    GameApp::Clear();
  }
  // The window or cell template at its asset path, from the shipped layout.
  void Layout(const std::string& asset, const std::string& layout) {
    Write(asset + ".xml", ReadAll(data / "layouts" / "common" / (layout + ".xml")));
  }
  std::shared_ptr<scene::Node> Instance(std::string_view asset) {
    auto node = store.Get<scene::Template>(asset)->Instantiate();
    ui->AddChild(node);
    return node;
  }
  BagModel& bag() { return models->bag; }
};

}  // namespace kestrune::testing_support
