// Several servers over one PostgreSQL database: batches stay whole and in
// commit-time order across them, listeners hear every server's commits,
// tokens, files and limits are shared, and a server killed in the middle of
// a batch leaves nothing half done.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "backend.hpp"
#include "harness.hpp"

using namespace th;

namespace {

const char* SV = R"({"$sv":"serverTimestamp"})";

struct Answer {
  int64_t seq = 0, commitMs = 0;
  std::string tag;
};

std::string batchOf(const Account& a, const std::string& tag, int docs, size_t pad = 0) {
  std::string w;
  for (int i = 0; i < docs; ++i)
    w += std::string(i ? "," : "") + R"({"op":"set","path":"users/)" + a.uid + "/items/k" + std::to_string(i) +
         R"(","data":{"j":")" + tag + "|" + std::string(pad, 'p') + R"(","at":)" + SV + R"(,"by":")" + a.uid +
         R"("}})";
  return R"({"writes":[)" + w + "]}";
}

std::string tagOf(const ts::Val& doc) {
  std::string j = ts::getStr(*doc.get("data"), "j");
  return j.substr(0, j.find('|'));
}

std::vector<std::unique_ptr<Server>> cluster(int n) {
  std::vector<std::unique_ptr<Server>> out;
  out.push_back(std::make_unique<Server>());
  for (int i = 1; i < n; ++i) out.push_back(Server::sharing(*out[0]));
  return out;
}

}  // namespace

TEST(Instances, InterleavedBatchesStayWholeAndCommitTimesOnlyGrow) {
  auto servers = cluster(3);
  Account a = anonymous(*servers[0]);  // signed in on one, served by all
  std::mutex m;
  std::vector<Answer> answers;
  std::vector<std::string> failures;
  std::vector<std::thread> clients;
  for (int c = 0; c < 6; ++c)
    clients.emplace_back([&, c] {
      Server& s = *servers[size_t(c) % servers.size()];
      for (int b = 0; b < 12; ++b) {
        std::string tag = "c" + std::to_string(c) + "b" + std::to_string(b);
        auto r = s.post("/v1/db/commit", batchOf(a, tag, 25), a.token);
        std::lock_guard<std::mutex> lock(m);
        if (r.status != 200) failures.push_back(r.raw);
        else answers.push_back({r.body.get("seq")->i, r.body.get("commitTime")->i, tag});
      }
    });
  for (auto& t : clients) t.join();
  ASSERT_TRUE(failures.empty()) << failures[0];
  ASSERT_EQ(answers.size(), 72u);

  std::sort(answers.begin(), answers.end(), [](auto& x, auto& y) { return x.seq < y.seq; });
  for (size_t i = 1; i < answers.size(); ++i)
    EXPECT_LT(answers[i - 1].commitMs, answers[i].commitMs) << "commit " << i << " of the log order";

  // Every document holds the last batch, whole: no other batch's write slipped in.
  auto q = servers[1]->post("/v1/db/query", R"({"parent":"users/)" + a.uid + R"(/items"})", a.token);
  ASSERT_EQ(q.status, 200) << q.raw;
  auto& docs = q.body.get("docs")->arrRef();
  ASSERT_EQ(docs.size(), 25u);
  for (auto& d : docs) {
    EXPECT_EQ(tagOf(d), answers.back().tag);
    EXPECT_EQ(d.get("data")->get("at")->i, answers.back().commitMs);
    EXPECT_EQ(d.get("updateTime")->i, answers.back().commitMs);
  }
}

TEST(Instances, TransactionsOnDifferentServersCheckWhatTheyRead) {
  auto servers = cluster(3);
  Account a = anonymous(*servers[0]);
  std::string path = "users/" + a.uid + "/items/counter";
  ASSERT_EQ(servers[0]->post("/v1/db/commit", R"({"writes":[{"op":"set","path":")" + path + R"(","data":{"j":"0","at":)" + SV + "}}]}", a.token).status, 200);
  std::atomic<int> aborted{0}, other{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 6; ++c)
    clients.emplace_back([&, c] {
      Server& s = *servers[size_t(c) % servers.size()];
      for (int done = 0; done < 10;) {
        auto g = s.post("/v1/db/get", R"({"path":")" + path + "\"}", a.token);
        auto& doc = *g.body.get("doc");
        int n = std::stoi(ts::getStr(*doc.get("data"), "j"));
        int64_t seen = doc.get("updateTime")->i;
        auto r = s.post("/v1/db/commit",
                        R"({"reads":[{"path":")" + path + R"(","updateTime":)" + std::to_string(seen) +
                            R"(}],"writes":[{"op":"set","path":")" + path + R"(","data":{"j":")" + std::to_string(n + 1) +
                            R"(","at":)" + SV + "}}]}",
                        a.token);
        if (r.status == 200) ++done;
        else if (r.code() == "aborted") ++aborted;
        else ++other;
      }
    });
  for (auto& t : clients) t.join();
  EXPECT_EQ(other.load(), 0);
  auto g = servers[2]->post("/v1/db/get", R"({"path":")" + path + "\"}", a.token);
  // Not one increment lost: each transaction that read a stale count was refused and tried again.
  EXPECT_EQ(ts::getStr(*g.body.get("doc")->get("data"), "j"), "60");
  EXPECT_GT(aborted.load(), 0);
}

TEST(Instances, AListenerOnOneServerHearsEveryServersCommitsInOrder) {
  auto servers = cluster(3);
  Account a = anonymous(*servers[0]);
  Ws ws(servers[0]->port(), a.token);
  ws.send(R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid + R"(/items"}}})");
  ASSERT_EQ(ts::getStr(ws.next(), "t"), "snap");
  std::vector<int64_t> sent;
  for (int i = 0; i < 30; ++i) {
    Server& s = *servers[size_t(i) % 3];  // A, B and C in turn
    std::string body = R"({"writes":[{"op":"set","path":"users/)" + a.uid + "/items/r" + std::to_string(i) +
                       R"(","data":{"j":")" + std::to_string(i) + R"(","at":)" + SV + "}}]}";
    auto r = s.post("/v1/db/commit", body, a.token);
    ASSERT_EQ(r.status, 200) << r.raw;
    sent.push_back(r.body.get("commitTime")->i);
  }
  // Each commit arrives once, in commit order, with its own commit time.
  std::vector<int64_t> heard;
  int64_t lastSeq = 0;
  while (heard.size() < sent.size()) {
    auto msg = ws.next(5000);
    ASSERT_EQ(ts::getStr(msg, "t"), "snap") << ts::dump(msg);
    EXPECT_GT(msg.get("seq")->i, lastSeq);
    lastSeq = msg.get("seq")->i;
    for (auto& c : msg.get("changes")->arrRef()) heard.push_back(c.get("doc")->get("data")->get("at")->i);
  }
  EXPECT_EQ(heard, sent);
}

TEST(Instances, ASignOutThroughOneServerEndsListenersOnAnother) {
  auto servers = cluster(2);
  Account a = anonymous(*servers[0]);
  Ws ws(servers[0]->port(), a.token);
  ws.send(R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid + R"(/items"}}})");
  ASSERT_EQ(ts::getStr(ws.next(), "t"), "snap");
  ASSERT_EQ(servers[1]->post("/v1/auth/signOut", "{}", a.token).status, 200);
  // Told at once, not at the next minute's check.
  auto msg = ws.next(3000);
  EXPECT_EQ(ts::getStr(msg, "t"), "error");
  EXPECT_EQ(ts::getStr(msg, "code"), "permission-denied");
  EXPECT_EQ(servers[0]->req(http::verb::get, "/v1/auth/me", "", a.token).status, 401);
}

TEST(Instances, FilesAndLimitsAreTheSameOnEveryServer) {
  auto servers = cluster(3);
  Account a = byEmail(*servers[0], "files@example.org");
  // The largest file callers may store, sent in chunks to different servers.
  std::string bytes(10485760, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 31 + i / 4096) % 253);
  std::string hash = ts::sha256hexForTests(bytes);
  std::string path = "/v1/storage/o/u/" + a.uid + "/" + hash + ".pdf";
  const size_t chunk = 4 * 1024 * 1024;
  for (size_t from = 0, i = 0; from < bytes.size(); from += chunk, ++i) {
    size_t to = std::min(bytes.size(), from + chunk);
    Server& s = *servers[i % 3];
    if (i > 0) {
      auto status = s.req(http::verb::get, path + "?upload=status", "", a.token);
      ASSERT_EQ(status.body.get("received")->i, int64_t(from));
    }
    auto r = s.req(http::verb::put, path, bytes.substr(from, to - from), a.token, "application/pdf", "Content-Range",
                   "bytes " + std::to_string(from) + "-" + std::to_string(to - 1) + "/" + std::to_string(bytes.size()));
    ASSERT_EQ(r.status, 200) << r.raw;
  }
  for (auto& s : servers) {
    auto down = s->req(http::verb::get, path + "?alt=media", "", a.token);
    ASSERT_EQ(down.status, 200);
    EXPECT_TRUE(down.raw == bytes);
  }
  EXPECT_EQ(servers[1]->req(http::verb::delete_, path, "", a.token).status, 200);
  EXPECT_EQ(servers[2]->req(http::verb::get, path, "", a.token).code(), "storage/object-not-found");

  // Ten links an address per ten minutes, counted over all servers together.
  std::string body = R"({"email":"limit@example.org","continueUrl":"app://localhost/auth"})";
  for (int i = 0; i < 10; ++i) ASSERT_EQ(servers[size_t(i) % 3]->post("/v1/auth/sendLink", body).status, 200) << i;
  for (auto& s : servers) EXPECT_EQ(s->post("/v1/auth/sendLink", body).code(), "auth/too-many-requests");
}

TEST(Instances, TheHourlyJobsRunOnceAnHourWhicheverServerAsks) {
  ScratchPg db;
  char tmpl[] = "/tmp/tallora-hourly-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  ts::Settings s;
  s.postgresUrl = db.url();
  s.signingKeyFile = dir + "/signing.key";
  ts::Backend one(s), two(s);
  auto due = [&](ts::Backend& b) {
    auto r = b.auth().signInAnonymously("127.0.0.1");
    std::string uid = ts::getStr(*r.get("user"), "uid");
    ts::Stmt st(b.db(), "UPDATE users SET delete_at_ms=1 WHERE uid=?");
    st.bind(1, uid);
    st.run();
    return uid;
  };
  std::string first = due(one);
  one.hourlyOnce();
  EXPECT_FALSE(two.auth().user(first).has_value());  // purged by the first server's run
  std::string second = due(two);
  two.hourlyOnce();  // within the same hour: nothing runs again
  one.hourlyOnce();
  EXPECT_TRUE(one.auth().user(second).has_value());
  std::filesystem::remove_all(dir);
}

TEST(Instances, AServerKilledInTheMiddleOfABatchLeavesNoPartOfIt) {
  auto servers = cluster(2);
  Server& a = *servers[0];
  Account acc = anonymous(a);
  std::string items = R"({"parent":"users/)" + acc.uid + R"(/items"})";
  auto watch = a.openDb();
  // A transaction that has written rows and not yet committed.
  auto writing = [&] {
    ts::Stmt st(*watch,
                "SELECT count(*) FROM pg_stat_activity WHERE datname=current_database() AND pid<>pg_backend_pid() "
                "AND backend_xid IS NOT NULL");
    return st.step() && st.integer(0) > 0;
  };
  // -1: killed as soon as the batch is seen half written; else after that many ms.
  for (int delay : {-1, -1, -1, 0, 50, 200, 1000}) {
    auto b = Server::sharing(a);
    std::string tag = "kill" + std::to_string(delay) + "_" + std::to_string(b->port());
    std::thread client([&] {
      try {
        b->post("/v1/db/commit", batchOf(acc, tag, 500, 8000), acc.token);
      } catch (const std::exception&) {
        // the server died under the request
      }
    });
    bool halfWritten = false;
    if (delay < 0) {
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!(halfWritten = writing()) && std::chrono::steady_clock::now() < until) {}
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    b->crash();
    client.join();
    if (delay < 0) EXPECT_TRUE(halfWritten) << "the batch was never seen in progress";
    auto q = a.post("/v1/db/query", items, acc.token);
    ASSERT_EQ(q.status, 200) << q.raw;
    std::map<std::string, int> byTag;
    for (auto& d : q.body.get("docs")->arrRef()) ++byTag[tagOf(d)];
    // Whatever the moment of the kill: the batch is there whole, or not at all.
    EXPECT_TRUE(byTag[tag] == 0 || byTag[tag] == 500) << tag << ": " << byTag[tag];
    // The other server goes on serving, writes included, at once.
    auto w = a.post("/v1/db/commit", batchOf(acc, "after" + tag, 3), acc.token);
    EXPECT_EQ(w.status, 200) << w.raw;
  }
}

TEST(Instances, TheDatabasePasswordIsNeverPrinted) {
  // A database that cannot be reached: the server says so and ends, without the password.
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
    dup2(err[1], 1);
    close(err[0]);
    execl(TALLORA_SERVER_BIN, TALLORA_SERVER_BIN, "--postgres", "postgresql://tallora:Sesame-4711@127.0.0.1:1/nothing",
          "--signing-key", "/nonexistent/key", "--port", "0", (char*)nullptr);
    _exit(127);
  }
  close(err[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  close(err[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 1) << out;
  EXPECT_NE(out.find("PostgreSQL"), std::string::npos) << out;
  EXPECT_EQ(out.find("Sesame"), std::string::npos) << out;
}

TEST(Instances, ServersComeBackWhenTheirDatabaseConnectionsAreCut) {
  auto servers = cluster(2);
  Account acc = anonymous(*servers[0]);
  Ws ws(servers[0]->port(), acc.token);
  ws.send(R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + acc.uid + R"(/items"}}})");
  ASSERT_EQ(ts::getStr(ws.next(), "t"), "snap");
  {
    // As a database restart would: every connection of both servers ends.
    auto db = servers[0]->openDb();
    db->exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname=current_database() AND pid<>pg_backend_pid()");
  }
  std::string body = R"({"writes":[{"op":"set","path":"users/)" + acc.uid + R"(/items/back","data":{"j":"x","at":)" + SV + "}}]}";
  // The very next request is served: the connection is opened again before anything is lost.
  auto r = servers[1]->post("/v1/db/commit", body, acc.token);
  ASSERT_EQ(r.status, 200) << r.raw;
  // The listener on the other server hears of it once its feed is back.
  auto msg = ws.next(5000);
  ASSERT_EQ(ts::getStr(msg, "t"), "snap") << ts::dump(msg);
  EXPECT_EQ(ts::getStr(msg.get("changes")->arrRef()[0], "path"), "users/" + acc.uid + "/items/back");
  EXPECT_EQ(servers[0]->post("/v1/db/get", R"({"path":"users/)" + acc.uid + R"(/items/back"})", acc.token).status, 200);
}

TEST(Instances, TokensPassOnlyWhereTheSigningKeyIsShared) {
  auto servers = cluster(2);
  Account a = anonymous(*servers[1]);
  EXPECT_EQ(servers[0]->req(http::verb::get, "/v1/auth/me", "", a.token).status, 200);
  char tmpl[] = "/tmp/tallora-otherkey-XXXXXX";
  std::string other = mkdtemp(tmpl);
  {
    auto stranger = Server::sharing(*servers[0], other);  // same database, a key of its own
    EXPECT_EQ(stranger->req(http::verb::get, "/v1/auth/me", "", a.token).status, 401);
    Account b = anonymous(*stranger);
    EXPECT_EQ(servers[0]->req(http::verb::get, "/v1/auth/me", "", b.token).status, 401);
  }
  // A key file that is there but too short is refused, not replaced.
  std::ofstream(other + "/signing.key") << "short";
  EXPECT_THROW(Server::sharing(*servers[0], other), std::runtime_error);
  std::ifstream in(other + "/signing.key");
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "short");
  std::filesystem::remove_all(other);
}
