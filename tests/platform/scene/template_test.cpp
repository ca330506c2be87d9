/*
 * Builds node trees from XML templates held in an in-memory map and checks both the finished trees
 * and the wording of the errors. The fixture registers a `label` component, and its reader looks
 * included paths up in `files`, so a test fills that map before it parses. Good layouts go through
 * Parse and Instantiate and are then inspected with Find and Get. Bad ones go through ErrorOf,
 * which runs the same two steps and returns the message, to be searched for a fragment.
 */
#include "platform/scene/template.h"

#include <map>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/async/loop.h"
#include "platform/scene/node.h"

namespace kestrune::scene {
namespace {

struct Label : Component {
  std::string text;
  glm::vec4 color;
  float size;
  bool saw_sibling = false;
  // Finds "Sibling" only if that node already exists when the hook runs. In the layout below it is
  // written after this label, so a hook run during building would leave the flag false.
  void OnCreate() override { saw_sibling = node().Find("Sibling") != nullptr; }
};

struct TemplateFixture : testing::Test {
  async::Loop loop;
  // Declared after `loop`, which it refers to, so that it is destroyed first.
  async::LoopOverride use{loop};
  std::map<std::string, std::string> files;

  TemplateFixture() {
    RegisterComponent("label", [](Node& node, const Attributes& a) {
      auto& l = node.Add<Label>();
      l.text = a.String("value");
      l.color = a.Color("color");
      l.size = a.Float("size", 10);
    });
  }
  // The lookup happens when a path is read, not when the reader is made, and the reader holds
  // `this`, so it must not outlive the fixture. The error thrown for an absent path is expected to
  // come back to the caller as a TemplateError saying "cannot read".
  TemplateReader Reader() {
    return [this](const std::string& path) {
      auto it = files.find(path);
      if (it == files.end()) throw std::runtime_error("no such file");
      return it->second;
    };
  }
  std::shared_ptr<const Template> Parse(const std::string& xml) {
    return Template::Parse("win.xml", xml, Reader());
  }
  // Instantiates as well as parses, so an error raised at either step is caught. An empty result
  // means nothing was thrown, and since no expected fragment is empty, the search in it then fails
  // the test. Exceptions other than TemplateError pass through.
  std::string ErrorOf(const std::string& xml) {
    try {
      Parse(xml)->Instantiate();
    } catch (const TemplateError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(TemplateFixture, StylesIncludesAndNodeAttributes) {
  // Title takes its colour from Base but gives its own size, so a label using it ends up red at
  // size 36 rather than 20.
  files["kit/styles.xml"] = R"(<styles>
    <style name="Base" size="20" color="#FF000080"/>
    <style name="Title" style="Base" size="36"/>
  </styles>)";
  files["kit/button.xml"] =
      R"(<template><node name="Button" layer="UI"><label value="OK"/></node></template>)";
  // One source is written without an extension and the other with `.prefab`, yet both must reach
  // the `.xml` keys in the map. The attributes on the include replace those of the included root,
  // and the node inside it is added as a child.
  auto t = Parse(R"(<template>
    <styles src="kit/styles"/>
    <style name="Local" color="white"/>
    <node name="Root" layer="Enemy" tag="Boss" position="1 2 3" scale="2">
      <label style="Title" value="标题"/>
      <include src="kit/button.prefab" name="Btn_OK" active="false">
        <node name="Extra"/>
      </include>
      <node name="Sibling" rotation="0 90 0"><label style="Title Local"/></node>
    </node>
  </template>)");
  auto root = t->Instantiate();
  EXPECT_EQ(root->name(), "Root");
  EXPECT_EQ(root->layer, layers::Enemy);
  EXPECT_EQ(root->tag, "Boss");
  EXPECT_EQ(root->position, glm::vec3(1, 2, 3));
  // A single number is spread over all three axes.
  EXPECT_EQ(root->scale, glm::vec3(2));
  auto* title = root->Get<Label>();
  EXPECT_EQ(title->text, "标题");
  EXPECT_FLOAT_EQ(title->size, 36);  // the style's own value over its base
  // The last two hex digits of the colour are alpha: 80 is 128 of 255.
  EXPECT_NEAR(title->color.a, 128 / 255.f, 1e-6);
  EXPECT_TRUE(title->saw_sibling);  // hooks run once the whole tree is built

  Node* btn = root->Find("Btn_OK");
  ASSERT_NE(btn, nullptr);
  EXPECT_FALSE(btn->active_self());
  // The include gives no layer, so the button keeps its own and does not take Enemy from the node
  // around it.
  EXPECT_EQ(btn->layer, layers::UI);
  EXPECT_EQ(btn->Get<Label>()->text, "OK");
  EXPECT_NE(btn->Find("Extra"), nullptr);
  // Title brings red and Local brings white; the style named later wins.
  EXPECT_EQ(root->Find("Sibling")->Get<Label>()->color, glm::vec4(1));
  EXPECT_NEAR(root->Find("Sibling")->Forward().x, 1, 1e-5);
  // Each instantiation is a fresh tree.
  EXPECT_NE(t->Instantiate().get(), root.get());
}

TEST_F(TemplateFixture, PartsOfAnIncludedTreeAreChangedRemovedAndAddedTo) {
  files["kit/bar.xml"] = R"(<template><node name="Bar">
    <node name="Text" position="1 1 0"><node name="Shadow"/></node>
    <node name="Close"/>
  </node></template>)";
  // Part and remove paths start at the included root, while the path of a nested part starts at
  // the part around it, which is why Shadow is named without Text.
  auto root = Parse(R"(<template><node name="Root">
    <include src="kit/bar" name="TitleBar">
      <part path="Text" position="0 5 0">
        <label value="巡天"/>
        <node name="Badge"/>
        <part path="Shadow" active="false"/>
      </part>
      <remove path="Close"/>
      <node name="Under" before="Text"/>
    </include>
  </node></template>)")
                  ->Instantiate();
  // A node put before a part is drawn under it; the others follow the parts.
  const auto& bar = root->Find("TitleBar")->children();
  // The included root starts with Text and Close; one is removed and Under is added, which leaves
  // two.
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_EQ(bar[0]->name(), "Under");
  EXPECT_EQ(bar[1]->name(), "Text");
  Node* text = root->Find("TitleBar/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->position, glm::vec3(0, 5, 0));
  EXPECT_EQ(text->Get<Label>()->text, "巡天");
  EXPECT_NE(text->Find("Badge"), nullptr);
  EXPECT_FALSE(text->Find("Shadow")->active_self());
  EXPECT_EQ(root->Find("TitleBar/Close"), nullptr);

  // B sits below A, so the bare path "B" must fail: paths are followed from the root, not searched
  // for at any depth.
  files["kit/two.xml"] =
      R"(<template><node name="Two"><node name="A"><node name="B"/></node></node></template>)";
  struct Case {
    std::string body, expected;
  };
  const Case errors[] = {
      {"<include src=\"kit/two\">\n<part path=\"B\"/></include>",
       "win.xml:2: expected a part 'B' in the included tree"},
      {"<include src=\"kit/two\"><part path=\"A/C\"/></include>", "expected a part 'A/C'"},
      {"<include src=\"kit/two\"><part/></include>", "expected a path attribute"},
      {"<include src=\"kit/two\"><remove path=\"A\"><node/></remove></include>",
       "expected an empty <remove>"},
      {"<node name=\"A\"/><part path=\"A\"/>", "<part> belongs inside <include>"},
      {"<include src=\"kit/two\"><part path=\"A\" colour=\"red\"/></include>",
       "unknown node attribute 'colour'"},
      {"<include src=\"kit/two\"><node name=\"C\" before=\"B\"/></include>",
       "expected a part 'B' to go before"},
      {"<node name=\"A\"/><node name=\"C\" before=\"A\"/>", "before= belongs on a node added inside"},
  };
  for (auto& c : errors) {
    std::string xml = "<template><node name=\"R\">" + c.body + "</node></template>";
    EXPECT_NE(ErrorOf(xml).find(c.expected), std::string::npos) << c.body << " -> " << ErrorOf(xml);
  }
}

TEST_F(TemplateFixture, ErrorsNameFileLineAndWhatWasExpected) {
  files["loop.xml"] = R"(<template><node name="L"><include src="loop"/></node></template>)";
  // The faulty label is on the third line here, while the layout that includes it has only one
  // line. The expected "bad.xml:3" therefore proves that errors name the included file and its own
  // line.
  files["bad.xml"] = "<template>\n<node name=\"B\">\n<label size=\"big\"/></node></template>";
  struct Case {
    std::string xml, expected;
  };
  // Where only a prefix such as "win.xml:2:" is expected, just the position is checked and the
  // rest of the wording is left open.
  const Case cases[] = {
      {"<template>\n<node name=\"A\">\n<widget/>\n</node></template>",
       "win.xml:3: no component is registered for <widget>"},
      {"<template>\n<node name=\"A\" colour=\"red\"/></template>",
       "win.xml:2: unknown node attribute 'colour'"},
      {"<template>\n\n<node name=\"A\">\n<label style=\"Nope\"/></node></template>",
       "win.xml:4: no style named 'Nope'"},
      {"<template><node name=\"A\" position=\"1 2\"/></template>",
       "win.xml:1: expected 3 numbers for 'position'"},
      {"<template><node name=\"A\" layer=\"Sky\"/></template>", "expected a layer name or 0..31"},
      {"<template>\n<node name=\"A\"></template>", "win.xml:2:"},
      {"<layout/>", "win.xml:1: expected <template>, got <layout>"},
      {"<template><node/><node/></template>", "expected one root <node>"},
      {"<template><node><include src=\"missing\"/></node></template>", "win.xml:1: cannot read 'missing'"},
      {"<template><node><include src=\"loop\"/></node></template>", "loop.xml: includes itself"},
      {"<template><node><include src=\"bad\"/></node></template>",
       "bad.xml:3: expected a number for 'size', got 'big'"},
      {"<template><node><label color=\"#12\"/></node></template>", "expected a colour"},
  };
  for (auto& c : cases)
    EXPECT_NE(ErrorOf(c.xml).find(c.expected), std::string::npos) << c.xml << " -> " << ErrorOf(c.xml);
}

// Any extension gives way to `.xml`, but only a dot in the last path segment counts as one: the
// dot in "UI.v2/Win" belongs to the directory and stays.
TEST(TemplateFile, PathsWithAndWithoutExtensionNameOneFile) {
  EXPECT_EQ(TemplateFile("UI/Win"), "UI/Win.xml");
  EXPECT_EQ(TemplateFile("UI/Win.prefab"), "UI/Win.xml");
  EXPECT_EQ(TemplateFile("UI.v2/Win"), "UI.v2/Win.xml");
}

}  // namespace
}  // namespace kestrune::scene
