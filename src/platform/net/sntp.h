#pragma once
// One time query over SNTP: a 48-byte client request to UDP port 123 and the transmit time of
// the server's reply. Replies are checked before they are believed: a short reply or one with
// no transmit time is a failure, never a date.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kestrune::net {

struct SntpReply {
  bool ok = false;
  int64_t unix_ms = 0;  // server time, milliseconds since 1970-01-01 UTC
  std::string error;
};

inline constexpr int kSntpPacketSize = 48;
inline constexpr uint16_t kSntpPort = 123;

// Times no clock of this game can show: before 2020 or from 2100 on.
inline constexpr int64_t kEarliestUnixMs = 1'577'836'800'000;
inline constexpr int64_t kLatestUnixMs = 4'102'444'800'000;

// Seconds and fraction (2^-32 s) since 1900-01-01 UTC, as milliseconds since 1970; seconds
// before 1968 belong to the era that begins in 2036.
int64_t NtpToUnixMs(uint32_t seconds, uint32_t fraction);

// Reads a reply datagram; fails on fewer than 48 bytes, on anything but a server's reply
// (mode 4, version 1 to 4) from a synchronised clock (stratum 1 to 15), and on a transmit time
// that is zero or outside the years a game clock can show.
SntpReply ParseSntpReply(std::span<const uint8_t> reply);

// Asks `server` ("host" or "host:port") and waits at most timeout_ms for the reply. Blocks:
// call it off the main thread.
SntpReply QuerySntpBlocking(const std::string& server, int timeout_ms);

// The same without blocking; `done` runs on the main thread.
void QuerySntp(const std::string& server, int timeout_ms, std::function<void(SntpReply)> done);

}  // namespace kestrune::net
