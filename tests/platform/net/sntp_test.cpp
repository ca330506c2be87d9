/*
 * Tests the time client at two levels. Good, damaged and out-of-range replies go straight to the
 * parser as bytes, and then whole queries go over UDP to loopback servers. For the queries the
 * fixture pumps its own loop until the callback has run, because answers are delivered there and
 * not inside the call.
 */
#include "platform/net/sntp.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/net/fake_servers.h"

namespace kestrune::net {
namespace {

using testing_net::FakeSntpServer;

// A good reply with one byte changed.
std::vector<uint8_t> With(size_t at, uint8_t value) {
  // A fraction of 1u << 31 is half of 2^32, so the unchanged reply reads as half a second past the
  // full one.
  std::vector<uint8_t> r = FakeSntpServer::Reply(3'856'249'472u, 1u << 31);
  r[at] = value;
  return r;
}

// Byte 0 packs the leap indicator, version and mode into 2, 3 and 3 bits: 0x1C is 0, 3 and 4, and
// 0xDC differs from it only in leap indicator 3, a clock that is not set. The fraction 4,294,967
// is just under 2^32 / 1000, so it is a hair less than one millisecond and reads as 0.
TEST(Sntp, ReplyIsReadOnlyWhenWholeAndCarryingATransmitTime) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool ok;
    int64_t unix_ms;
  };
  // 3,856,249,472 s and half a second after 1900 is 2022-03-14 12:24:32.500 UTC.
  const Case cases[] = {
      {"good", FakeSntpServer::Reply(3'856'249'472u, 1u << 31), true, 1'647'260'672'500},
      {"fraction truncates", FakeSntpServer::Reply(3'856'249'472u, 4'294'967u), true, 1'647'260'672'000},
      {"short", FakeSntpServer::Reply(3'856'249'472u, 0, 44), false, 0},
      {"empty", {}, false, 0},
      {"zero transmit time", FakeSntpServer::Reply(0, 0), false, 0},
      {"client mode", With(0, 0x1B), false, 0},
      {"broadcast mode", With(0, 0x1D), false, 0},
      {"version 0", With(0, 0x04), false, 0},
      {"version 4", With(0, 0x24), true, 1'647'260'672'500},
      {"clock not set", With(0, 0xDC), false, 0},
      {"refusal (stratum 0)", With(1, 0), false, 0},
      {"stratum 16", With(1, 16), false, 0},
      {"stratum 15", With(1, 15), true, 1'647'260'672'500},
      // 2,100,000,000 s after 1900 would be 1966; read in the next era it is 2102.
      {"1966", FakeSntpServer::Reply(2'100'000'000u, 0), false, 0},
      // 2019-12-31.
      {"before 2020", FakeSntpServer::Reply(3'786'825'600u - 86'400, 0), false, 0},
      {"the next era (2067)", FakeSntpServer::Reply(1'000'000'000u, 0), true, 3'085'978'496'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SntpReply r = ParseSntpReply(c.bytes);
    EXPECT_EQ(r.ok, c.ok) << c.name;
    // The time in a failed reply is not looked at; 0 takes its place in the comparison.
    EXPECT_EQ(r.ok ? r.unix_ms : 0, c.unix_ms) << c.name;
    EXPECT_EQ(r.error.empty(), c.ok) << c.name;
  }
}

struct SntpQuery : testing::Test {
  async::Loop loop;
  async::LoopOverride use{loop};

  SntpReply Ask(const std::string& server, int timeout_ms) {
    std::optional<SntpReply> got;
    QuerySntp(server, timeout_ms, [&](SntpReply r) { got = r; });
    EXPECT_FALSE(got) << "answered inside the call";
    EXPECT_TRUE(testing_net::PumpUntil(loop, [&] { return got.has_value(); }));
    return got.value_or(SntpReply{});
  }
};

TEST_F(SntpQuery, AsksOverUdpAndAnswersOnTheMainLoop) {
  FakeSntpServer server(FakeSntpServer::Reply(3'856'249'472u, 1u << 31));
  SntpReply r = Ask(server.Address(), 2000);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.unix_ms, 1'647'260'672'500);
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(SntpQuery, SilenceShortRepliesAndBadNamesFail) {
  FakeSntpServer silent({});
  FakeSntpServer short_reply(FakeSntpServer::Reply(3'856'249'472u, 0, 20));
  FakeSntpServer zero(FakeSntpServer::Reply(0, 0));
  for (const auto& server : {silent.Address(), short_reply.Address(), zero.Address()}) {
    // The silent server can fail only by running out this timeout, so it is kept short.
    SntpReply r = Ask(server, 200);
    EXPECT_FALSE(r.ok) << server;
    EXPECT_FALSE(r.error.empty()) << server;
  }
}

TEST_F(SntpQuery, AnswersForAClearedLoopAreDropped) {
  FakeSntpServer server(FakeSntpServer::Reply(3'856'249'472u, 0));
  bool called = false;
  QuerySntp(server.Address(), 500, [&](SntpReply) { called = true; });
  loop.Clear();  // as when a game is torn down
  // Gives the loopback answer time to arrive, so that RunPosted would run the callback if it had
  // not been dropped.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  loop.RunPosted();
  EXPECT_FALSE(called);
  EXPECT_TRUE(loop.Idle());
}

}  // namespace
}  // namespace kestrune::net
