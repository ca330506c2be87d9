#pragma once
// Rewarded video on this machine: no video is shown, the reward simply comes after a moment
// of real time (so a paused game still gets it). A test sets `script` to choose a skip, a
// failure to load or to play, or a start-up that never answers.
#include "platform/adverts/adverts.h"
#include "platform/async/scope.h"

namespace kestrune::adverts {

class LocalAdverts : public Adverts {
 public:
  enum class Outcome { Reward, Skip, LoadError, PlayError };
  struct Script {
    bool start_answers = true;
    bool start_ok = true;
    Outcome outcome = Outcome::Reward;
    double load_seconds = 0.2;   // real time until a load reports
    double video_seconds = 1.0;  // real time a "video" lasts
  };
  Script script;

  static constexpr int kLoadErrorCode = 20001;

  void Start(const AdConfig& config, std::function<void(bool ok, const std::string& message)> done) override;
  bool Ready() const override { return ready_; }
  void Load(const AdSlot& slot, LoadListener listener,
            std::function<void(std::shared_ptr<Video>)> got) override;

  // Videos loaded so far.
  int Loads() const { return loads_; }

 private:
  class LocalVideo;
  bool ready_ = false;
  int loads_ = 0;
  Scope scope_;
};

}  // namespace kestrune::adverts
