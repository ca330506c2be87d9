#pragma once
// The game's clocks: the millisecond wall clock that timers run on, and the network time that
// the daily refresh and idle rewards trust instead of the device clock. Network time comes
// from SNTP servers asked all at once, then from the date header of web sites asked one after
// another. Nothing here blocks a frame; answers arrive on the main thread.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/completion.h"

namespace kestrune::TimerTimeUtility {

// An instant, UTC. The failure value of every query is kMinDate.
using Date = std::chrono::sys_time<std::chrono::milliseconds>;
// A wall-clock time of no particular zone.
using WallClock = std::chrono::local_time<std::chrono::seconds>;
inline constexpr Date kMinDate{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};
inline constexpr WallClock kMinWallClock{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};

inline constexpr std::string_view kNetworkTimeFailed = "获取网络时间失败！\n请检查设备是否已连上网络.";

// Milliseconds since 1970-01-01 UTC: the host's wall clock, which tests and the script driver
// set and move.
int64_t Now();

struct NetworkTimeSettings {
  // "host" or "host:port"; asked at once.
  std::vector<std::string> sntp_servers{"time.cloudflare.com", "time.google.com", "pool.ntp.org",
                                        "time.windows.com",    "time.apple.com",  "ntp.aliyun.com"};
  // Home pages whose reply carries a date header; asked in order.
  std::vector<std::string> web_sites{"https://www.baidu.com", "https://www.qq.com", "https://www.bing.com",
                                     "https://www.apple.com"};
  int sntp_timeout_ms = 2000;
  int web_timeout_ms = 5000;
  // The device clock answers for the network (no servers are asked).
  bool offline = false;
};
NetworkTimeSettings& Settings();

// The low 32 bits of x in reverse byte order.
uint64_t SwapEndianness(uint64_t x);

// One SNTP server; kMinDate (and a log line) on any failure.
async::Completion<Date> GetNetworkTimeAsync(const std::string& ntpServer, int timeoutMilliseconds = 5000);
// The first valid answer of the SNTP servers, or kMinDate once all have failed.
async::Completion<Date> GetNetworkTimeAsyncPool();
// The date header of one web site, or kMinDate.
async::Completion<Date> GetNetworkTimeAsync_WX(const std::string& url);
// The first valid web answer, sites asked one after another, or kMinDate.
async::Completion<Date> GetNetworkTimeAsyncPool_WX();

// An HTTP date as the wall-clock time of UTC+8, or kMinWallClock when it does not parse.
WallClock GmtToLocal(const std::string& gmt);
// The instant an HTTP date denotes, or kMinDate. A text without a zone is in the host's zone.
Date ParseWebDate(const std::string& gmt);

// The network time in whole seconds since 1970 UTC: the SNTP servers, then the web sites;
// nullopt when both fail. Offline, the wall clock answers on the next frame.
async::Completion<std::optional<int64_t>> GetNetworkSeconds();

// "yyyy-MM-dd HH:mm:ss" in the host's time zone.
std::string FormatLocal(Date date);
// Between instants and the wall clock of the host's time zone.
WallClock ToLocalWallClock(Date date);
std::chrono::sys_seconds LocalToUtc(WallClock wall);

}  // namespace kestrune::TimerTimeUtility
