/*
 * Asks a time server over UDP for the time and turns its answer into Unix milliseconds.
 * QuerySntpBlocking sends the request, waits for a datagram and hands the received bytes to
 * ParseSntpReply, which checks them and converts the time with NtpToUnixMs. Failures along the way
 * come back as a reply made by Fail, with ok false. QuerySntp runs the same query through
 * RunOffThread.
 */
#include "platform/net/sntp.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/net/off_thread.h"

namespace kestrune::net {
namespace {

// Seconds from 1900-01-01 to 1970-01-01.
constexpr int64_t kNtpToUnixSeconds = 2'208'988'800;

// Checks no bounds: the caller must ensure that at + 3 lies inside the span.
uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
         uint32_t{bytes[at + 3]};
}

SntpReply Fail(std::string error) { return SntpReply{false, 0, std::move(error)}; }

struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

int64_t NtpToUnixMs(uint32_t seconds, uint32_t fraction) {
  // The seconds field runs out on 2036-02-07 and starts again from zero; a value with the
  // top bit clear (before 1968) is read as one of that next era.
  const int64_t era = seconds < (1u << 31) ? int64_t{1} << 32 : 0;
  // The fraction is widened before multiplying, then rounded down: 2^31 is half a second, and 2^31
  // * 1000 >> 32 gives 500.
  const int64_t ms = (era + seconds) * 1000 + (int64_t{fraction} * 1000 >> 32);
  return ms - kNtpToUnixSeconds * 1000;
}

SntpReply ParseSntpReply(std::span<const uint8_t> reply) {
  if (reply.size() < kSntpPacketSize)
    return Fail("reply of " + std::to_string(reply.size()) + " bytes, expected 48");
  // A first byte of 0x24 is 00 100 100 in binary: leap 0, version 4, mode 4.
  const int leap = reply[0] >> 6, version = (reply[0] >> 3) & 7, mode = reply[0] & 7;
  const int stratum = reply[1];
  if (mode != 4) return Fail("reply in mode " + std::to_string(mode) + ", not from a server");
  if (version < 1 || version > 4) return Fail("reply of protocol version " + std::to_string(version));
  // Leap indicator 3 and strata 0 (a refusal) and 16 and up: the server's clock is not set.
  if (leap == 3 || stratum == 0 || stratum > 15)
    return Fail("the server is not synchronised (stratum " + std::to_string(stratum) + ")");
  const uint32_t seconds = ReadBigEndian32(reply, 40);
  const uint32_t fraction = ReadBigEndian32(reply, 44);
  // Must be caught here: NtpToUnixMs would read zero as the start of the 2036 era, which the range
  // check below accepts.
  if (seconds == 0 && fraction == 0) return Fail("reply without a transmit time");
  const int64_t ms = NtpToUnixMs(seconds, fraction);
  if (ms < kEarliestUnixMs || ms >= kLatestUnixMs) return Fail("reply with an impossible transmit time");
  return SntpReply{true, ms, {}};
}

SntpReply QuerySntpBlocking(const std::string& server, int timeout_ms) {
  std::string host = server;
  std::string port = std::to_string(kSntpPort);
  if (auto colon = server.rfind(':'); colon != std::string::npos) {
    host = server.substr(0, colon);
    port = server.substr(colon + 1);
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0 || !found)
    return Fail(host + ": " + gai_strerror(rc));
  Socket sock;
  sock.fd = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  // Connecting a UDP socket sends nothing; it fixes the peer, so recv takes datagrams from that
  // address and port only.
  const bool connected = sock.fd >= 0 && connect(sock.fd, found->ai_addr, found->ai_addrlen) == 0;
  freeaddrinfo(found);
  if (!connected) return Fail(server + ": " + std::strerror(errno));

  std::array<uint8_t, kSntpPacketSize> request{};
  request[0] = 0x1B;  // leap indicator 0, version 3, client mode
  if (send(sock.fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
    return Fail(server + ": " + std::strerror(errno));

  pollfd wait{sock.fd, POLLIN, 0};
  // Either datagram may be lost, and recv alone would then block for good. The timeout covers this
  // wait, not the name lookup above.
  const int ready = poll(&wait, 1, timeout_ms);
  if (ready == 0) return Fail(server + ": no reply within " + std::to_string(timeout_ms) + " ms");
  if (ready < 0) return Fail(server + ": " + std::strerror(errno));
  std::array<uint8_t, kSntpPacketSize> reply{};
  const ssize_t got = recv(sock.fd, reply.data(), reply.size(), 0);
  if (got < 0) return Fail(server + ": " + std::strerror(errno));
  // Passes the received length, not the buffer's, so a short datagram fails the size check instead
  // of being read with zero padding.
  return ParseSntpReply(std::span<const uint8_t>(reply.data(), static_cast<size_t>(got)));
}

void QuerySntp(const std::string& server, int timeout_ms, std::function<void(SntpReply)> done) {
  // The server name is captured by copy, because the thread may outlive the caller's string.
  RunOffThread<SntpReply>([server, timeout_ms] { return QuerySntpBlocking(server, timeout_ms); },
                          std::move(done));
}

}  // namespace kestrune::net
