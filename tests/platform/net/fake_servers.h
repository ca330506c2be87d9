#pragma once
// Time and web servers on loopback for the network tests, each answering on a thread of its
// own, plus a helper that drives the main-thread loop until a result is in.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/loop.h"

namespace kestrune::testing_net {

// Binds a socket of `type` to 127.0.0.1 on a free port.
inline int BindLoopback(int type, uint16_t* port) {
  int fd = socket(AF_INET, type, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

// Answers every request with `reply` after `delay`; an empty reply means silence.
class FakeSntpServer {
 public:
  explicit FakeSntpServer(std::vector<uint8_t> reply, std::chrono::milliseconds delay = {})
      : reply_(std::move(reply)), delay_(delay) {
    fd_ = BindLoopback(SOCK_DGRAM, &port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeSntpServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  int Requests() const { return requests_; }

  // A 48-byte reply whose transmit time is seconds.fraction since 1900.
  static std::vector<uint8_t> Reply(uint32_t seconds, uint32_t fraction, size_t size = 48) {
    std::vector<uint8_t> r(48, 0);
    r[0] = 0x1C;  // version 3, server
    r[1] = 2;     // stratum: synchronised to a reference server
    for (int i = 0; i < 4; ++i) {
      r[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
      r[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
    }
    r.resize(size);
    return r;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      std::array<uint8_t, 64> request{};
      sockaddr_in from{};
      socklen_t len = sizeof from;
      ssize_t got =
          recvfrom(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (got != 48 || request[0] != 0x1B) continue;
      ++requests_;
      std::this_thread::sleep_for(delay_);
      if (!reply_.empty())
        sendto(fd_, reply_.data(), reply_.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    }
  }

  std::vector<uint8_t> reply_;
  std::chrono::milliseconds delay_;
  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// Answers every request with `status` and a Date header of `date` (none when empty), and a
// body of "ok", of `body_bytes` bytes, or (kEndless) one that never ends.
class FakeHttpServer {
 public:
  static constexpr int64_t kEndless = -1;
  explicit FakeHttpServer(std::string date, int status = 200, int64_t body_bytes = 2)
      : date_(std::move(date)), status_(status), body_bytes_(body_bytes) {
    fd_ = BindLoopback(SOCK_STREAM, &port_);
    listen(fd_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeHttpServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int Requests() const { return requests_; }
  // Body bytes sent so far, over all requests.
  int64_t Sent() const { return sent_; }
  // The first request's text; read it once Requests() is above 0.
  const std::string& FirstRequest() const { return last_request_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = recv(client, buf, sizeof buf, 0);
        if (got <= 0) break;
        request.append(buf, static_cast<size_t>(got));
      }
      if (requests_ == 0) last_request_ = request;
      ++requests_;
      std::string reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\n";
      if (!date_.empty()) reply += "Date: " + date_ + "\r\n";
      if (body_bytes_ != kEndless) reply += "Content-Length: " + std::to_string(body_bytes_) + "\r\n";
      reply += "Connection: close\r\n\r\n";
      send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      const std::string block(body_bytes_ == 2 ? "ok" : std::string(64 * 1024, 'x'));
      for (int64_t left = body_bytes_; !stop_ && (body_bytes_ == kEndless || left > 0);) {
        const size_t n = body_bytes_ == kEndless ? block.size() : std::min<size_t>(block.size(), left);
        const ssize_t put = send(client, block.data(), n, MSG_NOSIGNAL);
        if (put <= 0) break;  // the client hung up
        sent_ += put;
        left -= put;
      }
      close(client);
    }
  }

  std::string date_;
  int status_;
  int64_t body_bytes_;
  std::atomic<int64_t> sent_{0};
  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::string last_request_;
  std::thread thread_;
};

// Runs the loop's posted work until `done` or about ten seconds have passed.
inline bool PumpUntil(async::Loop& loop, const std::function<bool()>& done) {
  for (int i = 0; i < 10000 && !done(); ++i) {
    loop.RunPosted();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace kestrune::testing_net
