#include "platform/net/sntp.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/net/fake_servers.h"

namespace kestrune::net {
namespace {

using testing_net::FakeSntpServer;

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
  };
  for (const auto& c : cases) {
    SntpReply r = ParseSntpReply(c.bytes);
    EXPECT_EQ(r.ok, c.ok) << c.name;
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
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  loop.RunPosted();
  EXPECT_FALSE(called);
  EXPECT_TRUE(loop.Idle());
}

}  // namespace
}  // namespace kestrune::net
