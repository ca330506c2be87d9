#pragma once
// What the game asks of the rewarded-video advertising service: start it, load a video for an
// ad slot and show it. Results arrive through listeners on the main thread, on later frames:
// a watched video reports its reward and then its closing, a skipped one its skip and then
// its closing, a failed one an error.
#include <functional>
#include <memory>
#include <string>

namespace kestrune::adverts {

struct AdConfig {
  std::string app_id;
  std::string app_name;
  bool mediation = true;
};

struct AdSlot {
  std::string placement_id;
  std::string user_id;
  std::string reward_name;
  int reward_amount = 0;
  bool portrait = true;
};

struct LoadListener {
  std::function<void(int code, const std::string& message)> on_error;
  std::function<void()> on_loaded;  // the video is known; not yet playable
  std::function<void()> on_cached;  // the video can be shown
};

struct ShowListener {
  std::function<void()> on_show;
  std::function<void()> on_close;
  std::function<void()> on_skip;
  std::function<void()> on_complete;
  std::function<void()> on_error;
  std::function<void(bool verified, int reward_type, const std::string& extra)> on_reward;
};

class Video {
 public:
  virtual ~Video() = default;
  // Plays once; a second Show of the same video reports an error.
  virtual void Show(ShowListener listener) = 0;
};

class Adverts {
 public:
  virtual ~Adverts() = default;
  // `done(ok, message)` comes once, on a later frame.
  virtual void Start(const AdConfig& config,
                     std::function<void(bool ok, const std::string& message)> done) = 0;
  virtual bool Ready() const = 0;
  // On success the listener's on_loaded and on_cached come with the video handed to `got`.
  virtual void Load(const AdSlot& slot, LoadListener listener,
                    std::function<void(std::shared_ptr<Video>)> got) = 0;
};

}  // namespace kestrune::adverts
