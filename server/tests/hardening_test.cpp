// Outside input that once could end the server or break live sync for others.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "harness.hpp"

using namespace th;

namespace {

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(Hardening, DeepNestingIsRefusedBeforeItIsParsed) {
  Server s;
  // Half a million levels, no sign-in: the anonymous route reads the body first.
  auto r = s.post("/v1/auth/anonymous", nested(500000));
  EXPECT_EQ(r.status, 400) << r.raw.substr(0, 200);
  EXPECT_EQ(r.code(), "invalid-argument");
  // The sign-in route ignores what the body holds, so only its nesting decides.
  struct Case {
    const char* what;
    std::string body;
    int status;
  } cases[] = {
      {"64 levels below the root are kept", nested(65), 200},
      {"one level more is refused", nested(66), 400},
      {"brackets inside a text do not count", "{\"a\":\"" + nested(5000) + "\"}", 200},
      {"an escaped quote does not end the text", "{\"a\":\"\\\"" + std::string(100, '[') + "\"}", 200},
  };
  for (auto& c : cases) EXPECT_EQ(s.post("/v1/auth/anonymous", c.body).status, c.status) << c.what;
  Account a = anonymous(s);
  std::string items = "users/" + a.uid + "/items";
  // The first message of a socket, before its sign-in message.
  {
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws(io);
    beast::get_lowest_layer(ws).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), s.port()));
    ws.handshake("127.0.0.1", "/v1/db/listen");
    ws.write(asio::buffer(nested(500000)));
    beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(5));
    beast::flat_buffer b;
    ws.read(b);
    EXPECT_EQ(ts::getStr(ts::parse(beast::buffers_to_string(b.data())), "code"), "invalid-argument");
  }
  EXPECT_EQ(s.post("/v1/db/query", R"({"parent":")" + items + "\"}", a.token).status, 200);
}

TEST(Hardening, InvalidUtf8IsRefusedOnTheWayIn) {
  Server s;
  Account a = anonymous(s);
  std::string items = "users/" + a.uid + "/items";
  struct Case {
    const char* what;
    std::string bytes;
  } bad[] = {
      {"a lone continuation byte", "\x80"},
      {"an overlong slash", "\xC0\xAF"},
      {"an encoded surrogate", "\xED\xA0\x80"},
      {"a cut sequence", "\xE2\x82"},
      {"a byte never used", "\xFF"},
      {"past the last code point", "\xF4\x90\x80\x80"},
      {"a lone low surrogate as an escape", "\\ude00"},
      {"a high surrogate without its pair", "\\ud83dx"},
  };
  for (auto& c : bad) {
    std::string value = R"({"writes":[{"op":"set","path":")" + items + R"(/v","data":{"j":"a)" + c.bytes + R"("}}]})";
    std::string key = R"({"writes":[{"op":"set","path":")" + items + R"(/k","data":{"a)" + c.bytes + R"(":"x"}}]})";
    std::string path = R"({"writes":[{"op":"set","path":")" + items + "/p" + c.bytes + R"(","data":{"j":"x"}}]})";
    for (auto* body : {&value, &key, &path}) {
      auto r = s.post("/v1/db/commit", *body, a.token);
      EXPECT_EQ(r.status, 400) << c.what << ": " << r.raw.substr(0, 200);
      EXPECT_EQ(r.code(), "invalid-argument") << c.what;
    }
    if (c.bytes[0] == '\\') continue;  // an escape means something only inside JSON
    std::string pct;
    for (unsigned char ch : c.bytes) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", ch);
      pct += buf;
    }
    auto st = s.req(http::verb::get, "/v1/storage/o/u%2F" + a.uid + "%2Fx" + pct + ".pdf", "", a.token);
    EXPECT_EQ(st.status, 400) << c.what << " in a storage name: " << st.raw.substr(0, 200);
  }
  // Nothing was stored; good texts in any script still are.
  auto q = s.post("/v1/db/query", R"({"parent":")" + items + "\"}", a.token);
  EXPECT_TRUE(q.body.get("docs")->arrRef().empty());
  auto ok = s.post("/v1/db/commit",
                   R"({"writes":[{"op":"set","path":")" + items + R"(/שלום","data":{"j":"日本語 😀 \u00e9","at":{"$sv":"serverTimestamp"},"by":")" + a.uid + R"("}}]})", a.token);
  EXPECT_EQ(ok.status, 200) << ok.raw;
}

// A power cut right after an answer: the files as they are at that moment, copied
// without closing the server, hold every write the client was told was committed.
TEST(Hardening, AcknowledgedCommitsAreInTheFilesAtOnce) {
  Server s;
  Account a = anonymous(s);
  std::string items = "users/" + a.uid + "/items";
  char tmpl[] = "/tmp/tallora-cut-XXXXXX";
  std::string cut = mkdtemp(tmpl);
  int acknowledged = 0;
  for (int b = 0; b < 20; ++b) {
    std::string writes;
    for (int i = 0; i < 50; ++i)
      writes += std::string(i ? "," : "") + R"({"op":"set","path":")" + items + "/r" + std::to_string(b * 50 + i) +
                R"(","data":{"j":"x","at":{"$sv":"serverTimestamp"},"by":")" + a.uid + R"("}})";
    auto r = s.post("/v1/db/commit", "{\"writes\":[" + writes + "]}", a.token);
    ASSERT_EQ(r.status, 200) << r.raw;
    acknowledged += 50;
    if (b % 5 != 4) continue;
    if (s.postgres()) {
      // The database holds the files: the server itself is killed at once and started again.
      s.crash();
      s.start(0);
      auto q = s.post("/v1/db/query", R"({"parent":")" + items + "\"}", a.token);
      ASSERT_EQ(q.status, 200) << q.raw;
      EXPECT_EQ(int(q.body.get("docs")->arrRef().size()), acknowledged) << "after batch " << b;
      continue;
    }
    std::filesystem::remove_all(cut);
    std::filesystem::copy(s.data(), cut, std::filesystem::copy_options::recursive);
    Server after(cut);
    auto q = after.post("/v1/db/query", R"({"parent":")" + items + "\"}", a.token);
    ASSERT_EQ(q.status, 200) << q.raw;
    EXPECT_EQ(int(q.body.get("docs")->arrRef().size()), acknowledged) << "after batch " << b;
  }
  std::filesystem::remove_all(cut);
}

namespace {

// Opens `count` connections that send one header line and never finish; reports
// on `done` how many it holds, then waits to be killed.
[[noreturn]] void holdHalfOpen(int port, int count, int done) {
  rlimit lim{};
  getrlimit(RLIMIT_NOFILE, &lim);
  lim.rlim_cur = lim.rlim_max;
  setrlimit(RLIMIT_NOFILE, &lim);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(uint16_t(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const char line[] = "POST /v1/db/query HTTP/1.1\r\n";
  int held = 0;
  for (int i = 0; i < count; ++i) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0) break;
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
      close(fd);
      continue;
    }
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 200) == 1 && send(fd, line, sizeof line - 1, MSG_NOSIGNAL) > 0) ++held;
  }
  (void)!write(done, &held, sizeof held);
  for (;;) pause();
}

}  // namespace

TEST(Hardening, AFreshClientIsAnsweredUnderManyHalfOpenConnections) {
  constexpr int kHalfOpen = 25000;
  Server s("", 2048);  // few descriptors, so they really run out
  Account a = anonymous(s);
  rlimit lim{};
  getrlimit(RLIMIT_NOFILE, &lim);
  int perChild = int(std::min<rlim_t>(lim.rlim_max > 200 ? lim.rlim_max - 100 : 100, 12500));
  std::vector<pid_t> kids;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  for (int left = kHalfOpen; left > 0; left -= perChild) {
    pid_t pid = fork();
    if (pid == 0) holdHalfOpen(s.port(), std::min(left, perChild), fds[1]);
    kids.push_back(pid);
  }
  int held = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    int n = 0;
    if (read(fds[0], &n, sizeof n) == sizeof n) held += n;
  }
  close(fds[0]);
  close(fds[1]);
  EXPECT_GT(held, 20000) << "half-open connections made";
  std::string q = R"({"parent":"users/)" + a.uid + R"(/items"})";
  auto answers = std::async(std::launch::async, [&] {
    int ok = 0;
    for (int i = 0; i < 20; ++i) ok += s.post("/v1/db/query", q, a.token).status == 200;
    return ok;
  });
  if (answers.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "no answer within a minute";
    for (pid_t k : kids) kill(k, SIGKILL);
    kill(s.pid(), SIGKILL);  // lets the blocked client go
  }
  try {
    EXPECT_EQ(answers.get(), 20);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  // The accept loop does not spin while it waits for descriptors.
  auto cpu = [&] {
    std::ifstream f("/proc/" + std::to_string(s.pid()) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), {});
    std::istringstream in(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int k = 3; k <= 15 && in >> field; ++k)
      if (k == 14 || k == 15) ticks += std::stol(field);
    return ticks;
  };
  long before = cpu();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(cpu() - before, sysconf(_SC_CLK_TCK) / 2) << "CPU ticks in one idle second";
  for (pid_t k : kids) {
    kill(k, SIGKILL);
    waitpid(k, nullptr, 0);
  }
}

// A zero written with an exponent is zero, not a huge number.
TEST(Hardening, ZerosWithExponentsReadAsZero) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {{"0e-70", 0}, {"[0.000e-70]", 0}, {"-0E+5", 0}, {"{\"a\":0e70,\"b\":\"0e-70\"}", 0}, {"1e-70", 1e-70},
               {"2.5e3", 2500}, {"10e-1", 1},
               {"0.0000000000000000000000000000", 0}, {"[-0.000000000000000000000000000000001]", -1e-33}};
  for (auto& c : cases) {
    ts::Val v = ts::parse(c.text);
    const ts::Val* n = v.isArray() ? &v.arrRef()[0] : v.isMap() ? v.get("a") : &v;
    EXPECT_EQ(n->num(), c.want) << c.text;
    if (v.isMap()) EXPECT_EQ(v.get("b")->s, "0e-70") << "texts keep what they say";
  }
}
