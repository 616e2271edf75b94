// Starts the real server on a free loopback port in a fresh data folder and
// talks to it over HTTP and WebSocket.
#pragma once
#include <sys/resource.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "json.hpp"

namespace th {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct Reply {
  int status = 0;
  ts::Val body;
  std::string raw;
  std::string code() const {
    auto* e = body.get("error");
    return e ? ts::getStr(*e, "code") : "";
  }
};

class Server {
 public:
  // nofile: a descriptor limit for the server process (0 keeps the test's own).
  explicit Server(std::string data = "", rlim_t nofile = 0) : nofile_(nofile) {
    if (data.empty()) {
      char tmpl[] = "/tmp/tallora-server-test-XXXXXX";
      data = mkdtemp(tmpl);
      owned_ = true;
    }
    data_ = data;
    start(0);
  }
  ~Server() {
    stop();
    if (owned_) std::filesystem::remove_all(data_);
  }
  void start(int port) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      if (nofile_) {
        rlimit lim{nofile_, nofile_};
        setrlimit(RLIMIT_NOFILE, &lim);
      }
      dup2(fds[1], 1);
      close(fds[0]);
      std::string p = std::to_string(port);
      execl(TALLORA_SERVER_BIN, TALLORA_SERVER_BIN, "--data", data_.c_str(), "--port", p.c_str(), "--dev-outbox",
            (char*)nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    if (line.empty()) throw std::runtime_error("server did not start");
    port_ = std::stoi(line);
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int st;
      waitpid(pid_, &st, 0);
      pid_ = -1;
    }
  }
  int port() const { return port_; }
  // Runs an admin command on this data folder; answers its exit status.
  int admin(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
      std::vector<const char*> argv = {TALLORA_SERVER_BIN, "--data", data_.c_str(), "admin"};
      for (auto& a : args) argv.push_back(a.c_str());
      argv.push_back(nullptr);
      int devnull = ::open("/dev/null", O_RDWR);
      dup2(devnull, 0);
      dup2(devnull, 1);
      execv(TALLORA_SERVER_BIN, const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  const std::string& data() const { return data_; }
  pid_t pid() const { return pid_; }

  Reply req(http::verb verb, const std::string& target, const std::string& body = "", const std::string& token = "",
            const std::string& contentType = "application/json", const std::string& extraName = "",
            const std::string& extraValue = "") {
    try {
      return reqOnce(verb, target, body, token, contentType, extraName, extraValue);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(e.what()) + " on " + target);
    }
  }
  Reply reqOnce(http::verb verb, const std::string& target, const std::string& body, const std::string& token,
                const std::string& contentType, const std::string& extraName, const std::string& extraValue) {
    asio::io_context io;
    beast::tcp_stream s(io);
    s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));
    http::request<http::string_body> r{verb, target, 11};
    r.set(http::field::host, "127.0.0.1");
    if (!token.empty()) r.set(http::field::authorization, "Bearer " + token);
    if (!body.empty()) r.set(http::field::content_type, contentType);
    if (!extraName.empty()) r.set(extraName, extraValue);
    r.body() = body;
    r.prepare_payload();
    http::write(s, r);
    beast::flat_buffer b;
    http::response_parser<http::string_body> p;
    p.body_limit(64 * 1024 * 1024);
    http::read(s, b, p);
    Reply out;
    out.status = p.get().result_int();
    out.raw = p.get().body();
    try {
      out.body = ts::parse(out.raw);
    } catch (...) {
    }
    return out;
  }
  Reply post(const std::string& target, const std::string& body, const std::string& token = "") {
    return req(http::verb::post, target, body, token);
  }

 private:
  std::string data_;
  bool owned_ = false;
  pid_t pid_ = -1;
  int port_ = 0;
  rlim_t nofile_ = 0;
};

struct Account {
  std::string uid, token, email;
};

inline Account anonymous(Server& s) {
  auto r = s.post("/v1/auth/anonymous", "{}");
  if (r.status != 200) throw std::runtime_error("anonymous sign-in failed: " + r.raw);
  return {ts::getStr(*r.body.get("user"), "uid"), ts::getStr(r.body, "idToken"), ""};
}

inline std::string oobCodeOf(const std::string& link) {
  auto p = link.find("oobCode=");
  auto e = link.find('&', p);
  return link.substr(p + 8, e == std::string::npos ? std::string::npos : e - p - 8);
}

inline std::string lastLink(Server& s, const std::string& email) {
  auto r = s.req(http::verb::get, "/v1/dev/outbox?to=" + email);
  auto& msgs = r.body.get("messages")->arrRef();
  if (msgs.empty()) throw std::runtime_error("no mail");
  return ts::getStr(msgs[0], "link");
}

inline Account byEmail(Server& s, const std::string& email) {
  auto r = s.post("/v1/auth/sendLink", R"({"email":")" + email + R"(","continueUrl":"app://localhost/auth"})");
  if (r.status != 200) throw std::runtime_error("sendLink failed: " + r.raw);
  std::string code = oobCodeOf(lastLink(s, email));
  auto in = s.post("/v1/auth/signInWithLink", R"({"email":")" + email + R"(","oobCode":")" + code + R"("})");
  if (in.status != 200) throw std::runtime_error("sign-in failed: " + in.raw);
  return {ts::getStr(*in.body.get("user"), "uid"), ts::getStr(in.body, "idToken"), email};
}

// A listening client: sends auth, listens, and reads messages with a time limit.
class Ws {
 public:
  Ws(int port, const std::string& token) : ws_(io_) {
    auto& sock = beast::get_lowest_layer(ws_);
    sock.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    ws_.handshake("127.0.0.1", "/v1/db/listen");
    send(R"({"t":"auth","idToken":")" + token + R"("})");
    auto ready = next();
    if (ts::getStr(ready, "t") != "ready") throw std::runtime_error("not ready");
  }
  void send(const std::string& s) { ws_.write(asio::buffer(s)); }
  ts::Val next(int ms = 3000) {
    beast::get_lowest_layer(ws_).expires_after(std::chrono::milliseconds(ms));
    beast::flat_buffer b;
    ws_.read(b);
    return ts::parse(beast::buffers_to_string(b.data()));
  }

 private:
  asio::io_context io_;
  websocket::stream<beast::tcp_stream> ws_;
};

}  // namespace th

#include "crypto.hpp"
namespace ts {
inline std::string sha256hexForTests(const std::string& b) { return sha256hex(b); }
}  // namespace ts
