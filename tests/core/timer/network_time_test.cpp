/*
 * Asks fake SNTP and HTTP servers for the time and checks which answers are believed. A test fills
 * the server lists in the shared settings, starts a request and pumps the loop until it completes.
 * SNTP servers come first and web sites are the fallback, and answers are weighed against the
 * device clock, so that clock has to be set before a request. The settings, the log sink and the
 * clock are shared by the whole process, so the fixture saves them and puts them back.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/timer/timer_time_utility.h"
#include "platform/host/log.h"
#include "platform/host/wall_clock.h"
#include "platform/net/fake_servers.h"

namespace kestrune {
namespace {

namespace T = TimerTimeUtility;
using testing_net::FakeHttpServer;
using testing_net::FakeSntpServer;
using namespace std::chrono;

// 2022-03-14 12:24:32.500 UTC.
constexpr uint32_t kNtpSeconds = 3'856'249'472u;
// NTP counts from 1900 and Unix time from 1970, 2,208,988,800 seconds later: 3,856,249,472 less
// that is 1,647,260,672. The half second comes from the fraction 1u << 31, half of 2^32, which
// tests pass along with kNtpSeconds.
constexpr int64_t kUnixMs = 1'647'260'672'500;
// Monday, 1 January 2024, 00:00:00 GMT.
constexpr int64_t kNewYear2024 = 1'704'067'200;

struct NetworkTime : testing::Test {
  async::Loop loop;
  async::LoopOverride use{loop};
  T::NetworkTimeSettings saved = T::Settings();
  std::vector<std::string> warnings;
  log::Sink previous;

  // Read while the fixture is constructed, before SetUp moves the clock, so that TearDown can
  // restore it.
  double device_clock = host::Wall().Now();

  void SetUp() override {
    previous = log::SetSink([this](log::Level, std::string_view m) { warnings.emplace_back(m); });
    // Tests with silent servers wait out these timeouts, so they are kept short.
    T::Settings().sntp_timeout_ms = 300;
    T::Settings().web_timeout_ms = 2000;
    // The device clock agrees with the servers' answers unless a test says otherwise.
    host::Wall().Set(kUnixMs / 1000.0 + 30);
  }
  void TearDown() override {
    log::SetSink(previous);
    T::Settings() = saved;
    host::Wall().Set(device_clock);
  }

  template <class V>
  V Wait(async::Completion<V> c) {
    // If pumping gives up, the expectation fails and a default value is returned, so Value is not
    // read from an unfinished completion.
    EXPECT_TRUE(testing_net::PumpUntil(loop, [&] { return c.Done(); }));
    return c.Done() ? c.Value() : V{};
  }
  int Count(std::string_view prefix) const {
    return static_cast<int>(std::count_if(warnings.begin(), warnings.end(),
                                          [&](const auto& w) { return w.starts_with(prefix); }));
  }
};

TEST_F(NetworkTime, OneServerGivesItsTransmitTimeOrTheMinimumDate) {
  FakeSntpServer good(FakeSntpServer::Reply(kNtpSeconds, 1u << 31));
  FakeSntpServer short_reply(FakeSntpServer::Reply(kNtpSeconds, 0, 47));
  FakeSntpServer zero(FakeSntpServer::Reply(0, 0));
  FakeSntpServer silent({});
  EXPECT_EQ(Wait(T::GetNetworkTimeAsync(good.Address(), 2000)).time_since_epoch().count(), kUnixMs);
  // A short reply, a zero transmit time and silence all end in the minimum date with one warning
  // each, which makes the count of 3 below.
  for (const auto* bad : {&short_reply, &zero, &silent})
    EXPECT_EQ(Wait(T::GetNetworkTimeAsync(bad->Address(), 300)), T::kMinDate) << bad->Address();
  EXPECT_EQ(Count("获取网络时间失败："), 3);
}

TEST_F(NetworkTime, PoolTakesTheFirstValidAnswerWhereverItComesFrom) {
  FakeSntpServer fails_fast(FakeSntpServer::Reply(0, 0));
  FakeSntpServer slow(FakeSntpServer::Reply(kNtpSeconds, 1u << 31), milliseconds(150));
  FakeSntpServer silent({});
  // The first server fails at once and the second never answers, yet the valid reply after 150 ms
  // wins. A quick failure must not end the pool's wait, and the delay has to stay below the 300 ms
  // timeout from SetUp.
  T::Settings().sntp_servers = {fails_fast.Address(), silent.Address(), slow.Address()};
  EXPECT_EQ(Wait(T::GetNetworkTimeAsyncPool()).time_since_epoch().count(), kUnixMs);
  EXPECT_EQ(Count("--获取系统时间失败--"), 0);
}

TEST_F(NetworkTime, PoolFailsOnlyOnceEveryServerHasFailed) {
  std::vector<std::unique_ptr<FakeSntpServer>> servers;
  T::Settings().sntp_servers.clear();
  for (int i = 0; i < 6; ++i) {
    servers.push_back(std::make_unique<FakeSntpServer>(i % 2 ? std::vector<uint8_t>{}
                                                             : FakeSntpServer::Reply(kNtpSeconds, 0, 12)));
    T::Settings().sntp_servers.push_back(servers.back()->Address());
  }
  EXPECT_EQ(Wait(T::GetNetworkTimeAsyncPool()), T::kMinDate);
  EXPECT_EQ(Count("获取网络时间失败："), 6);
  EXPECT_EQ(Count("--获取系统时间失败--"), 1);
  // The pool's own warning has to come last, since it is written only after all six servers have
  // failed.
  EXPECT_EQ(warnings.back(), "--获取系统时间失败--");
}

TEST(WebDate, HeadersParseToTheirInstantAndToUtcPlusEightWallClock) {
  struct Case {
    const char* header;
    std::optional<int64_t> utc_seconds;
    bool utc_plus_eight = true;  // the wall clock of a zoned form; otherwise the device's
  };
  const Case cases[] = {
      {"Mon, 01 Jan 2024 00:00:00 GMT", kNewYear2024},
      {"Mon, 01 Jan 2024 08:00:00 +0800", kNewYear2024},
      {"Mon, 01 Jan 2024 08:00:00 GMT+08:00", kNewYear2024},
      {"Sun, 31 Dec 2023 19:00:00 -05:00", kNewYear2024, false},
      {"Tue, 01 Jan 2024 00:00:00 GMT", std::nullopt},  // wrong day of the week
      {"Mon, 32 Jan 2024 00:00:00 GMT", std::nullopt},
      {"Mon, 01 Jan 2024 00:00 GMT", std::nullopt},
      {"not a date", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    T::Date utc = T::ParseWebDate(c.header);
    T::WallClock wall = T::GmtToLocal(c.header);
    if (c.utc_seconds) {
      EXPECT_EQ(floor<seconds>(utc).time_since_epoch().count(), *c.utc_seconds) << c.header;
      if (c.utc_plus_eight) {
        // Midnight GMT becomes 08:00 on this wall clock, 28,800 seconds later. The -05:00 form is
        // left out because its wall clock follows the device's zone.
        EXPECT_EQ(wall.time_since_epoch().count(), *c.utc_seconds + 8 * 3600) << c.header;
      }
    } else {
      // Text that does not parse gives the minimum values and no exception, so callers have to
      // compare with them.
      EXPECT_EQ(utc, T::kMinDate) << c.header;
      EXPECT_EQ(wall, T::kMinWallClock) << c.header;
    }
  }
}

// Puts the device and the host's clock in one time zone for a test.
struct ZoneOverride {
  std::optional<std::string> previous;
  int previous_offset = host::Wall().UtcOffset();
  ZoneOverride(const char* tz, int utc_offset_hours) {
    if (const char* old = std::getenv("TZ")) previous = old;
    setenv("TZ", tz, 1);
    // The C library may go on using the old zone until tzset reads the changed variable.
    tzset();
    host::Wall().SetUtcOffset(utc_offset_hours * 3600);
  }
  ~ZoneOverride() {
    // An unset TZ differs from one set to empty text, so a variable that was absent before is
    // removed again.
    if (previous)
      setenv("TZ", previous->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    host::Wall().SetUtcOffset(previous_offset);
  }
};

TEST(WebDate, AZonelessDateIsDeviceLocalTime) {
  struct Zone {
    const char* tz;
    int offset_hours;
    int64_t utc;
  };
  // TZ strings count hours west of Greenwich as positive, so CST-8 lies eight hours east and goes
  // with an offset of 8. There 08:00 local time is 00:00 UTC, while under UTC0 it is 08:00 UTC.
  for (auto [zone, offset, utc] :
       {Zone{"CST-8", 8, kNewYear2024}, Zone{"UTC0", 0, kNewYear2024 + 8 * 3600}}) {
    ZoneOverride tz(zone, offset);
    EXPECT_EQ(floor<seconds>(T::ParseWebDate("2024-01-01 08:00:00")).time_since_epoch().count(), utc) << zone;
    // A date without a zone keeps its own clock reading, so 08:00 stays 08:00 in both zones.
    EXPECT_EQ(T::GmtToLocal("2024-01-01 08:00:00").time_since_epoch().count(), kNewYear2024 + 8 * 3600)
        << zone;
  }
}

TEST_F(NetworkTime, WebFallbackGivesTrueUtcSecondsInEveryTimeZone) {
  FakeSntpServer silent({});
  FakeHttpServer broken("", 500);
  FakeHttpServer garbled("yesterday");
  FakeHttpServer good("Mon, 01 Jan 2024 00:00:00 GMT");
  FakeHttpServer never_asked("Tue, 02 Jan 2024 00:00:00 GMT");
  T::Settings().sntp_servers = {silent.Address()};
  // Sites are tried in order: the error status and the unreadable date are passed over, the third
  // site answers and the fourth gets no request.
  T::Settings().web_sites = {broken.Url(), garbled.Url(), good.Url(), never_asked.Url()};
  // Ten minutes from the site's date is near enough for a single answer to be believed.
  host::Wall().Set(kNewYear2024 + 600.0);
  for (auto [zone, offset] : {std::pair{"UTC0", 0}, {"CST-8", 8}, {"EST5", -5}, {"NZST-12", 12}}) {
    ZoneOverride tz(zone, offset);
    std::optional<int64_t> seconds = Wait(T::GetNetworkSeconds());
    EXPECT_EQ(seconds, kNewYear2024) << zone;
  }
  EXPECT_EQ(never_asked.Requests(), 0);
}

TEST_F(NetworkTime, SntpAnswerWinsOverTheWebAndBothFailingGivesNothing) {
  FakeSntpServer good(FakeSntpServer::Reply(kNtpSeconds, 1u << 31));
  FakeHttpServer web("Mon, 01 Jan 2024 00:00:00 GMT");
  T::Settings().sntp_servers = {good.Address()};
  T::Settings().web_sites = {web.Url()};
  // The division drops the half second: 1,647,260,672,500 ms becomes 1,647,260,672 s.
  EXPECT_EQ(Wait(T::GetNetworkSeconds()), kUnixMs / 1000);
  EXPECT_EQ(web.Requests(), 0);

  FakeSntpServer silent({});
  FakeHttpServer no_date("");
  T::Settings().sntp_servers = {silent.Address()};
  T::Settings().web_sites = {no_date.Url()};
  // Awaited without Wait, which returns an empty optional for an unfinished request too, the very
  // value expected here.
  async::Completion<std::optional<int64_t>> none = T::GetNetworkSeconds();
  EXPECT_TRUE(testing_net::PumpUntil(loop, [&] { return none.Done(); }));
  EXPECT_EQ(none.Value(), std::nullopt);
}

// An answer far from the device clock is believed only when another answer confirms it; an
// impossible year never is.
TEST_F(NetworkTime, AnAnswerFarFromTheDeviceNeedsASecondWitness) {
  // This is 256 seconds before the 32-bit count of seconds wraps to zero.
  const uint32_t k2036 = 0xFFFFFF00u;  // 2036-02-07, near the end of the era
  // Midnight UTC on 1 January 2030, nearly eight years after the time the good servers give.
  const int64_t k2030 = 1'893'456'000;
  struct Case {
    const char* name;
    double device;  // seconds since 1970
    std::vector<std::vector<uint8_t>> sntp;
    std::vector<std::string> web;
    std::optional<int64_t> expected;
  };
  const auto good = FakeSntpServer::Reply(kNtpSeconds, 1u << 31);
  const auto far = FakeSntpServer::Reply(k2036, 0);
  const std::string web2022 = "Mon, 14 Mar 2022 12:25:00 GMT";
  // With the device in 2022, a near answer needs no support and a far one is refused. With the
  // device in 2030, two answers that agree outweigh it. In the server and site case they differ by
  // about 28 seconds, still count as agreeing, and the site's 12:25:00 is the one returned.
  const Case cases[] = {
      {"one server far off, one near", kUnixMs / 1000.0, {far, good}, {}, kUnixMs / 1000},
      {"one server far off alone", kUnixMs / 1000.0, {far}, {}, std::nullopt},
      {"a web date in 9999", kUnixMs / 1000.0, {}, {"Fri, 31 Dec 9999 23:59:59 GMT"}, std::nullopt},
      {"device clock wrong, two servers agree", double(k2030), {good, good}, {}, kUnixMs / 1000},
      {"device clock wrong, a server and a site agree", double(k2030), {good}, {web2022}, 1'647'260'700},
      {"device clock wrong, one server", double(k2030), {good}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::Wall().Set(c.device);
    // Held inside the loop body so that the servers live until Wait returns and are gone before
    // the next case.
    std::vector<std::unique_ptr<FakeSntpServer>> servers;
    std::vector<std::unique_ptr<FakeHttpServer>> sites;
    T::Settings().sntp_servers.clear();
    T::Settings().web_sites.clear();
    for (const auto& reply : c.sntp) {
      servers.push_back(std::make_unique<FakeSntpServer>(reply));
      T::Settings().sntp_servers.push_back(servers.back()->Address());
    }
    for (const auto& date : c.web) {
      sites.push_back(std::make_unique<FakeHttpServer>(date));
      T::Settings().web_sites.push_back(sites.back()->Url());
    }
    EXPECT_EQ(Wait(T::GetNetworkSeconds()), c.expected);
  }
}

TEST_F(NetworkTime, OfflineTheWallClockAnswersOnTheNextFrame) {
  T::Settings().offline = true;
  T::Settings().sntp_servers = {"127.0.0.1:1"};
  const double before = host::Wall().Now();
  host::Wall().Set(1'700'000'000.123);
  auto answer = T::GetNetworkSeconds();
  // The clock could be read at once, but the answer still waits for the loop's posted work, so
  // callers meet the same asynchronous order as when online.
  EXPECT_FALSE(answer.Done());
  loop.RunPosted();
  ASSERT_TRUE(answer.Done());
  EXPECT_EQ(answer.Value(), 1'700'000'000);
  host::Wall().Set(before);
}

// Seeded variants of bad answers, mixed with good ones, from servers and sites on loopback
// (KESTRUNE_TRIAL_VARIANTS and KESTRUNE_TRIAL_SEED make a longer trial by hand). Whatever they
// say, the game's time is a truthful answer, one near its own clock, or none; a lie alone
// never moves it.
TEST_F(NetworkTime, BadAnswersNeverMoveTheClockOnTheirOwn) {
  // atoi gives 0 for text that is not a number, and with 0 variants the loop checks nothing.
  const int variants =
      std::getenv("KESTRUNE_TRIAL_VARIANTS") ? std::atoi(std::getenv("KESTRUNE_TRIAL_VARIANTS")) : 40;
  std::mt19937 rng(std::getenv("KESTRUNE_TRIAL_SEED") ? std::atoi(std::getenv("KESTRUNE_TRIAL_SEED")) : 1);
  // Plain modulo on the generator's output, since the standard distributions may give different
  // numbers in different libraries. n must be above zero.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  const int64_t truth = kUnixMs / 1000;
  const auto good = FakeSntpServer::Reply(kNtpSeconds, 1u << 31);
  // A reply broken in one of the ways a server or the wire breaks one.
  auto bad_reply = [&]() -> std::vector<uint8_t> {
    std::vector<uint8_t> r = good;
    switch (pick(7)) {
      case 0:  // noise
        for (auto& b : r) b = static_cast<uint8_t>(rng());
        break;
      case 1:  // not a server's reply, or not synchronised
        // Byte 0 packs the leap indicator in two bits, the version in three and the mode in three;
        // byte 1 is the stratum, forced to 0 one time in three. A draw can still come out as a
        // proper reply, and it then carries the true time.
        r[0] = static_cast<uint8_t>((pick(4) << 6) | (pick(8) << 3) | pick(8));
        r[1] = static_cast<uint8_t>(pick(3) ? pick(256) : 0);
        break;
      case 2:  // a transmit time anywhere in the era
        // Bytes 40 to 47 hold the transmit time, four for the seconds and four for the fraction.
        for (int i = 40; i < 48; ++i) r[i] = static_cast<uint8_t>(rng());
        break;
      case 3:  // no transmit time
        std::fill(r.begin() + 40, r.end(), 0);
        break;
      case 4:  // cut short or padded
        // Two times in three the reply is cut to between 0 and 47 bytes; otherwise it grows to
        // between 49 and 248. It never keeps its 48 bytes.
        r.resize(static_cast<size_t>(pick(3) ? pick(48) : 49 + pick(200)), 0x5A);
        break;
      case 5:  // silence
        return {};
      default:  // a time years away, well formed
        // Moves the time by 2 to 20,001 days, so it starts beyond the one day that the check below
        // allows. The largest product, 1,728,086,400, still fits an int. From 5,078 days on, the
        // unsigned sum wraps and lands early in the era.
        return FakeSntpServer::Reply(kNtpSeconds + static_cast<uint32_t>(86400 * (2 + pick(20000))), 0);
    }
    return r;
  };
  auto bad_date = [&]() -> std::string {
    static const char* kDates[] = {"Fri, 31 Dec 9999 23:59:59 GMT", "Thu, 07 Feb 2036 06:28:16 GMT",
                                   "Tue, 30 Jun 1942 00:00:00 GMT", "Mon, 14 Mar 2022 12:25:00",
                                   "Mon, 14 Mar 2022 25:61:61 GMT", ""};
    std::string d = "Mon, 14 Mar 2022 12:25:00 GMT";
    switch (pick(4)) {
      case 0:
        // The 6 has to match the number of entries in kDates.
        return kDates[pick(6)];
      case 1:  // a character or two changed
        // Draws printable characters, 32 to 126. A draw may repeat the character already there, so
        // the date can come out unchanged and truthful.
        for (int i = 0, n = 1 + pick(2); i < n; ++i)
          d[static_cast<size_t>(pick(static_cast<int>(d.size())))] = static_cast<char>(32 + pick(95));
        return d;
      case 2:  // a long line of nonsense
        return std::string(static_cast<size_t>(100 + pick(4000)), static_cast<char>('a' + pick(26)));
      default:  // another year
        // Where 14 March is not a Monday in the chosen year, the text is refused for its day of
        // the week; in the other years it is a well-formed date.
        return fmt::format("Mon, 14 Mar {} 12:25:00 GMT", 1000 + pick(9000));
    }
  };
  T::Settings().sntp_timeout_ms = 150;
  T::Settings().web_timeout_ms = 1000;
  int believed = 0, refused = 0, device_off = 0;
  for (int v = 0; v < variants; ++v) {
    // Half the time the device clock is set years wrong, and only two agreeing answers count.
    const bool device_wrong = pick(2);
    device_off += device_wrong;
    host::Wall().Set(device_wrong ? 1'893'456'000.0 : truth + 30.0);
    std::vector<std::unique_ptr<FakeSntpServer>> servers;
    std::vector<std::unique_ptr<FakeHttpServer>> sites;
    T::Settings().sntp_servers.clear();
    T::Settings().web_sites.clear();
    int honest = 0;
    // Kept apart from honest, which only feeds the trace text: the check on refusals rests on
    // truthful servers, not on truthful sites.
    bool honest_server = false;
    for (int i = 0, n = 1 + pick(3); i < n; ++i) {
      const bool truthful = pick(4) == 0;
      honest += truthful;
      honest_server |= truthful;
      servers.push_back(std::make_unique<FakeSntpServer>(truthful ? good : bad_reply()));
      T::Settings().sntp_servers.push_back(servers.back()->Address());
    }
    for (int i = 0, n = pick(3); i < n; ++i) {
      const bool truthful = pick(4) == 0;
      honest += truthful;
      // One bad site in five also answers with status 500, so a date can be refused for its status
      // as well as its text.
      sites.push_back(truthful ? std::make_unique<FakeHttpServer>("Mon, 14 Mar 2022 12:25:00 GMT")
                               : std::make_unique<FakeHttpServer>(bad_date(), pick(5) ? 200 : 500));
      T::Settings().web_sites.push_back(sites.back()->Url());
    }
    SCOPED_TRACE(fmt::format("variant {}: device {}, {} servers, {} sites, {} honest", v,
                             device_wrong ? "wrong" : "right", servers.size(), sites.size(), honest));
    const std::optional<int64_t> now = Wait(T::GetNetworkSeconds());
    if (!now) {
      ++refused;
      // A truthful server agrees with a right device clock, whatever the others say.
      EXPECT_FALSE(!device_wrong && honest_server);
      continue;
    }
    ++believed;
    // Five minutes leaves room for the 28 seconds between the honest sites' 12:25:00 and the
    // honest servers' 12:24:32.
    const bool near_truth = std::abs(*now - truth) <= 300;
    // A false answer within a day of the device clock may be believed, since it moves the time by
    // no more than that.
    const bool near_device = std::abs(*now - static_cast<int64_t>(host::Wall().Now())) <= 86400;
    EXPECT_TRUE(near_truth || near_device) << "believed " << *now;
  }
  std::printf("time answers: %d variants (%d with the device clock wrong): %d believed, %d refused\n",
              variants, device_off, believed, refused);
}

TEST(NetworkTimeBits, SwapEndiannessReversesTheLowFourBytes) {
  // The upper four bytes are dropped: 55 66 77 88 becomes 88 77 66 55, and 11 to 44 leave no trace
  // in the result.
  EXPECT_EQ(T::SwapEndianness(0x1122334455667788ull), 0x88776655ull);
  EXPECT_EQ(T::SwapEndianness(0x000000E5ull), 0xE5000000ull);
}

}  // namespace
}  // namespace kestrune
