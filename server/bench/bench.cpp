// Prints throughput figures of the back end beside the raw SQLite insert
// rate of this machine, measured in the same run:
//   commits per second of 400-operation batches, and
//   listener deliveries per second to 200 connected clients.
// Usage: tallora-server-bench [batches=50] [commits=100] [clients=200] [rounds=7]
#include <utility>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>
#include <pthread.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>
#include <time.h>

#include "backend.hpp"
#include "schema.hpp"
#include "server.hpp"

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// CPU seconds a thread has used so far.
static double cpuSeconds(std::thread& t) {
  // The CPU clock belongs to the given thread, so any other thread can read it, but the thread
  // must not have been joined yet. A failure gives 0, and fanOutRound then prints 0 for a rate
  // whose CPU time is not above 0.
  clockid_t id;
  timespec ts{};
  if (pthread_getcpuclockid(t.native_handle(), &id) != 0 || clock_gettime(id, &ts) != 0) return 0;
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

static double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Opens a new connection for each call, so the cost of connecting is part of what the callers
// time. The call blocks until the whole answer is read, which makes commits posted in a loop
// strictly serial.
static std::string post(int port, const std::string& target, const std::string& body, const std::string& token) {
  asio::io_context io;
  beast::tcp_stream s(io);
  s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> r{http::verb::post, target, 11};
  r.set(http::field::host, "127.0.0.1");
  r.set(http::field::content_type, "application/json");
  if (!token.empty()) r.set(http::field::authorization, "Bearer " + token);
  r.body() = body;
  // Sets the Content-Length from the body, so it has to come after the body is assigned.
  r.prepare_payload();
  http::write(s, r);
  beast::flat_buffer b;
  http::response<http::string_body> res;
  http::read(s, b, res);
  // Any status but 200 throws with the server's text, so a refused commit ends the run instead of
  // being counted as a fast one.
  if (res.result_int() != 200) throw std::runtime_error(target + ": " + res.body());
  return res.body();
}

// Writes the rows to a plain table of its own, up to 400 to a transaction, and returns rows per
// second. The file must be new, since CREATE TABLE fails if the table exists.
static double rawSqlite(const std::string& file, int rows, bool durable) {
  ts::Sql db(file, durable);
  db.exec("CREATE TABLE t(path TEXT PRIMARY KEY, parent TEXT, data TEXT)");
  std::string data(120, 'x');
  // The clock starts after the file is opened and the table made, so only inserts and commits are
  // timed.
  auto t0 = Clock::now();
  // Steps by whole transactions. With 1000 rows the transactions start at 0, 400 and 800 and the
  // last holds 200; batchRounds passes a multiple of 400, so there every one is full.
  for (int i = 0; i < rows; i += 400) {
    ts::Tx tx(db);
    ts::Stmt s(db, "INSERT INTO t(path, parent, data) VALUES(?,?,?)");
    for (int j = i; j < i + 400 && j < rows; ++j) {
      s.bind(1, "users/u/items/r" + std::to_string(j)).bind(2, std::string("users/u/items")).bind(3, data);
      s.run();
      s.reset();
    }
    tx.commit();
  }
  return rows / secondsSince(t0);
}

// The rows a commit stores, written straight into the server's own tables:
// each document's row and the change log's row for the batch, one transaction
// of 400, the statements prepared once; what the server adds beyond this is
// its own cost.
static double rawSameTables(const std::string& file, int rows, bool durable) {
  ts::Sql db(file, durable);
  ts::createSchema(db);
  // Shaped like the documents batchCommits sends, with the same 120-character field, so the stored
  // rows are of similar size.
  std::string data = R"({"at":{"$t":1767000000000},"by":"u","j":")" + std::string(120, 'x') + "\"}";
  // The ids differ within a run, so on a fresh file the conflict branch is not taken; it is still
  // part of the statement. On a conflict create_ms would keep its first value.
  ts::Stmt up(db,
              "INSERT INTO docs(parent, id, data, create_ms, update_ms) VALUES(?,?,?,?,?) "
              "ON CONFLICT(parent, id) DO UPDATE SET data=excluded.data, update_ms=excluded.update_ms");
  ts::Stmt log(db, "INSERT INTO changes(parent, seq, ids, commit_ms) VALUES(?,?,?,?)");
  const std::string parent = "users/u/items";
  auto t0 = Clock::now();
  for (int i = 0; i < rows; i += 400) {
    ts::Tx tx(db);
    std::string ids;
    for (int j = i; j < i + 400 && j < rows; ++j) {
      std::string id = "b" + std::to_string(j);
      // Both times are the batch's first index, so all rows of one transaction share them, and the
      // log row below carries the same number.
      up.bind(1, parent).bind(2, id).bind(3, data).bind(4, int64_t(i)).bind(5, int64_t(i));
      up.run();
      up.reset();
      // Joins the ids as b0/b1/b2, with no slash before the first.
      if (!ids.empty()) ids += '/';
      ids += id;
    }
    // The sequence number grows with the batches, 1, 401, 801, so no two log rows of this parent
    // share one.
    log.bind(1, parent).bind(2, int64_t(i + 1)).bind(3, ids).bind(4, int64_t(i));
    log.run();
    log.reset();
    tx.commit();
  }
  return rows / secondsSince(t0);
}

// The floor under any fan-out on this machine: one plain send() of a message
// of the same size to each of the clients over loopback TCP, each client
// blocked in read() as a listener waits for the next change, round after round
// (the next round once every client has its message, as serial commits do).
// Returns sends per CPU second of the sending thread.
static double rawFanOut(int clients, int rounds, size_t bytes) {
  // The port in the zeroed address is 0, so the system picks a free one. getsockname writes it
  // back into the same address, which the clients then connect to.
  int lfd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(lfd, (sockaddr*)&a, sizeof a) != 0 || ::listen(lfd, clients) != 0 || ::getsockname(lfd, (sockaddr*)&a, &len) != 0)
    throw std::runtime_error("raw fan-out: cannot listen");
  // Counts whole messages over all readers; the sender compares it with the total due after each
  // round.
  std::atomic<long> got{0};
  std::vector<std::thread> readers;
  std::vector<int> conns;
  for (int c = 0; c < clients; ++c) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, (sockaddr*)&a, sizeof a) != 0) throw std::runtime_error("raw fan-out: cannot connect");
    // Connecting and accepting can alternate on one thread because a loopback connect completes as
    // soon as the listener queues it. The accepted end goes to the sender, the connecting end to
    // its reader.
    conns.push_back(::accept(lfd, nullptr, nullptr));
    readers.emplace_back([fd, rounds, bytes, &got] {
      std::vector<char> b(bytes);
      for (int i = 0; i < rounds; ++i) {
        size_t n = 0;
        // A stream read may return part of a message, so n gathers the parts until the full size
        // is there, and only then is the message counted.
        while (n < bytes) {
          ssize_t k = ::read(fd, b.data() + n, bytes - n);
          if (k <= 0) return;
          n += size_t(k);
        }
        got++;
      }
      ::close(fd);
    });
  }
  std::string msg(bytes, 'x');
  double cpu = 0;
  // Sending has a thread of its own so that its CPU clock holds none of the set-up work done
  // above.
  std::thread sender([&] {
    timespec t0{}, t1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    for (int i = 0; i < rounds; ++i) {
      // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of a signal that
      // would end the process.
      for (int fd : conns) ::send(fd, msg.data(), msg.size(), MSG_NOSIGNAL);
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
      while (got < long(i + 1) * clients) std::this_thread::yield();
      timespec t2{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t2);
      // Yielding in a loop burns CPU, so the start is moved forward by what the wait used. With t0
      // at 1.0, t1 at 1.2 and t2 at 1.5, t0 becomes 1.3, and 1.5 less 1.3 leaves the 0.2 spent
      // sending.
      t0.tv_sec += t2.tv_sec - t1.tv_sec;  // the wait is not the sender's work
      t0.tv_nsec += t2.tv_nsec - t1.tv_nsec;
    }
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    // The shifts can push tv_nsec of t0 below zero or past a full second. Summing both differences
    // as signed numbers still gives the right time.
    cpu = (t1.tv_sec - t0.tv_sec) + (t1.tv_nsec - t0.tv_nsec) / 1e9;
  });
  // cpu is written by the sender without a lock, so it may be read only after this join.
  sender.join();
  for (auto& r : readers) r.join();
  for (int fd : conns) ::close(fd);
  ::close(lfd);
  return cpu > 0 ? double(clients) * rounds / cpu : 0;
}

// 400-operation batches, one after another, by a new guest; commits per second.
static double batchCommits(int port, int batches) {
  // A new guest gives an empty collection and a token that serves for all the batches.
  ts::Val a = ts::parse(post(port, "/v1/auth/anonymous", "{}", ""));
  std::string token = ts::getStr(a, "idToken");
  std::string uid = ts::getStr(*a.get("user"), "uid");
  std::string j(120, 'x');
  // Signing in is left out of the time, while building each request's JSON and its connection are
  // inside it.
  auto t0 = Clock::now();
  for (int b = 0; b < batches; ++b) {
    std::string writes;
    for (int i = 0; i < 400; ++i) {
      if (i) writes += ",";
      // The batch and operation numbers make each path new, such as items/b2_7, so every operation
      // creates a document and none updates one.
      writes += R"({"op":"set","path":"users/)" + uid + "/items/b" + std::to_string(b) + "_" + std::to_string(i) +
                R"(","data":{"j":")" + j + R"(","at":{"$sv":"serverTimestamp"},"by":")" + uid + R"("}})";
    }
    post(port, "/v1/db/commit", "{\"writes\":[" + writes + "]}", token);
  }
  return batches / secondsSince(t0);
}

// A back end on its own data folder, serving on one thread until destroyed.
struct Served {
  // Listening starts before the loop thread, so the port is already known and open when the
  // constructor returns.
  Served(const std::string& dataDir, bool durable) : backend(settingsOf(dataDir, durable)), io(1), server(io, backend) {
    // Port 0 asks the system for a free port, and the value returned is the one the clients must
    // use.
    port = server.listen("127.0.0.1", 0);
    loop = std::thread([this] { io.run(); });
  }
  ~Served() {
    // The loop has to be told to stop before the join, or the join would wait on a server that
    // goes on serving. The join in turn must come before the members are destroyed, as the thread
    // still uses them.
    io.stop();
    loop.join();
  }
  // Static because it is called from the initialiser list, before any member exists.
  static ts::Settings settingsOf(const std::string& dataDir, bool durable) {
    ts::Settings s;
    s.dataDir = dataDir;
    s.durable = durable;
    return s;
  }
  // Members are built in this order whatever the initialiser list says. The server is given both
  // the loop and the back end, so it must stay below them, which also means it is destroyed first.
  ts::Backend backend;
  asio::io_context io;
  ts::HttpServer server;
  int port = 0;
  std::thread loop;
};

// Takes a copy, so the caller's values stay in round order, which pairing the rounds relies on.
static double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  // 3, 1, 2 gives 2; 1, 2, 3, 4 gives 2.5; no values give 0.
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One durability setting, round after round: in each round raw SQLite, the
// same rows in the server's tables and the server's batches, each on a fresh
// file, so a slow spell of the disk falls on all three alike.
struct BatchFigures {
  // Index r is the same round in all three, and they are filled together.
  std::vector<double> raw, same, served;  // rows/s, rows/s, commits/s per round
  std::vector<double> shareOfRaw() const { return shares(raw); }
  std::vector<double> shareOfSame() const { return shares(same); }
  // Turns commits into documents before comparing: 50 commits/s are 20000 documents/s, which
  // against a base of 80000 rows/s is 25 percent. The base needs at least as many rounds as
  // served.
  std::vector<double> shares(const std::vector<double>& base) const {
    std::vector<double> out;
    for (size_t r = 0; r < served.size(); ++r) out.push_back(100.0 * served[r] * 400 / base[r]);
    return out;
  }
};

static BatchFigures batchRounds(const std::string& dir, int rounds, int batches, bool durable) {
  BatchFigures f;
  std::string tag = durable ? "durable" : "light";
  for (int r = 0; r < rounds; ++r) {
    // The setting and the round name the folder, as in durable0 or light3, so no run meets
    // another's files.
    std::string round = dir + "/" + tag + std::to_string(r);
    std::filesystem::create_directories(round);
    f.raw.push_back(rawSqlite(round + "/raw.db", batches * 400, durable));
    f.same.push_back(rawSameTables(round + "/same.db", batches * 400, durable));
    {
      // The inner block destroys the server, and with it its open files and thread, before the
      // folder is removed.
      Served served(round + "/data", durable);
      f.served.push_back(batchCommits(served.port, batches));
    }
    std::filesystem::remove_all(round);
  }
  return f;
}

// Needs at least one value, since it reads through the iterators without a check; main keeps the
// rounds at 1 or more.
static std::string range(const std::vector<double>& v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.1f-%.1f%%", *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
  return b;
}

// Listener fan-out: every client listens to one document collection; then
// the floor, plain sends of as many messages of the delivered size.
struct FanFigures {
  // cpuSeconds is the server thread's CPU time over the commits, and perCpuSecond divides the
  // deliveries by it, as rawSends does for the plain sender. The two can therefore be compared
  // even when wall time is spent waiting.
  double perSecond = 0, perCpuSecond = 0, cpuSeconds = 0, seconds = 0, rawSends = 0;
  size_t frameBytes = 0;
  // 90000 deliveries against 300000 plain sends per CPU second give 30 percent.
  double share() const { return rawSends > 0 ? 100.0 * perCpuSecond / rawSends : 0; }
};

static FanFigures fanOutRound(const std::string& dataDir, int clients, int commits) {
  FanFigures f;
  Served served(dataDir, true);
  int port = served.port;
  ts::Val a = ts::parse(post(port, "/v1/auth/anonymous", "{}", ""));
  std::string token = ts::getStr(a, "idToken");
  std::string uid = ts::getStr(*a.get("user"), "uid");
  std::atomic<long> delivered{0};
  std::atomic<int> ready{0};
  // All readers store into this one value and the last store wins, so it is the size of one
  // delivered message, not an average.
  std::atomic<size_t> frameBytes{0};
  std::vector<std::thread> readers;
  for (int c = 0; c < clients; ++c)
    readers.emplace_back([&] {
      // Each client has its own context and uses blocking calls only, so the context is never run.
      asio::io_context cio;
      websocket::stream<beast::tcp_stream> ws(cio);
      beast::get_lowest_layer(ws).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
      ws.handshake("127.0.0.1", "/v1/db/listen");
      // The answer to the auth message is read and dropped before the listen request goes out, so
      // it is not taken for a snapshot.
      ws.write(asio::buffer(R"({"t":"auth","idToken":")" + token + R"("})"));
      beast::flat_buffer b;
      ws.read(b);
      b.consume(b.size());
      ws.write(asio::buffer(R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + uid + R"(/fitems"}}})"));
      ws.read(b);  // the first snapshot
      b.consume(b.size());
      // Counted only after the first snapshot, so no commit is sent before every client is
      // listening.
      ready++;
      // Each reader takes as many messages as there are commits, one per commit, before it closes.
      for (int i = 0; i < commits; ++i) {
        ws.read(b);
        // Reads append to the buffer, so the size is that of one message only because the previous
        // one was consumed.
        frameBytes = b.size();
        b.consume(b.size());
        delivered++;
      }
      ws.close(websocket::close_code::normal);
    });
  while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto t1 = Clock::now();
  // Read after the sign-in and all the handshakes, so their CPU time drops out of the difference
  // taken at the end.
  double cpu0 = cpuSeconds(served.loop);
  // The ids cycle through d0 to d9, so the collection stops growing at ten documents and later
  // commits are updates. This keeps the work per snapshot level.
  for (int i = 0; i < commits; ++i)
    post(port, "/v1/db/commit",
         R"({"writes":[{"op":"set","path":"users/)" + uid + "/fitems/d" + std::to_string(i % 10) +
             R"(","data":{"j":"x","at":{"$sv":"serverTimestamp"},"by":")" + uid + R"("}}]})",
         token);
  // Delivery is finished only when the last client has its last message, so the time is taken
  // after the joins, closing handshakes included.
  for (auto& r : readers) r.join();
  f.seconds = secondsSince(t1);
  f.cpuSeconds = cpuSeconds(served.loop) - cpu0;
  f.perSecond = double(delivered) / f.seconds;
  f.perCpuSecond = f.cpuSeconds > 0 ? double(delivered) / f.cpuSeconds : 0;
  // A delivered frame is its payload and a 4-byte header.
  f.frameBytes = frameBytes + 4;
  // Run with the same clients, rounds and size in the same round, so both figures see the machine
  // in a similar state. The 4-byte header holds for unmasked frames with payloads of 126 to 65535
  // bytes.
  f.rawSends = rawFanOut(clients, commits, f.frameBytes);
  return f;
}

int main(int argc, char** argv) {
  int batches = argc > 1 ? std::atoi(argv[1]) : 50;
  int commits = argc > 2 ? std::atoi(argv[2]) : 100;
  int clients = argc > 3 ? std::atoi(argv[3]) : 200;
  // At least one round is forced because range() and fans.back() below need an entry.
  int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 7;
  char tmpl[] = "/tmp/tallora-bench-XXXXXX";
  // mkdtemp replaces the X characters in place, so the template has to be a writable array.
  std::string dir = mkdtemp(tmpl);

  BatchFigures durable = batchRounds(dir, rounds, batches, true);
  BatchFigures light = batchRounds(dir, rounds, batches, false);

  std::vector<FanFigures> fans;
  for (int r = 0; r < rounds; ++r) fans.push_back(fanOutRound(dir + "/fan" + std::to_string(r), clients, commits));
  std::filesystem::remove_all(dir);

  std::printf("%d rounds, medians; share of raw: the median of the rounds' shares and their range\n", rounds);
  std::printf("                                          %22s %22s\n", "durable (as served)", "synchronous=NORMAL");
  std::printf("raw SQLite inserts (400 per transaction): %16.0f rows/s %16.0f rows/s\n", median(durable.raw), median(light.raw));
  std::printf("400-operation batch commits:              %13.1f commits/s %13.1f commits/s\n", median(durable.served),
              median(light.served));
  // The share is the median of shares taken round by round, so it need not equal the printed
  // documents per second divided by the printed raw median.
  std::printf("  documents per second, share of raw:     %11.0f (%4.1f%%) %11.0f (%4.1f%%)\n", median(durable.served) * 400,
              median(durable.shareOfRaw()), median(light.served) * 400, median(light.shareOfRaw()));
  std::printf("  range of the rounds' shares:            %22s %22s\n", range(durable.shareOfRaw()).c_str(),
              range(light.shareOfRaw()).c_str());
  std::printf("raw SQLite, the same rows in the server's tables: %10.0f rows/s %16.0f rows/s\n", median(durable.same),
              median(light.same));
  std::printf("  documents per second, share of that:    %11.0f (%4.1f%%) %11.0f (%4.1f%%)\n", median(durable.served) * 400,
              median(durable.shareOfSame()), median(light.served) * 400, median(light.shareOfSame()));
  std::printf("  range of the rounds' shares:            %22s %22s\n", range(durable.shareOfSame()).c_str(),
              range(light.shareOfSame()).c_str());
  // Takes a pointer to one of the double fields and collects it over all rounds. frameBytes has
  // another type, so the last round's value is printed for it.
  auto pick = [&](double FanFigures::*m) {
    std::vector<double> v;
    for (auto& f : fans) v.push_back(f.*m);
    return v;
  };
  std::vector<double> shares;
  for (auto& f : fans) shares.push_back(f.share());
  std::printf("listener deliveries to %d clients, %d commits: %10.0f snapshots/s\n", clients, commits,
              median(pick(&FanFigures::perSecond)));
  std::printf("  per second of the server thread's CPU: %10.0f snapshots (%.2f CPU s, commits included)\n",
              median(pick(&FanFigures::perCpuSecond)), median(pick(&FanFigures::cpuSeconds)));
  std::printf("  plain loopback send() of as many %zu-byte messages: %10.0f per CPU second\n", fans.back().frameBytes,
              median(pick(&FanFigures::rawSends)));
  std::printf("  share of the plain sends reached:       %4.1f%% (rounds %s)\n", median(shares), range(shares).c_str());
  return 0;
}
