/*
 * Exercises the asset store on real files in a temporary folder: direct and posted loads, path
 * forms, aliases, errors and release. The fixture writes the files, makes its loop and store the
 * current ones, and deletes the folder at the end. Get answers at once and throws on failure,
 * while Load returns a completion that settles when the loop runs its posted work.
 */
#include "platform/assets/store.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/async/scope.h"
#include "platform/scene/node.h"
#include "platform/scene/template_assets.h"

namespace kestrune::assets {
namespace {

struct StoreFixture : testing::Test {
  // The fixture's address in the name keeps fixtures alive at the same time in one process apart.
  // root is declared before store, which is built from it.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("kestrune_assets_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  async::Loop loop;
  async::LoopOverride use_loop{loop};
  Store store{root};
  StoreOverride use{store};

  StoreFixture() {
    Write("UI/Win.xml", R"(<template><node name="Win"><include src="UI/Part"/></node></template>)");
    Write("UI/Part.xml", R"(<template><node name="Part"/></template>)");
    Write("UI/Broken.xml", "<template>\n<node name=\"B\"><include src=\"UI/Gone\"/></node></template>");
    Write("Text/notes.txt", "hello");
    scene::UseTemplates(store);
  }
  ~StoreFixture() override { std::filesystem::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((root / rel).parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a test reads the file.
    std::ofstream(root / rel) << text;
  }
};

// load is taken by value so that the coroutine keeps it while suspended. out is a bare pointer and
// must outlive the coroutine; it is written only after the load succeeds.
Task<> Await(async::Completion<std::shared_ptr<const TextAsset>> load, std::string* out) {
  auto text = co_await load;
  *out = text->text;
}

TEST_F(StoreFixture, LoadsCompleteOnALaterTurnEvenWhenCached) {
  // The first round reads the file and the second finds it cached, yet both stay unfinished until
  // RunPosted.
  for (int round = 0; round < 2; ++round) {
    auto load = store.Load<TextAsset>("Text/notes");
    EXPECT_FALSE(load.Done()) << round;
    loop.RunPosted();
    ASSERT_TRUE(load.Done());
    EXPECT_EQ(load.Value()->text, "hello");
  }
  EXPECT_TRUE(store.Cached(typeid(TextAsset), "Text/notes.txt"));
}

TEST_F(StoreFixture, PathsWithAndWithoutExtensionOrPrefixAreOneAsset) {
  store.AddPathPrefix("Game/Res/");
  auto a = store.Get<scene::Template>("UI/Win");
  // Comparing pointers shows one shared asset, not two equal copies. The file on disk is Win.xml,
  // so the .prefab ending is not taken literally.
  EXPECT_EQ(store.Get<scene::Template>("UI/Win.prefab"), a);
  EXPECT_EQ(store.Get<scene::Template>("Game/Res/UI/Win"), a);
  EXPECT_EQ(store.Get<TextAsset>("Text/notes.txt")->text, "hello");
  auto root = a->Instantiate();
  EXPECT_NE(root->Find("Part"), nullptr);
}

TEST_F(StoreFixture, AliasesFromTheIndexReachTheirFiles) {
  store.AddPathPrefix("Game/Res/");
  // Each entry is an alias, a tab and the target path; the empty line between the two is skipped.
  Write("assets.index", "UI/Prefabs/MainWin\tUI/Win\n\nText/Readme\tText/notes\n");
  store.LoadAliases(root / "assets.index");
  auto win = store.Get<scene::Template>("Game/Res/UI/Prefabs/MainWin.prefab");
  EXPECT_EQ(win, store.Get<scene::Template>("UI/Win"));
  EXPECT_EQ(store.Get<TextAsset>("Text/Readme.txt")->text, "hello");
  store.LoadAliases(root / "no.index");  // none to add

  Write("bad.index", "UI/Prefabs/MainWin\tUI/Win\nno tab here\n");
  try {
    store.LoadAliases(root / "bad.index");
    FAIL() << "a line without a tab was accepted";
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.index:2"), std::string::npos) << e.what();
  }
}

TEST_F(StoreFixture, MissingAssetsRaiseErrorsThatNameThem) {
  EXPECT_THROW(
      {
        try {
          store.Get<TextAsset>("Text/absent");
        } catch (const AssetError& e) {
          EXPECT_STREQ(e.what(), "asset not found: 'Text/absent'");
          // Rethrown so that the surrounding EXPECT_THROW can check the type after the message has
          // been checked here.
          throw;
        }
      },
      AssetError);
  try {
    store.Get<scene::Template>("UI/Broken");
    ADD_FAILURE();
  } catch (const scene::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("UI/Broken.xml:2: cannot read 'UI/Gone'"), std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(store.Cached(typeid(scene::Template), "UI/Broken"));

  // The count is compared with its earlier value, since other code may already have logged errors.
  int errors = log::ErrorCount();
  auto load = store.Load<TextAsset>("Text/absent");
  loop.RunPosted();
  EXPECT_TRUE(load.Failed());
  EXPECT_EQ(log::ErrorCount(), errors + 1);
}

TEST_F(StoreFixture, AnEndedOwnerIsNotResumedAndUnusedAssetsGo) {
  std::string got = "none";
  {
    Scope owner;
    owner.Run(Await(store.Load<TextAsset>("Text/notes"), &got));
  }
  // The owner ended before the load was delivered, so the waiting coroutine is never resumed and
  // got keeps "none".
  loop.RunPosted();
  EXPECT_EQ(got, "none");
  Scope owner;
  owner.Run(Await(store.Load<TextAsset>("Text/notes"), &got));
  loop.RunPosted();
  EXPECT_EQ(got, "hello");

  auto held = store.Get<scene::Template>("UI/Win");
  // The two entries are the text and UI/Win; the included UI/Part adds none of its own. held keeps
  // the template in use, so releasing drops the text and leaves 1.
  EXPECT_EQ(store.CachedCount(), 2u);
  store.ReleaseUnused();
  EXPECT_EQ(store.CachedCount(), 1u);
}

}  // namespace
}  // namespace kestrune::assets
