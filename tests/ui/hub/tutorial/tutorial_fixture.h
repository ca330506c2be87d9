#pragma once
// A hub with the tutorial engine and its windows over a script of the test's own: steps and
// chapters written in the test (the speakers are the game's), a new game bound, and the
// errors the game logs collected.
#include <string>
#include <vector>

#include "../hub_fixture.h"
#include "config/table_reader.h"
#include "core/def/guide_types.h"
#include "platform/host/log.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/interface.h"
#include "ui/hub/tutorial/guide_progress.h"

namespace kestrune::testing_support {

template <class Row>
std::vector<uint8_t> EncodeTable(const std::vector<Row>& rows) {
  cfg::TableWriter w;
  w.WriteCompactInt(static_cast<int32_t>(rows.size()));
  for (const auto& r : rows) cfg::WriteRow(w, r);
  return w.Take();
}

inline cfg::GuideData GuideStep(int32_t id, eGuideType type, std::string window, cfg::IntList params = {0},
                                std::string text = "", int32_t face = 0, int32_t side = 0) {
  cfg::GuideData g;
  g.Id = id;
  g.GuideType = static_cast<int32_t>(type);
  g.WinName = std::move(window);
  g.Params = std::move(params);
  g.DescStr = std::move(text);
  g.FaceId = face;
  g.FaceLocation = side;
  return g;
}

// Chapters 1 → 2 → … → last (-1).
inline std::vector<cfg::GuideChapterData> Chapters(int32_t last) {
  std::vector<cfg::GuideChapterData> chapters;
  for (int32_t id = 1; id <= last; ++id) {
    cfg::GuideChapterData c;
    c.Id = id;
    c.NextId = id == last ? -1 : id + 1;
    chapters.push_back(c);
  }
  return chapters;
}

struct TutorialWorld : HubWorld {
  std::vector<std::string> errors;
  log::Sink previous;
  widgets::Interface screen;

  explicit TutorialWorld(const std::vector<cfg::GuideData>& steps, int32_t lastChapter = 1)
      : HubWorld(
            TableFiles{{cfg::TableFileName<cfg::GuideData>(), EncodeTable(steps)},
                       {cfg::TableFileName<cfg::GuideChapterData>(), EncodeTable(Chapters(lastChapter))}},
            true) {
    previous = log::SetSink([this](log::Level level, std::string_view text) {
      if (level == log::Level::Error) errors.emplace_back(text);
    });
    ui->GetOrAdd<widgets::Canvas>().size = {1080, 1920};
    screen.AddRoot(ui);
    NewGame();
  }
  ~TutorialWorld() override { log::SetSink(std::move(previous)); }
  // Each test makes its world with its own script, as a plain object inside the test.
  void TestBody() override {}

  // Moves the guide record to a chapter, as a saved game at that point loads.
  void AtChapter(int32_t chapter) {
    archives->Data()->mutable_mguide()->set_curguideid(chapter);
    models->guide.Init(*archives->Data());
  }
  int32_t StepId() const {
    const auto* step = tutorial::Guide().CurStepInfo();
    return step ? step->Id : -1;
  }
  bool Open(const std::string& window) const { return UIExtension::GetUI(window) != nullptr; }
};

}  // namespace kestrune::testing_support
