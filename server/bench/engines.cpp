// Prints, in one run, what the server does on each storage engine beside
// PostgreSQL's own insert rate (pgbench) on this machine:
//   commits per second (400-operation batches and single writes, from
//   several clients at once), and listener deliveries per second to clients
//   spread over the servers, for SQLite (one server), PostgreSQL with one
//   server and PostgreSQL with three servers over one database.
// It starts a throw-away PostgreSQL cluster with its durability on (as SQLite
// runs with synchronous=FULL) and stops it at the end.
// Usage: tallora-server-engines-bench [batches=30] [writes=300] [clients=150] [commits=60]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "harness.hpp"

using namespace th;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Collects standard output until the command closes it. Error output is included only if the
// command redirects it, and the exit status is dropped, so a caller must judge success from the
// text. An empty result also covers a failed start.
std::string shell(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// deliveries is a rate, while delivered and expected are plain counts that show whether that rate
// covers all the snapshots due.
struct Figures {
  double batches = 0, writes = 0, deliveries = 0;
  long delivered = 0, expected = 0;
};

// The commit threads and the clients and threads of pgbench all use this number, so both sides are
// measured under the same concurrency.
constexpr int kWriters = 6;

// Writer, batch and operation numbers form the id, as in w2_5_17, so writers running at once do
// not touch each other's documents.
std::string batchBody(const Account& a, int w, int b, int n) {
  std::string writes;
  std::string j(120, 'x');
  for (int i = 0; i < n; ++i)
    writes += std::string(i ? "," : "") + R"({"op":"set","path":"users/)" + a.uid + "/items/w" + std::to_string(w) + "_" +
              std::to_string(b) + "_" + std::to_string(i) + R"(","data":{"j":")" + j +
              R"(","at":{"$sv":"serverTimestamp"},"by":")" + a.uid + R"("}})";
  return "{\"writes\":[" + writes + "]}";
}

// Every client commits `each` times through the server it is given, all at once.
double commitRate(std::vector<Server*>& servers, const Account& a, int each, int ops) {
  auto t0 = Clock::now();
  std::vector<std::thread> ts;
  for (int w = 0; w < kWriters; ++w)
    ts.emplace_back([&, w] {
      // Writers are dealt out in turn: with three servers, 0 and 3 use the first, 1 and 4 the
      // second, 2 and 5 the third. With one server all six share it.
      Server& s = *servers[size_t(w) % servers.size()];
      for (int b = 0; b < each; ++b) {
        // The offset keeps the two runs of measure apart on the same account: 400-operation
        // batches count from 40000000 and single writes from 100000. The single writes therefore
        // create documents too instead of updating earlier ones.
        auto r = s.post("/v1/db/commit", batchBody(a, w, b + ops * 100000, ops), a.token);
        if (r.status != 200) std::fprintf(stderr, "commit failed: %s\n", r.raw.c_str());
      }
    });
  for (auto& t : ts) t.join();
  return kWriters * each / secondsSince(t0);
}

// The account is made on the first server and its token used on the others, so all the servers
// passed in must work on the same database.
Figures measure(std::vector<Server*> servers, int batches, int writes, int clients, int commits) {
  Figures f;
  Account a = anonymous(*servers[0]);
  // The total is split evenly and any remainder dropped: 30 batches make 5 per writer and so do
  // 32. Fewer than six would give 0, so each writer does at least one.
  f.batches = commitRate(servers, a, std::max(1, batches / kWriters), 400);
  f.writes = commitRate(servers, a, std::max(1, writes / kWriters), 1);

  // Listener fan-out: clients spread over the servers, commits through the first.
  std::atomic<long> delivered{0};
  std::atomic<int> ready{0};
  std::vector<std::thread> readers;
  std::string listen = R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid + R"(/fitems"}}})";
  for (int c = 0; c < clients; ++c)
    readers.emplace_back([&, c] {
      try {
        Ws ws(servers[size_t(c) % servers.size()]->port(), a.token);
        ws.send(listen);
        // Takes the first message after the listen request, so the loop below counts only what the
        // commits cause.
        ws.next(10000);
        ready++;
        for (int i = 0; i < commits; ++i) {
          // An exception here ends this client's loop, and the snapshots it missed show up as
          // delivered below expected.
          ws.next(20000);
          delivered++;
        }
      } catch (const std::exception& e) {
        // A client that fails before its first snapshot has to be counted as well, or the wait for
        // all clients below would never end.
        ready++;
      }
    });
  while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto t1 = Clock::now();
  // Each commit adds a new document, so the collection grows to the number of commits. All go
  // through the first server, and clients on the others hear of them across servers.
  for (int i = 0; i < commits; ++i)
    servers[0]->post("/v1/db/commit",
                     R"({"writes":[{"op":"set","path":"users/)" + a.uid + "/fitems/d" + std::to_string(i) +
                         R"(","data":{"j":"x","at":{"$sv":"serverTimestamp"},"by":")" + a.uid + R"("}}]})",
                     a.token);
  for (auto& r : readers) r.join();
  // The time runs until the last reader is done, so a slow client lowers the rate.
  f.deliveries = double(delivered) / secondsSince(t1);
  f.delivered = delivered;
  f.expected = long(clients) * commits;
  return f;
}

// pgbench's own transactions per second for a script of inserts.
double pgbench(const std::string& url, const std::string& script, int seconds) {
  // The script goes through a file because pgbench takes it with -f. mkstemp both names and
  // creates the file, so no other process can claim the name first.
  char tmpl[] = "/tmp/tallora-pgbench-XXXXXX";
  int fd = mkstemp(tmpl);
  if (fd < 0) return 0;
  ::close(fd);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // pgbench reads the file.
  std::ofstream(tmpl) << script << "\n";
  // -n skips the vacuum of pgbench's standard tables, which this database does not have. Error
  // output is joined in, so it cannot mix with the printed table.
  std::string out = shell("pgbench -n -c " + std::to_string(kWriters) + " -j " + std::to_string(kWriters) + " -T " +
                          std::to_string(seconds) + " -f " + tmpl + " '" + url + "' 2>&1");
  std::remove(tmpl);
  // The number starts six characters after the match, and atof stops at the first character that
  // is not part of it: "tps = 812.4 (" gives 812.4. Without a match the result is 0.
  auto p = out.find("tps = ");
  return p == std::string::npos ? 0 : std::atof(out.c_str() + p + 6);
}

}  // namespace

int main(int argc, char** argv) {
  int batches = argc > 1 ? std::atoi(argv[1]) : 30;
  int writes = argc > 2 ? std::atoi(argv[2]) : 300;
  int clients = argc > 3 ? std::atoi(argv[3]) : 150;
  int commits = argc > 4 ? std::atoi(argv[4]) : 60;

  char tmpl[] = "/tmp/tallora-engines-bench-XXXXXX";
  std::string state = mkdtemp(tmpl);
  std::string script = TALLORA_PG_CLUSTER_SCRIPT;
  if (std::system(("TALLORA_PG_DURABLE=1 bash '" + script + "' start '" + state + "'").c_str()) != 0) {
    std::fprintf(stderr, "cannot start a PostgreSQL cluster\n");
    return 1;
  }
  // Its destructor runs when main returns, after the inner blocks have destroyed their servers and
  // the scratch database, so the cluster outlives its users. The state folder is removed only if
  // the stop succeeded.
  struct Stop {
    std::string script, state;
    ~Stop() {
      (void)!std::system(("bash '" + script + "' stop '" + state + "' && rm -rf '" + state + "'").c_str());
    }
  } stop{script, state};
  std::string url;
  // The start script leaves the cluster's address in this file, so it can be read only after that
  // script has returned.
  std::getline(std::ifstream(state + "/url"), url);

  Figures lite, pg1, pg3;
  {
    // The caller's environment may already name a PostgreSQL database, so both variables are
    // cleared before the SQLite server is made.
    unsetenv("TALLORA_TEST_POSTGRES");
    unsetenv("TALLORA_TEST_POSTGRES_FILE");
    Server s;
    lite = measure({&s}, batches, writes, clients, commits);
  }
  // Must be set before the next servers are constructed, and it stays set for the rest of the run.
  setenv("TALLORA_TEST_POSTGRES", url.c_str(), 1);
  {
    Server s;
    pg1 = measure({&s}, batches, writes, clients, commits);
  }
  {
    Server s;
    // Both are built from s and declared after it, so they are destroyed before it.
    auto b = Server::sharing(s), c = Server::sharing(s);
    pg3 = measure({&s, b.get(), c.get()}, batches, writes, clients, commits);
  }
  double rowTps = 0, batchTps = 0;
  {
    ScratchPg raw;
    auto db = ts::Sql::postgres(raw.url());
    db->exec("CREATE TABLE t(path TEXT PRIMARY KEY, parent TEXT, data TEXT)");
    // The random number and the client id make the keys, and a repeated key is skipped by ON
    // CONFLICT instead of ending that pgbench client with an error.
    rowTps = pgbench(raw.url(),
                     "\\set r random(1, 1000000000000)\n"
                     "INSERT INTO t VALUES ('users/u/items/' || :client_id || '_' || :r, "
                     "'users/u/items', repeat('x', 120)) ON CONFLICT DO NOTHING;",
                     5);
    // One statement inserts 400 rows sharing one random number, with g from 1 to 400 telling them
    // apart. It is a single transaction, like a batch commit.
    batchTps = pgbench(raw.url(),
                       "\\set r random(1, 1000000000000)\n"
                       "INSERT INTO t SELECT 'users/u/items/' || :client_id || '_' || :r || '_' || g, "
                       "'users/u/items', repeat('x', 120) FROM generate_series(1, 400) g ON CONFLICT DO NOTHING;",
                       5);
  }

  std::printf("%d clients committing at once; durable commits on every engine\n", kWriters);
  std::printf("%-44s %14s %14s %14s\n", "", "SQLite", "PostgreSQL x1", "PostgreSQL x3");
  std::printf("%-44s %14.1f %14.1f %14.1f\n", "400-operation batches per second", lite.batches, pg1.batches, pg3.batches);
  std::printf("%-44s %14.0f %14.0f %14.0f\n", "  documents per second", lite.batches * 400, pg1.batches * 400,
              pg3.batches * 400);
  std::printf("%-44s %14.1f %14.1f %14.1f\n", "single-write commits per second", lite.writes, pg1.writes, pg3.writes);
  std::printf("%-44s %14.0f %14.0f %14.0f\n", ("listener deliveries per second (" + std::to_string(clients) + " clients)").c_str(),
              lite.deliveries, pg1.deliveries, pg3.deliveries);
  std::printf("%-44s %8ld/%-5ld %8ld/%-5ld %8ld/%-5ld\n", "  snapshots received / expected", lite.delivered, lite.expected,
              pg1.delivered, pg1.expected, pg3.delivered, pg3.expected);
  std::printf("pgbench on the same cluster, %d clients:\n", kWriters);
  std::printf("%-44s %14.1f\n", "  one-row insert transactions per second", rowTps);
  // pgbench counts transactions, so rows per second are 400 times that figure.
  std::printf("%-44s %14.1f (%0.f rows/s)\n", "  400-row insert transactions per second", batchTps, batchTps * 400);
  return 0;
}
