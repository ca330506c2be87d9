/*
 * Checks the redemption of gift codes from the window's button to the bag, over real HTTP on
 * loopback. A small server on its own thread gives one prepared answer, and Exchange points the
 * window at it, enters a code and steps the world until a tip comes or the mask goes. The tests
 * compare the resources before and after: a well signed reply adds the counts within range, and a
 * failed one changes nothing. The window's address and timeout are static, so the fixture sets or
 * clears them around each test.
 */
#include "ui/club/gift_bag_win.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "club_fixture.h"
#include "core/def/game_def.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/text_input.h"

namespace kestrune {
namespace {

// A redemption service on loopback: answers each request with `status` and `body`, or keeps
// silent when `status` is 0, or sends `body` over and over without end when `endless`, and
// keeps the last request body.
class GiftServer {
 public:
  // The port is left at 0, so the system picks a free one and getsockname reads it back for Url.
  // The socket already listens when the constructor returns, so a client may connect at once.
  GiftServer(int status, std::string body, bool endless = false)
      : status_(status), body_(std::move(body)), endless_(endless) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    listen(fd_, 4);
    // Started last, when the descriptor that Serve polls is ready.
    thread_ = std::thread([this] { Serve(); });
  }
  // The flag has to be set before the join, or Serve would go on waiting for clients. The socket
  // is closed only after the thread has ended, so the thread does not poll a closed descriptor.
  ~GiftServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(GiftBagWin::kPath);
  }
  // Gives a copy made under the lock, because the server thread may be storing a request at the
  // same time.
  std::string Request() {
    std::lock_guard lock(mutex_);
    return request_;
  }

 private:
  // Takes one connection at a time: reads the request, stores it, answers in one of three ways and
  // closes.
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Waits at most 20 ms, so that a stop is noticed soon even when no client comes.
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      std::string in;
      char buf[4096];
      for (;;) {
        pollfd q{c, POLLIN, 0};
        // A client that sends nothing for 200 ms is taken to be done, so a request without a
        // usable length cannot hold the thread.
        if (poll(&q, 1, 200) <= 0) break;
        ssize_t got = read(c, buf, sizeof buf);
        if (got <= 0) break;
        in.append(buf, static_cast<size_t>(got));
        size_t head = in.find("\r\n\r\n");
        size_t at = in.find("Content-Length: ");
        // The request is whole once the header, its 4-byte end mark and the announced body are in.
        // With the mark at 120 and a length of 50 that takes 174 bytes. The 16 skips the text
        // "Content-Length: " itself.
        if (head != std::string::npos && at != std::string::npos &&
            in.size() >= head + 4 + std::stoul(in.substr(at + 16)))
          break;
      }
      {
        std::lock_guard lock(mutex_);
        request_ = in;
      }
      // The connection stays open without an answer, so the client can only end by its own
      // timeout.
      if (status_ == 0) {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else if (endless_) {
        // No length is announced, so the client cannot tell from the header that the body has no
        // end.
        const std::string head = "HTTP/1.1 " + std::to_string(status_) + " X\r\nConnection: close\r\n\r\n";
        (void)!send(c, head.data(), head.size(), MSG_NOSIGNAL);
        // MSG_NOSIGNAL turns a hang-up by the client into a failed send, which ends the loop;
        // without it the signal could end the whole test program.
        while (!stop_ && send(c, body_.data(), body_.size(), MSG_NOSIGNAL) > 0) {
        }
      } else {
        std::string out = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: application/json\r\n" +
                          "Content-Length: " + std::to_string(body_.size()) +
                          "\r\nConnection: close\r\n\r\n" + body_;
        (void)!write(c, out.data(), out.size());
      }
      close(c);
    }
  }
  int status_;
  std::string body_;
  bool endless_;
  int fd_ = -1;
  uint16_t port_ = 0;
  // Written by the test's thread and read by the server's, hence atomic.
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string request_;
  std::thread thread_;
};

// Builds a reply in the service's form. The items must be valid JSON, since they are parsed here.
// With goodSign false only "sign" is wrong; "c_sign" still fits the content, so a refusal has to
// come from "sign".
std::string Success(const std::string& items, bool goodSign = true) {
  int32_t t = 1'700'000'000;
  nlohmann::json reply = {{"timestamp", t},
                          {"nonce_str", "ABCDE"},
                          {"content", "gift"},
                          {"content_obj", nlohmann::json::parse(items)},
                          {"sign", goodSign ? GiftBagWin::GetSign(t, "ABCDE", GiftBagWin::ClientId) : "0"},
                          {"c_sign", GiftBagWin::GetSign(t, "gift", GiftBagWin::ClientId)}};
  return reply.dump();
}

struct Gift : testing_support::ClubWorld {
  // Set anew for each test, because the value is static and a test may lower it.
  Gift() { GiftBagWin::TimeoutMs = 800; }
  // Clears the address, so that no later test starts with that of a server already gone.
  ~Gift() override { GiftBagWin::ApiUrl.clear(); }
  // Redeems a code as a player would and returns once the outcome is shown or the wait runs out.
  // The window is left open, so a caller that goes round again closes it first.
  void Exchange(const std::string& url, const std::string& code) {
    GiftBagWin::ApiUrl = url;
    UIExtension::OpenUI<GiftBagWin>();
    Step();
    Node("GiftBagWin", "InputCDKey")->Get<widgets::TextInput>()->SetText(code);
    Tap("GiftBagWin", "Btn_Exchange");
    // Counted after the tap. A refusal given at once has its tip already and no mask, so the
    // missing mask ends the wait.
    size_t before = tips.size();
    // The reply crosses a real socket, so real time must pass as well as steps. Sixty rounds of 25
    // ms make 1.5 seconds, more than the fixture's timeout of 800 ms.
    for (int i = 0; i < 60 && tips.size() == before && UIExtension::GetUI<MaskWin>(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      Step(0.05f);
    }
    Steps(0.6f);
  }
};

TEST_F(Gift, TheSignatureIsTheHexSha1OfTimeNonceAndClient) {
  // The digest of "-1ABCDEclient".
  EXPECT_EQ(GiftBagWin::GetSign(-1, "ABCDE", "client"), "1788b8476e61ff3c5e99725f4c7f697e836af0e6");
  // SHA-1 gives 20 bytes, which are 40 hex digits whatever the input.
  EXPECT_EQ(GiftBagWin::GetSign(0, "x", "y").size(), 40u);
  // The quote and the backslash come back unchanged after parsing, so the code is escaped when the
  // body is built.
  nlohmann::json body = nlohmann::json::parse(GiftBagWin::RequestBody("a\"b\\c", "u1", 5));
  EXPECT_EQ(body["gift_code"], "a\"b\\c");
  EXPECT_EQ(body["timestamp"], 5);
  EXPECT_EQ(GiftBagWin::RequestBody("", "u", 5).find(' '), std::string::npos);
}

TEST_F(Gift, AGoodReplyAddsItsSoundItemsAndSkipsTheRest) {
  // Only the first item counts. The others have a negative count, an unknown id and a name with
  // too few parts; each is passed over without spoiling the 30.
  GiftServer server(200, Success(R"([{"name":"7/x/1/7","number":30},{"name":"7/x/1/7","number":-5},
                                      {"name":"99999/x/1/7","number":1},{"name":"7/x","number":1}])"));
  Exchange(server.Url(), "SECRET-CODE");
  EXPECT_EQ(Res().mdiamond(), 30);
  // The body starts 4 bytes after the start of the blank line that ends the header.
  nlohmann::json sent = nlohmann::json::parse(server.Request().substr(server.Request().find("\r\n\r\n") + 4));
  EXPECT_EQ(sent["gift_code"], "SECRET-CODE");
  // Computed again from the timestamp that was sent, so the check does not depend on the clock.
  EXPECT_EQ(sent["sign"], GiftBagWin::GetSign(sent["timestamp"].get<int32_t>(), GiftBagWin::NonceStr,
                                              GiftBagWin::ClientId));
  EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
  EXPECT_NE(UIExtension::GetUI<GiftBagWin>(), nullptr);
}

// A correctly signed reply is still only believed within each item's range: a count past it
// is refused whole, never cut to 32 bits or wrapped, and the counts within it are granted.
TEST_F(Gift, CountsOutsideAnItemsRangeAreRefused) {
  // Near the top on purpose: 2000000000 + 2147483647 does not fit in 32 bits, so the last item
  // must stop at 2147483647.
  models->bag.ArchBag().mutable_basicres()->set_mdiamond(2'000'000'000);
  const GArch::BasicResources before = Res();
  const size_t turrets = models->bag.DicTurret().size();
  const int32_t patrols = models->hangUp.MaxPatrol;
  // Two items are within range, the 1200 of item 2 and the last one of item 7. Note 2147483648,
  // just one past the largest 32-bit count, which is refused whole.
  GiftServer server(200, Success(R"([{"name":"1/x/1/7","number":99999999999},
                                      {"name":"7/x/1/7","number":2147483648},
                                      {"name":"7/x/1/7","number":1.5e12},
                                      {"name":"100/x/1/1","number":1000000},
                                      {"name":"12/x/1/1","number":2},
                                      {"name":"2/x/1/7","number":1200},
                                      {"name":"7/x/1/7","number":2147483647}])"));
  Exchange(server.Url(), "CODE");
  EXPECT_EQ(Res().menergy(), before.menergy());
  EXPECT_EQ(Res().mmetal(), before.mmetal() + 1200);
  EXPECT_EQ(Res().mdiamond(), std::numeric_limits<int32_t>::max()) << "a grant stops at the top";
  EXPECT_EQ(models->bag.DicTurret().size(), turrets);
  EXPECT_EQ(models->hangUp.MaxPatrol, patrols);
}

TEST_F(Gift, EveryFailureShowsATipAndGrantsNothing) {
  struct Case {
    int status;
    std::string body;
    std::string tip;
  };
  // In turn a wrong signature, an error status whose own message becomes the tip, a body that is
  // not JSON, and silence until the timeout.
  for (const Case& c : {Case{200, Success(R"([{"name":"7/x/1/7","number":30}])", false), "签名效验异常！"},
                        Case{400, R"({"error":7,"message":"兑换码已使用"})", "兑换码已使用"},
                        Case{200, "{not json", std::string(GiftBagWin::kFailed)},
                        Case{0, "", std::string(GiftBagWin::kFailed)}}) {
    // A new server for each case; it stops at the end of the round, after the window is closed.
    GiftServer server(c.status, c.body);
    Exchange(server.Url(), "CODE");
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(LastTip(), c.tip) << c.status;
    EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
    UIExtension::CloseUI<GiftBagWin>();
    Step();
  }
  Exchange("", "CODE");  // no service configured
  EXPECT_EQ(LastTip(), GiftBagWin::kFailed);
  // The first case carried 30 diamonds under its bad signature, so 0 shows that they were held
  // back.
  EXPECT_EQ(Res().mdiamond(), 0);
}

// Seeded variants of what a redemption service may send back, from well signed replies with
// counts of every kind to bad signatures, error pages, cut, oversized, endless, nested or
// silent replies (KESTRUNE_TRIAL_VARIANTS and KESTRUNE_TRIAL_SEED make a longer trial by
// hand). Each ends with the resources as they were or raised by exactly the counts within
// their items' ranges, never wrapped, and with a short tip the player can read.
TEST_F(Gift, EveryReplyEndsInTheOldOrTheNewResourcesWithATip) {
  const char* env = std::getenv("KESTRUNE_TRIAL_VARIANTS");
  const int variants = env ? std::atoi(env) : 40;
  // The generator gives the same numbers for the same seed, so a failing trial can be repeated by
  // its seed.
  std::mt19937 rng(std::getenv("KESTRUNE_TRIAL_SEED") ? std::atoi(std::getenv("KESTRUNE_TRIAL_SEED")) : 1);
  // Gives a number from 0 to n - 1; n must be above 0.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  GiftBagWin::TimeoutMs = 400;
  std::vector<size_t> logged;
  // Keeps just the length of each log message, which is all that the check at the end needs.
  log::Sink previous = log::SetSink([&](log::Level, std::string_view m) { logged.push_back(m.size()); });
  static const char* kNames[] = {"1/x/1/7",     "2/x/1/7", "3/x/1/7",   "7/x/1/7",
                                 "99999/x/1/7", "7/x",     "abc/x/1/1", ""};
  // The first nine are whole numbers and the last four are not, which the index test below relies
  // on. 4294967326 is 2^32 + 30, so a count cut to 32 bits would show up as a grant of 30.
  static const std::string kNumbers[] = {
      "-1",          "0",          "1",      "30",     "2147483647", "2147483648", "4294967326",
      "99999999999", "5000000001", "1.5e12", "\"30\"", "null",       "true"};
  std::map<std::string, int> outcomes;
  for (int v = 0; v < variants; ++v) {
    // A player who may already hold near the most a count takes.
    auto& res = *models->bag.ArchBag().mutable_basicres();
    res.set_mdiamond(pick(2) ? pick(1000) : INT32_MAX - pick(100));
    res.set_menergy(pick(2) ? pick(1000) : GameDef::m_MaxNum - pick(100));
    res.set_mreiki(pick(1000));
    // A copy, not a reference, because the exchange changes the resources behind res.
    const GArch::BasicResources before = res;
    // The counts a good reply carries, and what they must come to.
    int64_t diamonds = before.mdiamond(), energy = before.menergy(), metal = before.mmetal(),
            reiki = before.mreiki();
    std::string items = "[";
    // Adds up to four items and works out alongside what the bag must hold if the reply is
    // accepted.
    for (int i = 0, n = pick(5); i < n; ++i) {
      const int name = pick(8), number = pick(13);
      items +=
          fmt::format("{}{{\"name\":\"{}\",\"number\":{}}}", i ? "," : "", kNames[name], kNumbers[number]);
      // One grant is a 32-bit count, whatever the item holds in all.
      const int64_t count = number < 9 ? std::stoll(kNumbers[number]) : 0;
      // Counts outside 1 to 2147483647 are refused whole, so they add nothing to the expected
      // sums.
      if (count < 1 || count > INT32_MAX) continue;
      // The names stand in the order energy, metal, reiki, diamonds. The first two stop at the
      // game's own limit and the other two at the largest 32-bit number. The names from index 4 on
      // are not expected to grant anything.
      if (name == 0) energy = std::min(energy + count, GameDef::m_MaxNum);
      if (name == 1) metal = std::min(metal + count, GameDef::m_MaxNum);
      if (name == 2) reiki = std::min<int64_t>(reiki + count, INT32_MAX);
      if (name == 3) diamonds = std::min<int64_t>(diamonds + count, INT32_MAX);
    }
    items += "]";
    std::unique_ptr<GiftServer> server;
    // Ten kinds with equal chances; 0 and 1 are both good replies, so about one in five may grant.
    const int kind = pick(10);
    const char* kKinds[] = {"good",  "good",      "bad signature", "error page", "cut",
                            "noise", "oversized", "endless",       "nested",     "silence"};
    switch (kind) {
      case 0:
      case 1:
        server = std::make_unique<GiftServer>(200, Success(items));
        break;
      case 2:
        server = std::make_unique<GiftServer>(200, Success(items, false));
        break;
      // Half of these carry a short message to show and half one of up to 59999 letters, which the
      // limit on the tip's length is there for.
      case 3:
        server = std::make_unique<GiftServer>(
            400 + pick(200),
            pick(2) ? R"({"error":7,"message":"兑换码已使用"})"
                    : R"({"message":")" + std::string(static_cast<size_t>(pick(60000)), 'x') + "\"}");
        break;
      // Keeps from nothing to all but the last byte, so the closing brace is always missing. The
      // announced length fits the cut text, so only the JSON is incomplete.
      case 4: {
        const std::string whole = Success(items);
        server = std::make_unique<GiftServer>(
            200, whole.substr(0, static_cast<size_t>(pick(static_cast<int>(whole.size())))));
        break;
      }
      // Random bytes, up to 2999 of them and possibly none, which need not be valid text.
      case 5: {
        std::string noise(static_cast<size_t>(pick(3000)), ' ');
        for (char& c : noise) c = static_cast<char>(rng());
        server = std::make_unique<GiftServer>(200, noise);
        break;
      }
      // The padding goes in right after the opening brace, so the reply stays valid JSON with a
      // good signature. Only its size, above 65536 bytes, is left as a reason to refuse it.
      case 6: {
        std::string padded = Success(items);
        padded.insert(1, "\"pad\":\"" + std::string(static_cast<size_t>(65536 + pick(1 << 20)), 'p') + "\",");
        server = std::make_unique<GiftServer>(200, padded);
        break;
      }
      // Opening brackets without end, so both the size and the nesting of the reply keep growing
      // until the client gives up.
      case 7:
        server = std::make_unique<GiftServer>(200, std::string(65536, '['), true);
        break;
      // Each bracket is closed, so this is valid JSON of 1000 to 30999 levels. It stays below
      // 65536 bytes, so depth is tested apart from size.
      case 8: {
        const size_t depth = static_cast<size_t>(1000 + pick(30000));
        server = std::make_unique<GiftServer>(200, std::string(depth, '[') + std::string(depth, ']'));
        break;
      }
      default:
        server = std::make_unique<GiftServer>(0, "");
    }
    // An accepted reply may still hold no usable item; the expected sums then equal the old ones.
    const bool granting = kind < 2;
    SCOPED_TRACE(fmt::format("variant {}: {} {}", v, kKinds[kind], items));
    // Tips come from the window and, one for each grant, from the bag.
    const size_t tipsBefore = tips.size(), grantTipsBefore = hooks.tips.size();
    Exchange(server->Url(), "CODE");
    ++outcomes[kKinds[kind]];
    EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
    ASSERT_GT(tips.size() + hooks.tips.size(), tipsBefore + grantTipsBefore)
        << "the player is told what came of it";
    // The size is in bytes, so a tip in Chinese reaches the limit with fewer characters than a
    // Latin one.
    for (size_t t = tipsBefore; t < tips.size(); ++t)
      EXPECT_LE(tips[t].size(), 200u) << tips[t].substr(0, 80);
    // All four are checked for every kind, so a refused reply that granted only part of its items
    // would be noticed.
    EXPECT_EQ(Res().mdiamond(), granting ? diamonds : before.mdiamond());
    EXPECT_EQ(Res().menergy(), granting ? energy : before.menergy());
    EXPECT_EQ(Res().mmetal(), granting ? metal : before.mmetal());
    EXPECT_EQ(Res().mreiki(), granting ? reiki : before.mreiki());
    UIExtension::CloseUI<GiftBagWin>();
    Step();
  }
  // The sink writes into a local vector, so the previous one is put back before that vector is
  // gone.
  log::SetSink(previous);
  EXPECT_LE(logged.empty() ? 0 : *std::max_element(logged.begin(), logged.end()), 1024u)
      << "log lines stay short";
  std::string told;
  for (const auto& [kind, n] : outcomes) told += fmt::format(" {} {},", kind, n);
  std::printf("gift replies: %d variants:%s\n", variants, told.c_str());
}

}  // namespace
}  // namespace kestrune
