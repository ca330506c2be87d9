/*
 * Builds a whole game around the hub windows and offers helpers that act as the player. The
 * constructor loads tables and layouts, installs the services in GameApp, registers the windows
 * and waits for the message box. Step is the heartbeat: it moves the clocks, runs a frame and the
 * timers, then collects new tips. The lookup helpers all go through Node, which finds a part by
 * window and node name. NewGame is a separate step for tests that need a player's data.
 */
#include "hub_fixture.h"

#include <filesystem>
#include <fstream>

#include "core/app/game_app.h"
#include "core/timer/timer_time_utility.h"
#include "core/ui/message_box.h"
#include "core/ui/message_win.h"
#include "platform/host/paths.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/hub_windows.h"
#include "ui/hub/network_time.h"
#include "ui/hub/tutorial/tutorial_register.h"

namespace kestrune::testing_support {
namespace fs = std::filesystem;

namespace {

// Resolved from this source file's own folder, three levels up, so it does not depend on the
// working directory.
const fs::path kContent = fs::path(__FILE__).parent_path() / "../../../content";

}  // namespace

// The services are created before GameApp::Install because the parts carry plain pointers to them;
// the fixture keeps ownership. Windows are registered and the message box started only after that.
HubWorld::HubWorld(const TableFiles& tables, bool tutorial) {
  fs::path data = host::FindPackedData();
  if (tables.empty()) {
    config = std::make_unique<cfg::ConfigManager>(data, cfg::TableSource::Bundles);
  } else {
    // To replace single tables, the full loose set is copied first and the given ones are written
    // over it, so each table not named keeps its packed content.
    const fs::path loose = root / "tables" / cfg::kLooseTableDir;
    fs::create_directories(loose);
    fs::copy(data / cfg::kLooseTableDir, loose,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& [name, bytes] : tables)
      std::ofstream(loose / (name + cfg::kLooseExt), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    config = std::make_unique<cfg::ConfigManager>(root / "tables", cfg::TableSource::LooseFiles);
  }
  config->LoadAllTables();
  // The id is read through the lambda at each call, so a login after construction is taken into
  // account.
  archives = std::make_unique<archive::ArchivesMgr>(root / "saves", prefs, [this] { return sdk.ObjectId; });
  models = std::make_unique<GameModel>(config->Tables(), hooks, 7);
  SoundExtension::AddGroups(sounds);
  TimerTimeUtility::Settings().offline = true;

  // The game's layouts under the paths the windows ask for, and a blank sprite under every
  // name the layouts use.
  fs::copy(data / "layouts", root / "layouts",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Sprites are named by folder and file stem, so a file hud/coin.svg would register as hud/coin.
  for (auto& atlas : fs::directory_iterator(kContent / "sprites"))
    for (auto& svg : fs::directory_iterator(atlas.path()))
      widgets::Sprites().Add(atlas.path().filename().string() + "/" + svg.path().stem().string(), {});
  store.LoadAliases(data / "assets.index");

  GameAppParts parts;
  parts.resource = &store;
  parts.sound = &sounds;
  parts.ui = &forms;
  parts.timer = &timer;
  parts.config = config.get();
  parts.preload = &preload;
  parts.sdk = &sdk;
  parts.archives = archives.get();
  parts.models = models.get();
  if (tutorial) {
    guide = std::make_unique<GuideManager>();
    parts.guide = guide.get();
  }
  GameApp::Install(parts);
  hub::RegisterHubWindows();
  if (tutorial) RegisterTutorial();

  MessageBox::Instance().Init();
  // The message box becomes ready over some frames. The wait ends as soon as it is, and after five
  // steps at the latest, so a failure shows up in the check below instead of hanging.
  for (int i = 0; i < 5 && !MessageBox::Instance().Ready(); ++i) Step();
  EXPECT_TRUE(MessageBox::Instance().Ready());
}

// Windows close and get one frame to finish while the services are still installed; GameApp is
// cleared last.
HubWorld::~HubWorld() {
  hub::CancelNetworkTime();
  UIExtension::CloseAll();
  Frame();
  MessageBox::Instance().Reset();
  GameApp::Clear();
}

// The clocks move before the frame, so code run by the frame or the timers already sees the new
// time.
void HubWorld::Step(float dt) {
  now_ms += static_cast<int64_t>(dt * 1000);
  hooks.realTime += dt;
  Frame(dt);
  timer.Update();
  if (auto* win = UIExtension::GetUI<MessageWin>(); win && win->RootTips())
    for (auto& tip : win->RootTips()->children())
      if (auto* text = tip->FindDeep("Text"); text && tip->name() != "seen") {
        tips.push_back(text->Get<widgets::Label>()->text());
        // A tip stays on screen for several steps; renaming it keeps its text from being collected
        // twice.
        tip->SetName("seen");
      }
}

void HubWorld::Steps(float seconds) {
  // The small margin absorbs float rounding, so 0.3 seconds gives three steps and not a fourth.
  // Any shorter positive time, such as 0.05, still runs one full step.
  for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Step();
}

void HubWorld::NewGame() {
  sdk.Init();
  sdk.Login();
  Steps(0.5f);
  // The data must exist before the next line dereferences it to bind the models.
  archives->NewGameData();
  models->Init(*archives->Data());
}

scene::Node* HubWorld::Node(const std::string& window, const std::string& name) const {
  UIBase* win = UIExtension::GetUI(window);
  if (!win || !win->node()) return nullptr;
  if (win->node()->name() == name) return win->node();
  // "Outer/Inner": each part found deep below the one before.
  scene::Node* n = win->node();
  // For Outer/Inner the first pass searches for characters 0 to 4 and the second starts at 6,
  // below the node just found. A part that is missing makes n null, which ends the loop and
  // returns null.
  for (size_t start = 0; n && start <= name.size();) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    n = n->FindDeep(name.substr(start, slash - start));
    start = slash + 1;
  }
  return n;
}

bool HubWorld::Shown(const std::string& window, const std::string& name) const {
  scene::Node* n = Node(window, name);
  // Looks at the parents too, so a part that is on inside a hidden panel counts as not shown.
  return n && n->ActiveInHierarchy();
}

void HubWorld::Tap(const std::string& window, const std::string& name) {
  scene::Node* n = Node(window, name);
  // The assertion leaves this helper only; the calling test goes on.
  ASSERT_NE(n, nullptr) << window << "/" << name;
  if (auto* button = n->Get<widgets::Button>()) {
    button->Click();
  } else if (auto* toggle = n->Get<widgets::Toggle>()) {
    // Toggles are switched on, never off, and one that is not interactable is left alone.
    if (toggle->interactable()) toggle->SetOn(true);
  } else {
    ADD_FAILURE() << window << "/" << name << " is neither a button nor a toggle";
  }
}

std::string HubWorld::Text(const std::string& window, const std::string& name) const {
  scene::Node* n = Node(window, name);
  auto* label = n ? n->Get<widgets::Label>() : nullptr;
  // The placeholder tells a missing node or label apart from a label that is empty.
  return label ? label->text() : std::string("(no text)");
}

void HubWorld::PressBox(bool ok) {
  auto* win = UIExtension::GetUI<MessageWin>();
  ASSERT_TRUE(win && !win->Boxes().empty());
  // Goes from the newest box back and skips those already answered. Of the names for the chosen
  // side, the first one visible is pressed, so OK works for boxes with one button or two.
  for (auto it = win->Boxes().rbegin(); it != win->Boxes().rend(); ++it) {
    if ((*it)->decided()) continue;
    scene::Node* box = (*it)->transform.get();
    static const std::vector<const char*> kOk{"Btn_Only", "Btn_Ok"}, kCancel{"Btn_Cancel"};
    for (const char* name : ok ? kOk : kCancel)
      if (auto* b = box->FindDeep(name); b && b->ActiveInHierarchy())
        return b->Get<widgets::Button>()->Click();
  }
  ADD_FAILURE() << "no open box";
}

int HubWorld::OpenBoxes() const {
  auto* win = UIExtension::GetUI<MessageWin>();
  return win ? win->OpenBoxes() : 0;
}

}  // namespace kestrune::testing_support
