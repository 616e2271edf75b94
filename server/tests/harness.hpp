// Starts the real server on a free loopback port in a fresh data folder and
// talks to it over HTTP and WebSocket. With TALLORA_TEST_POSTGRES (a URL, or
// TALLORA_TEST_POSTGRES_FILE naming a file that holds one) every server keeps
// its data in a fresh PostgreSQL database instead, and several servers may
// share one.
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
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "json.hpp"
#include "schema.hpp"
#include "sql.hpp"

namespace th {

// The cluster the tests run against, or "" for SQLite.
inline std::string postgresBase() {
  // A variable that is set but empty counts as unset. The direct URL wins over the file.
  if (const char* u = std::getenv("TALLORA_TEST_POSTGRES"); u && *u) return u;
  if (const char* f = std::getenv("TALLORA_TEST_POSTGRES_FILE"); f && *f) {
    std::ifstream in(f);
    std::string url;
    // Only the first line is read. An empty one throws, so a bad file cannot quietly turn a
    // PostgreSQL run into a SQLite run.
    std::getline(in, url);
    if (url.empty()) throw std::runtime_error(std::string("no cluster address in ") + f);
    return url;
  }
  return "";
}
inline bool onPostgres() { return !postgresBase().empty(); }

// The base URL with another database name.
inline std::string withDatabase(const std::string& base, const std::string& name) {
  auto q = base.find('?');
  std::string head = base.substr(0, q), tail = q == std::string::npos ? "" : base.substr(q);
  auto slash = head.rfind('/');
  if (slash == std::string::npos || slash < head.find("://") + 3) return head + "/" + name + tail;
  return head.substr(0, slash + 1) + name + tail;
}

// A database of its own for one test, dropped at the end.
class ScratchPg {
 public:
  // The process id keeps parallel test programs apart, the counter keeps databases within one
  // program apart, and the random part covers a reused process id. The leading letter is needed
  // because an unquoted SQL name cannot start with a digit.
  ScratchPg() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    name_ = "t" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(rd() % 1000000);
    auto admin = ts::Sql::postgres(postgresBase());
    admin->exec(("CREATE DATABASE " + name_).c_str());  // the name is made here of letters and digits
    url_ = withDatabase(postgresBase(), name_);
  }
  // FORCE ends connections that are still open, which would otherwise block the drop. Errors are
  // swallowed because an exception leaving a destructor would end the test program.
  ~ScratchPg() {
    try {
      auto admin = ts::Sql::postgres(postgresBase());
      admin->exec(("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str());
    } catch (...) {
    }
  }
  const std::string& url() const { return url_; }

 private:
  std::string name_, url_;
};

// A store with the server's tables, on the engine under test.
struct ScratchDb {
  ScratchDb() {
    char tmpl[] = "/tmp/tallora-scratch-XXXXXX";
    // mkdtemp writes the final name over the X's, so the template must be a writable array. The
    // folder is made for PostgreSQL too, though no database file goes into it.
    dir = mkdtemp(tmpl);
    if (onPostgres()) {
      pg = std::make_unique<ScratchPg>();
      db = ts::Sql::postgres(pg->url());
    } else {
      db = std::make_unique<ts::Sql>(dir + "/t.db");
    }
    ts::createSchema(*db);
  }
  ~ScratchDb() {
    // The connection closes before its files are removed. On PostgreSQL it is also closed before
    // pg drops the database, since members are destroyed after this body.
    db.reset();
    std::filesystem::remove_all(dir);
  }
  // Another connection to the same store.
  std::unique_ptr<ts::Sql> reopen() const {
    return pg ? ts::Sql::postgres(pg->url()) : std::make_unique<ts::Sql>(dir + "/t.db");
  }
  std::string dir;
  std::unique_ptr<ScratchPg> pg;
  std::unique_ptr<ts::Sql> db;
};

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// When the answer is not JSON, body keeps its default value, so failure messages are better built
// from raw.
struct Reply {
  int status = 0;
  ts::Val body;
  std::string raw;
  std::string code() const {
    auto* e = body.get("error");
    return e ? ts::getStr(*e, "code") : "";
  }
};

// Owns one server process: a constructor or sharing starts it, and the destructor stops it before
// deleting the folder. Servers made by sharing hold the same scratch database, which is dropped
// when the last of them goes.
class Server {
 public:
  // nofile: a descriptor limit for the server process (0 keeps the test's own).
  explicit Server(std::string data = "", rlim_t nofile = 0) : nofile_(nofile) {
    // Only a folder made here is deleted later. A folder passed in gets no PostgreSQL database, so
    // such a server runs on the SQLite file in that folder.
    if (data.empty()) {
      char tmpl[] = "/tmp/tallora-server-test-XXXXXX";
      data = mkdtemp(tmpl);
      owned_ = true;
      if (onPostgres()) pg_ = std::make_shared<ScratchPg>();
    }
    data_ = data;
    start(0);
  }
  // Another server on the same database and signing key (PostgreSQL only);
  // keyDir: a folder whose signing.key it takes instead.
  static std::unique_ptr<Server> sharing(const Server& other, const std::string& keyDir = "") {
    // The constructor is private, so make_unique cannot reach it. The new server does not own the
    // folder, so the other one must live on while its key file is needed.
    std::unique_ptr<Server> s(new Server(other.pg_, keyDir.empty() ? other.data_ : keyDir));
    s->start(0);
    return s;
  }
  ~Server() {
    stop();
    if (owned_) std::filesystem::remove_all(data_);
  }
  // The store this server keeps its data in, opened beside it.
  std::unique_ptr<ts::Sql> openDb() const {
    return pg_ ? ts::Sql::postgres(pg_->url()) : std::make_unique<ts::Sql>(data_ + "/tallora.db");
  }
  // Speaks for this server alone; onPostgres tells what the whole run is set to.
  bool postgres() const { return pg_ != nullptr; }
  // Port 0 lets the system choose. The child's standard output is a pipe, and its first line is
  // read as the port, so this call blocks until that line arrives or the child ends.
  void start(int port) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      // Set after the fork, so the limit binds only the child and carries over to the program it
      // executes.
      if (nofile_) {
        rlimit lim{nofile_, nofile_};
        setrlimit(RLIMIT_NOFILE, &lim);
      }
      dup2(fds[1], 1);
      close(fds[0]);
      std::string p = std::to_string(port);
      auto args = storeArgs();
      // These pointers lead into args and p, which must stay alive until execv.
      std::vector<const char*> argv = {TALLORA_SERVER_BIN};
      for (auto& a : args) argv.push_back(a.c_str());
      for (const char* a : {"--port", p.c_str(), "--dev-outbox"}) argv.push_back(a);
      argv.push_back(nullptr);
      execv(TALLORA_SERVER_BIN, const_cast<char* const*>(argv.data()));
      // Reached only if execv fails. _exit leaves without running the exit handlers copied from
      // the test program; the pipe then closes and the parent finds an empty line.
      _exit(127);
    }
    // While the parent held this end open, read would never report the end of the pipe, and a
    // child that died early would hang the test.
    close(fds[1]);
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    if (line.empty()) throw std::runtime_error("server did not start");
    port_ = std::stoi(line);
  }
  // Ends the process at once, as a crash would.
  void crash() {
    // The guard makes a second call harmless and matters for more than tidiness: kill with -1
    // would signal every process the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      int st;
      // Waiting reaps the child, so the old process is gone before a test starts the server again
      // on the same store.
      waitpid(pid_, &st, 0);
      pid_ = -1;
    }
  }
  void stop() {
    if (pid_ > 0) {
      // Unlike crash, this asks the server to end by itself and waits for it without a time limit.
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
      auto store = storeArgs();
      std::vector<const char*> argv = {TALLORA_SERVER_BIN};
      for (auto& a : store) argv.push_back(a.c_str());
      argv.push_back("admin");
      for (auto& a : args) argv.push_back(a.c_str());
      argv.push_back(nullptr);
      // Input and output go to /dev/null, so callers judge by the exit status alone. Standard
      // error still shows.
      int devnull = ::open("/dev/null", O_RDWR);
      dup2(devnull, 0);
      dup2(devnull, 1);
      execv(TALLORA_SERVER_BIN, const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    // Gives -1 when a signal ended the command, and 127 when the program could not be executed.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  const std::string& data() const { return data_; }
  pid_t pid() const { return pid_; }

  // Adds the target to the error text, since a bare network error would not tell which request
  // failed.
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
    // Each request opens a connection of its own and blocks until the answer is complete; nothing
    // here limits the wait.
    asio::io_context io;
    beast::tcp_stream s(io);
    s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));
    http::request<http::string_body> r{verb, target, 11};
    r.set(http::field::host, "127.0.0.1");
    if (!token.empty()) r.set(http::field::authorization, "Bearer " + token);
    if (!body.empty()) r.set(http::field::content_type, contentType);
    if (!extraName.empty()) r.set(extraName, extraValue);
    r.body() = body;
    // Sets Content-Length from the body, so it must come after the body is assigned.
    r.prepare_payload();
    http::write(s, r);
    beast::flat_buffer b;
    http::response_parser<http::string_body> p;
    // Raised because Beast's default limit for a response body is smaller and would fail large
    // downloads.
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
  // Only stores its arguments; sharing calls start afterwards.
  Server(std::shared_ptr<ScratchPg> pg, std::string data) : data_(std::move(data)), pg_(std::move(pg)) {}
  std::vector<std::string> storeArgs() const {
    // On PostgreSQL the signing key still comes from a file, so the data folder is needed there as
    // well.
    if (!pg_) return {"--data", data_};
    return {"--postgres", pg_->url(), "--signing-key", data_ + "/signing.key"};
  }
  std::string data_;
  std::shared_ptr<ScratchPg> pg_;
  bool owned_ = false;
  pid_t pid_ = -1;
  int port_ = 0;
  rlim_t nofile_ = 0;
};

// One sign-in, not one user: two of these may share a uid and hold different tokens. The email is
// empty for anonymous accounts.
struct Account {
  std::string uid, token, email;
};

inline Account anonymous(Server& s) {
  auto r = s.post("/v1/auth/anonymous", "{}");
  if (r.status != 200) throw std::runtime_error("anonymous sign-in failed: " + r.raw);
  return {ts::getStr(*r.body.get("user"), "uid"), ts::getStr(r.body, "idToken"), ""};
}

// Skips the 8 characters of "oobCode=" and stops at the next & or the end: "?oobCode=AB&x=1" gives
// AB. The link must contain the parameter.
inline std::string oobCodeOf(const std::string& link) {
  auto p = link.find("oobCode=");
  auto e = link.find('&', p);
  return link.substr(p + 8, e == std::string::npos ? std::string::npos : e - p - 8);
}

// Depends on the --dev-outbox flag that start passes. Takes the first message listed, which must
// be the newest when byEmail runs again for the same address.
inline std::string lastLink(Server& s, const std::string& email) {
  auto r = s.req(http::verb::get, "/v1/dev/outbox?to=" + email);
  auto& msgs = r.body.get("messages")->arrRef();
  if (msgs.empty()) throw std::runtime_error("no mail");
  return ts::getStr(msgs[0], "link");
}

// Goes through the whole link sign-in: request a mail, read the code from the outbox, trade it for
// a token. Failures throw, so a test stops here and does not go on with an empty token.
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
  // The server expects the sign-in as the first message. Its "ready" is consumed here, so a test's
  // first next() returns the answer to its own message.
  Ws(int port, const std::string& token) : ws_(io_) {
    auto& sock = beast::get_lowest_layer(ws_);
    sock.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    ws_.handshake("127.0.0.1", "/v1/db/listen");
    send(R"({"t":"auth","idToken":")" + token + R"("})");
    auto ready = next();
    if (ts::getStr(ready, "t") != "ready") throw std::runtime_error("not ready");
  }
  void send(const std::string& s) { ws_.write(asio::buffer(s)); }
  // The next message; throws when none comes within ms.
  ts::Val next(int ms = 3000) {
    beast::flat_buffer b;
    beast::error_code ec;
    bool done = false;
    // An asynchronous read is used because run_for can bound it. The handler writes to locals of
    // this call, so it must have run before the function returns.
    ws_.async_read(b, [&](beast::error_code e, size_t) {
      ec = e;
      done = true;
    });
    // A context that ran out of work stays stopped, and run_for would return at once without this.
    io_.restart();
    io_.run_for(std::chrono::milliseconds(ms));
    if (!done) {
      // Cancelling and running once more makes the pending handler finish while b, ec and done
      // still exist.
      beast::get_lowest_layer(ws_).cancel();
      io_.restart();
      io_.run();
      throw std::runtime_error("no message within " + std::to_string(ms) + " ms");
    }
    if (ec) throw beast::system_error(ec);
    return ts::parse(beast::buffers_to_string(b.data()));
  }

 private:
  // Declared before ws_, which is built on it and must be destroyed first.
  asio::io_context io_;
  websocket::stream<beast::tcp_stream> ws_;
};

}  // namespace th

#include "crypto.hpp"
namespace ts {
inline std::string sha256hexForTests(const std::string& b) { return sha256hex(b); }
}  // namespace ts
