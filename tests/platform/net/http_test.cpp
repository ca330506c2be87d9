#include "platform/net/http.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/net/fake_servers.h"

namespace kestrune::net {
namespace {

struct Http : testing::Test {
  async::Loop loop;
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
  r = Get(request);
  close(fd);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace
}  // namespace kestrune::net
