/*
 * Checks the XML formatter on small samples, on broken input and on the game's own content files.
 * Format takes the text and a name used in its errors, and returns the laid-out text or throws.
 */
#include "xmlformat/xml_format.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace kestrune::xmlformat {
namespace {

TEST(XmlFormat, LaysOutElementsAttributesAndComments) {
  struct Case {
    const char* what;
    std::string in, out;
  };
  // Too long for one line: the expected break comes after min-size, at 116 characters, where wrap
  // would have reached 129. The next line starts at column 9, two of indent plus the seven of
  // "<style ".
  const std::string long_attrs =
      R"(<style name="ButtonTextLight" size="36" color="#EAF2FF" align="center" valign="middle" shrink="true" min-size="28" wrap="false" outline="2"/>)";
  // Every expected text ends in exactly one newline, whether or not the input had one.
  const Case cases[] = {
      {"indentation lost halfway",
       "<template>\n  <node name=\"A\">\n<node name=\"B\">\n<rect size=\"1 2\" />\n</node>\n    "
       "</node>\n</template>",
       "<template>\n  <node name=\"A\">\n    <node name=\"B\">\n      <rect size=\"1 2\"/>\n    </node>\n  "
       "</node>\n</template>\n"},
      {"empty elements close themselves, spacing between attributes is one",
       "<node   name=\"A\"\n   layer=\"UI\"></node>", "<node name=\"A\" layer=\"UI\"/>\n"},
      {"long attribute lists go on under the first attribute", "<styles>" + long_attrs + "</styles>",
       "<styles>\n  <style name=\"ButtonTextLight\" size=\"36\" color=\"#EAF2FF\" align=\"center\" "
       "valign=\"middle\" "
       "shrink=\"true\" min-size=\"28\"\n         wrap=\"false\" outline=\"2\"/>\n</styles>\n"},
      {"comments keep their words, continuation lines under the first",
       "<template>\n<node>\n<!--  One\n    two   \n  --><rect/></node></template>",
       "<template>\n  <node>\n    <!-- One\n         two -->\n    <rect/>\n  </node>\n</template>\n"},
      {"one blank line is kept, more are folded, none after an opening tag",
       "<a>\n\n<b/>\n<c/>\n\n\n\n<d/>\n</a>", "<a>\n  <b/>\n  <c/>\n\n  <d/>\n</a>\n"},
      {"special characters stay escaped",
       R"(<text value="&lt;#FFC24A&gt;灵石&lt;/color&gt; &amp; &quot;x&quot;" />)",
       "<text value=\"&lt;#FFC24A&gt;灵石&lt;/color&gt; &amp; &quot;x&quot;\"/>\n"},
      {"text content stays on the element's line", "<a>\n  <b>  word  </b></a>",
       "<a>\n  <b>word</b>\n</a>\n"},
  };
  for (auto& c : cases) {
    std::string once = Format(c.in, "t.xml");
    EXPECT_EQ(once, c.out) << c.what;
    // The content check below compares a file with its own formatted text, so output that changed
    // on a second pass could never satisfy it.
    EXPECT_EQ(Format(once, "t.xml"), once) << c.what << ": formatting twice changes nothing";
  }
}

TEST(XmlFormat, BrokenXmlNamesFileAndLine) {
  try {
    Format("<template>\n<node>\n</template>", "layouts/win.xml");
    // FAIL returns from the test, so the handler below does not mistake it for the expected error.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("layouts/win.xml:3:"), std::string::npos) << e.what();
  }
}

// Every content XML file is formatted as the check in CI expects.
TEST(XmlFormat, ContentIsFormatted) {
  namespace fs = std::filesystem;
  // Counted so that a content folder without any XML file fails instead of passing unchecked.
  int files = 0;
  for (auto& e : fs::recursive_directory_iterator(fs::path(__FILE__).parent_path() / "../../content")) {
    if (e.path().extension() != ".xml") continue;
    // Binary reading makes the comparison exact to the byte, line ends included.
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An expectation, not an assertion, so one run lists every unformatted file.
    EXPECT_EQ(Format(text.str(), e.path().string()), text.str())
        << e.path() << " is not formatted (make format)";
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kestrune::xmlformat
