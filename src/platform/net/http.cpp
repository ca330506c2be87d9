/*
 * Makes HTTP requests with libcurl and gathers each answer into an HttpReply. FetchBlocking sets
 * up a handle and runs the transfer; meanwhile libcurl calls AppendHeader and AppendBody, which
 * both write through one Sink on its stack. A callback can only stop a transfer by returning a
 * short count, so FetchBlocking afterwards reads the Sink and the request to learn why it stopped.
 * Fetch runs the same call through RunOffThread.
 */
#include "platform/net/http.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/net/off_thread.h"

namespace kestrune::net {
namespace {

// Headers beyond this are a broken or hostile server too.
constexpr size_t kMaxHeaderBytes = 64 * 1024;

struct Sink {
  HttpReply& reply;
  const HttpRequest& request;
  size_t header_bytes = 0;
  bool over = false;  // the body or the headers passed their cap
};

// Returning less than was given stops the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* out) {
  auto& sink = *static_cast<Sink*>(out);
  // The refusal ends the transfer with CURLE_WRITE_ERROR, which FetchBlocking accepts as success
  // for such a request.
  if (sink.request.headers_only) return 0;
  // Tested before appending, so the body never passes the cap: with 65,000 bytes held and a cap of
  // 65,536, a piece of 600 is refused whole.
  if (sink.reply.body.size() + size * count > sink.request.max_body_bytes) {
    sink.over = true;
    return 0;
  }
  sink.reply.body.append(data, size * count);
  return size * count;
}

// Keeps the headers of the last response only (a redirect sends several).
size_t AppendHeader(char* data, size_t size, size_t count, void* out) {
  auto& sink = *static_cast<Sink*>(out);
  // Counted over all responses of a redirect chain, since a new status line clears the headers but
  // not this sum.
  sink.header_bytes += size * count;
  if (sink.header_bytes > kMaxHeaderBytes) {
    sink.over = true;
    return 0;
  }
  auto& headers = sink.reply.headers;
  std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    headers.clear();
    return size * count;
  }
  auto colon = line.find(':');
  if (colon == std::string::npos) return size * count;
  std::string name = line.substr(0, colon);
  // Taking unsigned char matters: std::tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string value = line.substr(colon + 1);
  auto first = value.find_first_not_of(" \t");
  auto last = value.find_last_not_of(" \t\r\n");
  // "Age: 5\r\n" is stored as "age" with "5"; a blank value is stored empty, and a repeated name
  // keeps its last value.
  headers[name] = first == std::string::npos ? "" : value.substr(first, last - first + 1);
  return size * count;
}

}  // namespace

HttpReply FetchBlocking(const HttpRequest& request) {
  static std::once_flag init;
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  HttpReply reply;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    reply.error = "cannot start a transfer";
    return reply;
  }
  curl_slist* header_list = nullptr;
  for (const auto& h : request.headers) header_list = curl_slist_append(header_list, h.c_str());
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(header_list, &curl_slist_free_all);

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.method != "GET" && request.method != "HEAD") {
    // libcurl keeps this pointer without copying, so the request must outlive the transfer.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
  }
  // CURLOPT_CUSTOMREQUEST changes only the method's word; without this libcurl would wait for a
  // body that never comes.
  if (request.method == "HEAD") curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout_ms));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  Sink sink{reply, request};
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &AppendHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &sink);

  const CURLcode rc = curl_easy_perform(c);
  // Comes before the result code is judged: headers over their cap also end in a write error,
  // which a headers_only request would otherwise take for success.
  if (sink.over) {
    reply.body.clear();
    reply.error = fmt::format("the reply is larger than {} bytes", request.max_body_bytes);
    return reply;
  }
  const bool stopped_at_body = request.headers_only && rc == CURLE_WRITE_ERROR;
  if (rc != CURLE_OK && !stopped_at_body) {
    reply.error = curl_easy_strerror(rc);
    return reply;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
  reply.ok = reply.status >= 200 && reply.status < 300;
  if (!reply.ok) reply.error = "status " + std::to_string(reply.status);
  return reply;
}

void Fetch(HttpRequest request, std::function<void(HttpReply)> done) {
  RunOffThread<HttpReply>([request = std::move(request)] { return FetchBlocking(request); }, std::move(done));
}

}  // namespace kestrune::net
