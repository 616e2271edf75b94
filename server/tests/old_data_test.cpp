// A data folder written by an earlier server (documents keyed by path, a log
// row per changed document) opens and serves: its documents, its log and its
// sequence numbers carry on.
#include <gtest/gtest.h>

#include <set>

#include "docs.hpp"
#include "harness.hpp"

using namespace th;

namespace {
const char* SV = R"({"$sv":"serverTimestamp"})";
std::string setItem(const Account& a, const std::string& key, const std::string& j) {
  return R"({"writes":[{"op":"set","path":"users/)" + a.uid + "/items/" + key + R"(","data":{"j":")" + j + R"(","at":)" +
         SV + "}}]}";
}
std::string delItem(const Account& a, const std::string& key) {
  return R"({"writes":[{"op":"delete","path":"users/)" + a.uid + "/items/" + key + R"("}]})";
}
std::string paths(const ts::Val& snap) {
  std::string out;
  if (auto* docs = snap.get("docs"))
    for (auto& d : docs->arrRef())
      out += ts::getStr(d, "path").substr(ts::getStr(d, "path").rfind('/') + 1) + "=" + ts::getStr(*d.get("data"), "j") + " ";
  if (auto* ch = snap.get("changes"))
    for (auto& c : ch->arrRef())
      out += std::string(c.get("doc") ? "+" : "-") + ts::getStr(c, "path").substr(ts::getStr(c, "path").rfind('/') + 1) + " ";
  return out;
}

// Puts the folder's documents and log back into the earlier layout, the log
// numbered from `firstSeq` on (as a log written by many commits before would be).
void writeEarlierLayout(ts::Sql& db, int64_t firstSeq) {
  db.exec(R"SQL(
BEGIN;
ALTER TABLE docs RENAME TO docs_now;
ALTER TABLE changes RENAME TO changes_now;
CREATE TABLE docs(
  path TEXT PRIMARY KEY, parent TEXT NOT NULL, id TEXT NOT NULL, data TEXT NOT NULL,
  create_ms INTEGER NOT NULL, update_ms INTEGER NOT NULL);
CREATE INDEX docs_parent ON docs(parent, id);
CREATE TABLE changes(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, commit_ms INTEGER NOT NULL, path TEXT NOT NULL, parent TEXT NOT NULL);
CREATE INDEX changes_parent ON changes(parent, seq);
CREATE INDEX changes_path ON changes(path, seq);
INSERT INTO docs SELECT parent || '/' || id, parent, id, data, create_ms, update_ms FROM docs_now;
DROP TABLE docs_now;
DELETE FROM meta WHERE key IN ('format', 'last_seq');
)SQL");
  ts::Stmt rows(db, "SELECT seq, commit_ms, parent, ids FROM changes_now ORDER BY seq");
  ts::Stmt put(db, "INSERT INTO changes(seq, commit_ms, path, parent) VALUES(?,?,?,?)");
  int64_t seq = firstSeq;
  while (rows.step()) {
    for (auto& id : ts::splitPath(rows.text(3))) {
      put.bind(1, seq++).bind(2, rows.integer(1)).bind(3, rows.text(2) + "/" + id).bind(4, rows.text(2));
      put.run();
      put.reset();
    }
  }
  rows.reset();
  db.exec("DROP TABLE changes_now; COMMIT;");
}
}  // namespace

TEST(OldData, AnEarlierDataFolderOpensAndServesItsDocumentsAndLog) {
  if (onPostgres()) GTEST_SKIP() << "a SQLite data folder";
  Server s;
  Account a = anonymous(s);
  std::string listen = R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid + R"(/items"}})";
  for (auto [k, j] : {std::pair{"a", "1"}, {"b", "2"}, {"c", "3"}})
    ASSERT_EQ(s.post("/v1/db/commit", setItem(a, k, j), a.token).status, 200);
  ASSERT_EQ(s.post("/v1/db/commit", setItem(a, "b", "4"), a.token).status, 200);
  s.stop();
  {
    auto db = s.openDb();
    writeEarlierLayout(*db, 900);  // the log now runs 900..903
  }
  s.start(0);

  // Everything stored is served as before.
  auto got = s.post("/v1/db/get", R"({"path":"users/)" + a.uid + R"(/items/b"})", a.token);
  ASSERT_EQ(got.status, 200) << got.raw;
  EXPECT_EQ(ts::getStr(*got.body.get("doc")->get("data"), "j"), "4");
  int64_t resumeAt;
  {
    Ws ws(s.port(), a.token);
    ws.send(listen + "}");
    auto first = ws.next();
    EXPECT_EQ(paths(first), "a=1 b=4 c=3 ");
    resumeAt = first.get("seq")->i;
    EXPECT_EQ(resumeAt, 903) << "the numbering goes on from the earlier log";
  }
  {
    // A client that saw the folder's first two commits gets only what changed since.
    Ws ws(s.port(), a.token);
    ws.send(listen + R"(,"resume":901})");
    auto resumed = ws.next();
    EXPECT_FALSE(resumed.get("full")->b);
    EXPECT_EQ(paths(resumed), "+b +c ");
  }
  // New commits follow the old ones, and a resumed listener sees them in order.
  ASSERT_EQ(s.post("/v1/db/commit", delItem(a, "a"), a.token).status, 200);
  auto c = s.post("/v1/db/commit", setItem(a, "d", "5"), a.token);
  ASSERT_EQ(c.status, 200);
  EXPECT_GT(c.body.get("seq")->i, resumeAt);
  Ws ws(s.port(), a.token);
  ws.send(listen + R"(,"resume":)" + std::to_string(resumeAt) + "}");
  EXPECT_EQ(paths(ws.next()), "-a +d ");
  ASSERT_EQ(s.post("/v1/db/commit", setItem(a, "c", "6"), a.token).status, 200);
  EXPECT_EQ(paths(ws.next()), "+c ");

  // A second start finds the folder already moved and keeps it as it is.
  s.stop();
  s.start(0);
  Ws again(s.port(), a.token);
  again.send(listen + "}");
  EXPECT_EQ(paths(again.next()), "b=4 c=6 d=5 ");
}

// A batch's log row lists each changed document once; a resumed listener gets
// each document of a large batch, across collections, exactly once.
TEST(OldData, AResumedListenerGetsEveryDocumentOfALargeBatchOnce) {
  Server s;
  Account a = anonymous(s);
  std::string listen = R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid + R"(/items"}})";
  int64_t seq;
  {
    Ws ws(s.port(), a.token);
    ws.send(listen + "}");
    seq = ws.next().get("seq")->i;
  }
  std::string writes;
  for (int i = 0; i < 300; ++i) {
    if (i) writes += ",";
    std::string coll = i % 3 == 0 ? "/fitems/" : "/items/";
    writes += R"({"op":"set","path":"users/)" + a.uid + coll + "k" + std::to_string(i % 150) + R"(","data":{"j":")" +
              std::to_string(i) + R"(","at":)" + SV + "}}";
  }
  ASSERT_EQ(s.post("/v1/db/commit", R"({"writes":[)" + writes + "]}", a.token).status, 200);
  Ws ws(s.port(), a.token);
  ws.send(listen + R"(,"resume":)" + std::to_string(seq) + "}");
  auto resumed = ws.next();
  std::set<std::string> seen;
  for (auto& ch : resumed.get("changes")->arrRef()) {
    EXPECT_TRUE(seen.insert(ts::getStr(ch, "path")).second) << "twice: " << ts::getStr(ch, "path");
    EXPECT_NE(ch.get("doc"), nullptr);
  }
  // k0..k149 written in /items/ by the indexes not divisible by 3.
  std::set<std::string> want;
  for (int i = 0; i < 300; ++i)
    if (i % 3 != 0) want.insert("users/" + a.uid + "/items/k" + std::to_string(i % 150));
  EXPECT_EQ(seen, want);
}
