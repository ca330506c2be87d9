#pragma once
// HTTP requests over libcurl, run off the main thread; the reply comes back on the main
// thread. Header names in a reply are lower case.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kestrune::net {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  int timeout_ms = 5000;
  // A longer reply is cut off there and fails: an answer to this game is a few hundred bytes,
  // and a broken or hostile server must not fill the memory.
  size_t max_body_bytes = 64 * 1024;
  // Only the status and headers are wanted: the transfer stops where the body begins.
  bool headers_only = false;
};

struct HttpReply {
  bool ok = false;  // the transfer completed with a 2xx status
  long status = 0;
  std::map<std::string, std::string> headers;
  std::string body;
  std::string error;
};

// Blocks: call it off the main thread.
HttpReply FetchBlocking(const HttpRequest& request);

// `done` runs on the main thread.
void Fetch(HttpRequest request, std::function<void(HttpReply)> done);

}  // namespace kestrune::net
