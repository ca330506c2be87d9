/*
 * Runs real HTTP exchanges against a loopback server that answers on its own thread. The fixture
 * hands each request to Fetch and then pumps its own loop until the callback has stored a reply,
 * so a test reads like a blocking call. The cases cover a normal exchange, failures, the cap on
 * body size and requests for headers alone.
 */
#include "platform/net/http.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/net/fake_servers.h"

namespace kestrune::net {
namespace {

struct Http : testing::Test {
  async::Loop loop;
  // Declared after the loop, so it is destroyed first, while the loop it was given still exists.
  async::LoopOverride use{loop};

  HttpReply Get(HttpRequest request) {
    std::optional<HttpReply> got;
    Fetch(std::move(request), [&](HttpReply r) { got = std::move(r); });
    EXPECT_TRUE(testing_net::PumpUntil(loop, [&] { return got.has_value(); }));
    return got.value_or(HttpReply{});
  }
};

TEST_F(Http, ReturnsStatusBodyAndLowerCaseHeaders) {
  testing_net::FakeHttpServer server("Mon, 01 Jan 2024 00:00:00 GMT");
  HttpRequest request;
  request.method = "POST";
  request.url = server.Url();
  request.headers = {"Content-Type: application/json"};
  request.body = R"({"a":1})";
  HttpReply r = Get(request);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "ok");
  EXPECT_EQ(r.headers["date"], "Mon, 01 Jan 2024 00:00:00 GMT");
  EXPECT_NE(server.FirstRequest().find("POST / HTTP/1.1"), std::string::npos);
  EXPECT_NE(server.FirstRequest().find("Content-Type: application/json"), std::string::npos);
}

TEST_F(Http, ErrorStatusAndRefusedConnectionsAreFailures) {
  testing_net::FakeHttpServer failing("", 500);
  HttpRequest request;
  request.url = failing.Url();
  HttpReply r = Get(request);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 500);

  uint16_t port = 0;
  int fd = testing_net::BindLoopback(SOCK_STREAM, &port);  // bound, never listening
  request.url = "http://127.0.0.1:" + std::to_string(port) + "/";
  // The socket stays open until the reply is in, so nothing else can take the port and listen on
  // it.
  r = Get(request);
  close(fd);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

// A reply past the cap is cut there and fails, however much more the server would send.
TEST_F(Http, RepliesPastTheSizeCapFailAndStopTheTransfer) {
  // The limit is inclusive: 65,536 bytes pass and 65,537 fail. The 100 MB reply announces its
  // length, while the endless one sends no Content-Length and can only be caught by counting what
  // arrives.
  const struct {
    const char* name;
    int64_t body;
    bool ok;
  } cases[] = {
      {"at the cap", 64 * 1024, true},
      {"one byte over", 64 * 1024 + 1, false},
      {"100 MB", int64_t{100} << 20, false},
      {"endless", testing_net::FakeHttpServer::kEndless, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_net::FakeHttpServer server("", 200, c.body);
    HttpRequest request;
    request.url = server.Url();
    // Shorter than the ten seconds or so that PumpUntil waits, so a stalled transfer ends with its
    // own error rather than an empty default reply.
    request.timeout_ms = 8000;
    HttpReply r = Get(request);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_LE(r.body.size(), request.max_body_bytes);
    if (!c.ok) {
      EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
      // What the server got out before the client hung up is bounded by the socket buffers.
      EXPECT_LT(server.Sent(), int64_t{32} << 20);
    }
  }
}

// A request for headers alone stops at the body, however long, and still succeeds.
TEST_F(Http, AHeadersOnlyRequestIgnoresTheBody) {
  // The end of this body never comes, so the request can only succeed if the transfer is stopped
  // from the client's side.
  testing_net::FakeHttpServer server("Mon, 01 Jan 2024 00:00:00 GMT", 200,
                                     testing_net::FakeHttpServer::kEndless);
  HttpRequest request;
  request.url = server.Url();
  request.headers_only = true;
  request.timeout_ms = 8000;
  HttpReply r = Get(request);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.headers["date"], "Mon, 01 Jan 2024 00:00:00 GMT");
  EXPECT_TRUE(r.body.empty());
}

}  // namespace
}  // namespace kestrune::net
