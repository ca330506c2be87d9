/*
 * Reads the wall clock, asks the network for the time and converts dates between text, instants
 * and wall clocks. A network query ends in a callback that gets kMinDate on failure, and the
 * public functions wrap it in a Completion that the callback sets. The pooled queries pass answers
 * through Witnesses, while the single-server ones hand them on without that test.
 * GetNetworkSeconds runs RaceSntp first and WalkWeb only when that yields nothing, with one
 * Witnesses for both. Date texts are read by a Cursor that the Read functions advance in turn.
 */
#include "core/timer/timer_time_utility.h"

#include <array>
#include <cctype>
#include <memory>

#include <fmt/format.h>

#include "platform/async/loop.h"
#include "platform/host/log.h"
#include "platform/host/wall_clock.h"
#include "platform/net/http.h"
#include "platform/net/sntp.h"

namespace kestrune::TimerTimeUtility {
namespace {

using namespace std::chrono;

void QueryDate(const std::string& server, int timeout_ms, std::function<void(Date)> done) {
  net::QuerySntp(server, timeout_ms, [done = std::move(done)](net::SntpReply reply) {
    if (!reply.ok) {
      log::Warn("获取网络时间失败：{}", reply.error);
      done(kMinDate);
      return;
    }
    done(Date{milliseconds{reply.unix_ms}});
  });
}

void QueryWebDate(const std::string& url, int timeout_ms, std::function<void(Date)> done) {
  net::HttpRequest request;
  request.url = url;
  request.timeout_ms = timeout_ms;
  request.headers_only = true;  // the date header is all the answer; a home page can be large
  net::Fetch(std::move(request), [done = std::move(done)](net::HttpReply reply) {
    auto date = reply.headers.find("date");
    // A failed request, an absent header and a text that does not parse all end as kMinDate, so
    // callers test for one value only.
    done(reply.ok && date != reply.headers.end() ? ParseWebDate(date->second) : kMinDate);
  });
}

using DateFn = std::function<void(Date)>;

// Who vouches for a network answer. The device clock may be set wrong by its owner and any
// one server may be wrong or garbled, so an answer is believed when it is within a day of the
// device clock or within five minutes of another answer heard in the same request; one bad
// answer alone never moves the game's calendar.
class Witnesses {
 public:
  // Suppose the device clock is three days off. The first answer is far from it, so it is kept in
  // heard_ and refused; a second answer two seconds from the first is within five minutes of it
  // and is believed.
  bool Believe(Date date) {
    const auto ms = date.time_since_epoch().count();
    // Tested first, so that an answer outside the range is not kept in heard_ and cannot confirm a
    // later one. The lower bound is allowed, the upper one is not.
    if (ms < net::kEarliestUnixMs || ms >= net::kLatestUnixMs) {
      log::Warn("网络时间不可信：{} is no time of this game", FormatLocal(date));
      return false;
    }
    const Date device{milliseconds{Now()}};
    if (abs(date - device) <= hours{24}) return true;
    for (const Date other : heard_)
      if (abs(date - other) <= minutes{5}) return true;
    heard_.push_back(date);
    log::Warn("网络时间不可信：{} is far from the device clock and not yet confirmed", FormatLocal(date));
    return false;
  }

 private:
  std::vector<Date> heard_;
};
using WitnessesPtr = std::shared_ptr<Witnesses>;

// Asks every SNTP server at once; the first answer believed wins, later ones are ignored.
void RaceSntp(WitnessesPtr witnesses, DateFn done) {
  // Shared by the callbacks of all servers. left counts the answers still to come, and settled
  // makes sure that done runs once.
  struct Race {
    DateFn done;
    size_t left = 0;
    bool settled = false;
  };
  const auto& servers = Settings().sntp_servers;
  auto race = std::make_shared<Race>(Race{std::move(done), servers.size()});
  // With no servers no callback would ever run, so the failure has to be reported here; done is
  // then called before RaceSntp returns.
  if (servers.empty()) {
    log::Warn("--获取系统时间失败--");
    race->done(kMinDate);
    return;
  }
  for (const auto& server : servers) {
    QueryDate(server, Settings().sntp_timeout_ms, [race, witnesses](Date date) {
      // Counted even after the race is settled, and before the test below, so that the last answer
      // sees 0.
      --race->left;
      if (race->settled) return;
      if (date != kMinDate && witnesses->Believe(date)) {
        race->settled = true;
        log::Info("获取系统时间：{}", FormatLocal(date));
        race->done(date);
      } else if (race->left == 0) {
        // The last answer is in and none was believed. An answer refused earlier is not looked at
        // again; it only served to confirm the later ones.
        race->settled = true;
        log::Warn("--获取系统时间失败--");
        race->done(kMinDate);
      }
    });
  }
}

// Asks the web sites one after another, from `index` on.
void WalkWebFrom(std::shared_ptr<const std::vector<std::string>> sites, size_t index, WitnessesPtr witnesses,
                 DateFn done) {
  // Past the last site, which also covers an empty list.
  if (index >= sites->size()) {
    done(kMinDate);
    return;
  }
  // The next site is asked only from the callback of this one. Each step passes on the same
  // witnesses, so a site can confirm what an earlier one said.
  QueryWebDate((*sites)[index], Settings().web_timeout_ms, [sites, index, witnesses, done](Date date) {
    if (date != kMinDate && witnesses->Believe(date))
      done(date);
    else
      WalkWebFrom(sites, index + 1, witnesses, done);
  });
}

void WalkWeb(WitnessesPtr witnesses, DateFn done) {
  // The walk gets its own copy of the list, so a change of Settings between two answers cannot
  // shift what index points at. The timeout is read afresh for each site.
  WalkWebFrom(std::make_shared<const std::vector<std::string>>(Settings().web_sites), 0, std::move(witnesses),
              std::move(done));
}

async::Completion<Date> Awaitable(void (*start)(WitnessesPtr, DateFn)) {
  async::Completion<Date> result;
  // Each call gets new Witnesses, so answers heard in one request do not confirm those of another.
  // The callback sets its copy of the Completion that the caller receives.
  start(std::make_shared<Witnesses>(), [result](Date date) mutable { result.Set(date); });
  return result;
}

// Parsing of "ddd, dd MMM yyyy HH:mm:ss" and what follows it.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  // Moves on only after a match, so a caller can try another literal at the same place. pos_ thus
  // never passes the end of the text, which substr requires.
  bool Literal(std::string_view s) {
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }
  // Takes exactly count digits. On failure the digits already read stay consumed, so the callers
  // give up rather than try another form from there.
  bool Digits(int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i) {
      if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return false;
      out = out * 10 + (text_[pos_++] - '0');
    }
    return true;
  }
  // One of the names; its index.
  template <size_t N>
  bool Name(const std::array<std::string_view, N>& names, int& out) {
    for (size_t i = 0; i < N; ++i)
      if (Literal(names[i])) {
        out = static_cast<int>(i);
        return true;
      }
    return false;
  }
  std::string_view Rest() const { return text_.substr(pos_); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// The order matters: the index of a day is compared with c_encoding, where Sunday is 0, and the
// index of a month plus one is its number.
constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The date and time part, read as UTC; the cursor is left after the seconds.
std::optional<sys_seconds> ReadRfcDate(Cursor& in) {
  int wd, d, mon, y, h, m, s;
  if (!in.Name(kDays, wd) || !in.Literal(", ") || !in.Digits(2, d) || !in.Literal(" ") ||
      !in.Name(kMonths, mon) || !in.Literal(" ") || !in.Digits(4, y) || !in.Literal(" ") ||
      !in.Digits(2, h) || !in.Literal(":") || !in.Digits(2, m) || !in.Literal(":") || !in.Digits(2, s))
    return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mon + 1)}, day{static_cast<unsigned>(d)}};
  // ok() refuses days such as 30 February. A leap second written as 60 is refused too.
  if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  // The named day must fit the date: "Thu, 01 Jan 1970 00:00:00" is read as 0 seconds, the same
  // text with "Fri" is refused.
  if (std::chrono::weekday{sys_days{ymd}}.c_encoding() != static_cast<unsigned>(wd)) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{m} + seconds{s};
}

// "+08:00" or "+0800".
std::optional<minutes> ReadOffset(Cursor& in) {
  int sign = 1;
  if (in.Literal("-"))
    sign = -1;
  else if (!in.Literal("+"))
    return std::nullopt;
  int h, m;
  if (!in.Digits(2, h)) return std::nullopt;
  // The result is ignored because the colon is optional.
  in.Literal(":");
  if (!in.Digits(2, m) || h > 14 || m > 59) return std::nullopt;
  // The sign covers the minutes as well: "-0530" gives -(5 * 60 + 30) = -330.
  return minutes{sign * (h * 60 + m)};
}

// "yyyy-MM-dd HH:mm:ss" (or with a "T" or slashes), a wall-clock time.
std::optional<WallClock> ReadPlainDate(std::string_view text) {
  Cursor in(text);
  int y, mon, d, h, m, s;
  // One separator is chosen for the whole date, so a mix such as "2024-01/02" is refused.
  const bool dashes = text.find('-') != std::string_view::npos;
  const std::string_view sep = dashes ? "-" : "/";
  if (!in.Digits(4, y) || !in.Literal(sep) || !in.Digits(2, mon) || !in.Literal(sep) || !in.Digits(2, d) ||
      !(in.Literal(" ") || in.Literal("T")) || !in.Digits(2, h) || !in.Literal(":") || !in.Digits(2, m) ||
      !in.Literal(":") || !in.Digits(2, s) || !in.Rest().empty())
    return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mon)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return local_days{ymd} + hours{h} + minutes{m} + seconds{s};
}

// What a web date header says: the instant and, for zoned forms, the UTC+8 wall clock.
struct WebDate {
  sys_seconds utc;
  WallClock wall;
};

// The form is chosen by what the text contains, and once a zoned branch is entered, a mismatch
// ends in nullopt instead of trying the next form.
std::optional<WebDate> ReadWebDate(std::string text) {
  if (text.find("+0") != std::string::npos) {
    // Turns "08:00:00 GMT+0800" into "08:00:00 +0800", the form that the reading below expects.
    for (size_t at; (at = text.find("GMT")) != std::string::npos;) text.erase(at, 3);
    Cursor in(text);
    auto utc = ReadRfcDate(in);
    if (!utc || !in.Literal(" ")) return std::nullopt;
    auto offset = ReadOffset(in);
    if (!offset || !in.Rest().empty()) return std::nullopt;
    // The text gives local time at the offset, so the offset is taken away: 08:00 at +0800 is
    // 00:00 UTC. The wall clock is then UTC+8 whatever the offset was.
    const sys_seconds instant = *utc - *offset;
    return WebDate{instant, WallClock{instant.time_since_epoch() + hours{8}}};
  }
  std::string upper = text;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.find("GMT") != std::string::npos) {
    Cursor in(text);
    auto utc = ReadRfcDate(in);
    if (!utc || !in.Literal(" GMT") || !in.Rest().empty()) return std::nullopt;
    return WebDate{*utc, WallClock{utc->time_since_epoch() + hours{8}}};
  }
  // Any other form: a plain date of the device's zone, or a date with a negative offset,
  // whose wall clock is then the device's.
  if (auto wall = ReadPlainDate(text)) return WebDate{LocalToUtc(*wall), *wall};
  // Offsets without "+0" in them, such as -0500 or +1000, are read here.
  Cursor in(text);
  auto utc = ReadRfcDate(in);
  if (!utc || !in.Literal(" ")) return std::nullopt;
  auto offset = ReadOffset(in);
  if (!offset || !in.Rest().empty()) return std::nullopt;
  const sys_seconds instant = *utc - *offset;
  return WebDate{instant, ToLocalWallClock(Date{instant})};
}

}  // namespace

int64_t Now() { return host::Wall().NowMillis(); }

// One instance for the process, made on the first call. Callers get a reference, so changes reach
// the requests started after them.
NetworkTimeSettings& Settings() {
  static NetworkTimeSettings settings;
  return settings;
}

// 0x11223344 becomes 0x44332211. The masks drop the upper 32 bits of x.
uint64_t SwapEndianness(uint64_t x) {
  return ((x & 0xff) << 24) | ((x & 0xff00) << 8) | ((x & 0xff0000) >> 8) | ((x & 0xff000000) >> 24);
}

async::Completion<Date> GetNetworkTimeAsync(const std::string& ntpServer, int timeoutMilliseconds) {
  async::Completion<Date> result;
  QueryDate(ntpServer, timeoutMilliseconds, [result](Date date) mutable { result.Set(date); });
  return result;
}

async::Completion<Date> GetNetworkTimeAsyncPool() { return Awaitable(&RaceSntp); }

async::Completion<Date> GetNetworkTimeAsync_WX(const std::string& url) {
  async::Completion<Date> result;
  QueryWebDate(url, Settings().web_timeout_ms, [result](Date date) mutable { result.Set(date); });
  return result;
}

async::Completion<Date> GetNetworkTimeAsyncPool_WX() { return Awaitable(&WalkWeb); }

WallClock GmtToLocal(const std::string& gmt) {
  auto date = ReadWebDate(gmt);
  return date ? date->wall : kMinWallClock;
}

Date ParseWebDate(const std::string& gmt) {
  auto date = ReadWebDate(gmt);
  return date ? Date{date->utc} : kMinDate;
}

namespace {
std::optional<int64_t> ToSeconds(Date date) {
  if (date == kMinDate) return std::nullopt;
  // floor rounds towards the past on both sides of 1970: 1999 ms gives 1, and -1 ms gives -1 where
  // a plain division would give 0.
  return floor<seconds>(date).time_since_epoch().count();
}
}  // namespace

async::Completion<std::optional<int64_t>> GetNetworkSeconds() {
  async::Completion<std::optional<int64_t>> result;
  if (Settings().offline) {
    // Posted instead of set here, so the caller has the Completion in hand before the answer
    // arrives, as with a network query.
    async::Current().Post([result]() mutable { result.Set(std::optional<int64_t>(Now() / 1000)); });
    return result;
  }
  // The web sites may confirm what a server said, so both stages share their witnesses.
  auto witnesses = std::make_shared<Witnesses>();
  // An SNTP answer that was refused stays in witnesses, so a web site within five minutes of it is
  // believed even if the device clock is days off.
  RaceSntp(witnesses, [result, witnesses](Date date) mutable {
    if (date != kMinDate) {
      result.Set(ToSeconds(date));
      return;
    }
    WalkWeb(witnesses, [result](Date web) mutable { result.Set(ToSeconds(web)); });
  });
  return result;
}

std::string FormatLocal(Date date) {
  const WallClock wall = ToLocalWallClock(date);
  // Needs the full name, because the variable days already hides the type within its own
  // initializer. floor keeps the time of day below from being negative for dates before 1970.
  const auto days = floor<std::chrono::days>(wall);
  const year_month_day ymd{days};
  const hh_mm_ss tod{wall - days};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                     tod.hours().count(), tod.minutes().count(), tod.seconds().count());
}

// Drops the milliseconds and adds the host's offset in seconds. LocalToUtc takes the same offset
// away: at 28800, 08:00 on the wall is 00:00 UTC.
WallClock ToLocalWallClock(Date date) {
  return WallClock{floor<seconds>(date).time_since_epoch() + seconds{host::Wall().UtcOffset()}};
}

sys_seconds LocalToUtc(WallClock wall) {
  return sys_seconds{wall.time_since_epoch() - seconds{host::Wall().UtcOffset()}};
}

}  // namespace kestrune::TimerTimeUtility
