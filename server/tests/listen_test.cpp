// Listener snapshots: resuming from the last seen commit, and limited queries.
#include <gtest/gtest.h>

#include "harness.hpp"

using namespace th;

namespace {
// Runs a real server for each test, changes items through HTTP commits and reads what listeners
// receive over a web socket. Small helpers build the commit bodies, and paths shrinks a snapshot
// to a short string, so one comparison covers which items came, in what order, and whether each
// was set or removed. A listener's first snapshot has to be read before the next commit is sent,
// or the later expectations would be matched against the wrong message.
const char* SV = R"({"$sv":"serverTimestamp"})";
// The data is the same on each call apart from the server's time in at. Setting an existing key
// again still counts as a change, which the +b below relies on.
std::string setItem(const Account& a, const std::string& key) {
  return R"({"writes":[{"op":"set","path":"users/)" + a.uid + "/items/" + key + R"(","data":{"j":"x","at":)" + SV + "}}]}";
}
std::string delItem(const Account& a, const std::string& key) {
  return R"({"writes":[{"op":"delete","path":"users/)" + a.uid + "/items/" + key + R"("}]})";
}
// A whole snapshot gives "a b c ", a list of changes gives "+b -c ", where a change without a doc
// is a removal. Only the part after the last slash is kept.
std::string paths(const ts::Val& snap) {
  std::string out;
  if (auto* docs = snap.get("docs"))
    for (auto& d : docs->arrRef()) out += ts::getStr(d, "path").substr(ts::getStr(d, "path").rfind('/') + 1) + " ";
  if (auto* ch = snap.get("changes"))
    for (auto& c : ch->arrRef())
      out += std::string(c.get("doc") ? "+" : "-") + ts::getStr(c, "path").substr(ts::getStr(c, "path").rfind('/') + 1) + " ";
  return out;
}
}  // namespace

TEST(Listen, AResumedListenerGetsOnlyWhatChangedMeanwhile) {
  Server s;
  Account a = anonymous(s);
  for (auto k : {"a", "b", "c"}) ASSERT_EQ(s.post("/v1/db/commit", setItem(a, k), a.token).status, 200);
  // The closing brace is left off, so that each use can either end the message or first add a
  // resume position.
  std::string listen = R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid + R"(/items"}})";
  int64_t seq;
  {
    // The block ends this connection, so the commits after it happen while nobody is listening.
    Ws ws(s.port(), a.token);
    ws.send(listen + "}");
    auto first = ws.next();
    EXPECT_EQ(paths(first), "a b c ");
    EXPECT_TRUE(first.get("full")->b);
    seq = first.get("seq")->i;
  }
  // While the client is away: one change, one deletion, one new record.
  ASSERT_EQ(s.post("/v1/db/commit", setItem(a, "b"), a.token).status, 200);
  ASSERT_EQ(s.post("/v1/db/commit", delItem(a, "c"), a.token).status, 200);
  ASSERT_EQ(s.post("/v1/db/commit", setItem(a, "d"), a.token).status, 200);
  Ws ws(s.port(), a.token);
  ws.send(listen + R"(,"resume":)" + std::to_string(seq) + "}");
  auto resumed = ws.next();
  EXPECT_FALSE(resumed.get("full")->b);
  // Item a was not touched since seq and must be missing here.
  EXPECT_EQ(paths(resumed), "+b -c +d ");
  // And live changes follow in commit order.
  ASSERT_EQ(s.post("/v1/db/commit", delItem(a, "a"), a.token).status, 200);
  EXPECT_EQ(paths(ws.next()), "-a ");
}

TEST(Listen, ALimitedQueryIsRunAgainAfterEachCommit) {
  Server s;
  Account a = anonymous(s);
  for (auto k : {"b", "c", "d"}) ASSERT_EQ(s.post("/v1/db/commit", setItem(a, k), a.token).status, 200);
  Ws ws(s.port(), a.token);
  ws.send(R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid + R"(/items","limit":2}},"resume":1})");
  EXPECT_EQ(paths(ws.next()), "b c ");  // a limited query always starts whole
  ASSERT_EQ(s.post("/v1/db/commit", setItem(a, "a"), a.token).status, 200);
  // With a added, the first two are a and b, so c drops out although nobody deleted it.
  EXPECT_EQ(paths(ws.next()), "+a -c ");
  ASSERT_EQ(s.post("/v1/db/commit", setItem(a, "z"), a.token).status, 200);  // outside the first two: nothing
  ASSERT_EQ(s.post("/v1/db/commit", delItem(a, "b"), a.token).status, 200);
  // Had the commit of z sent anything, it would be read here instead. Without b the first two are
  // a and c.
  EXPECT_EQ(paths(ws.next()), "+c -b ");
}

// One commit reaching several listeners: each gets the change as its own query
// sees it, whichever listener was served first.
TEST(Listen, ListenersOfOneCommitEachSeeItAsTheirQueryDoes) {
  Server s;
  Account a = anonymous(s);
  auto setJ = [&](const std::string& key, const std::string& j) {
    return R"({"writes":[{"op":"set","path":"users/)" + a.uid + "/items/" + key + R"(","data":{"j":")" + j + R"(","at":)" + SV + "}}]}";
  };
  ASSERT_EQ(s.post("/v1/db/commit", setJ("a", "x"), a.token).status, 200);
  std::string all = R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid + R"(/items"}}})";
  std::string onlyX = R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid +
                      R"(/items","where":[{"field":"j","op":"==","value":"x"}]}}})";
  for (bool filteredFirst : {true, false}) {
    SCOPED_TRACE(filteredFirst ? "the filtered listener connected first" : "the whole listener connected first");
    // The pass before left j at "y", so it is set back before anyone listens; otherwise the
    // filtered listener would start out empty.
    ASSERT_EQ(s.post("/v1/db/commit", setJ("a", "x"), a.token).status, 200);
    Ws first(s.port(), a.token), second(s.port(), a.token);
    // References let the checks below stay the same while the connection order is swapped.
    Ws& filtered = filteredFirst ? first : second;
    Ws& whole = filteredFirst ? second : first;
    filtered.send(onlyX);
    EXPECT_EQ(paths(filtered.next()), "a ");
    whole.send(all);
    EXPECT_EQ(paths(whole.next()), "a ");
    // No longer matching the filter: a removal there, the new document here.
    ASSERT_EQ(s.post("/v1/db/commit", setJ("a", "y"), a.token).status, 200);
    EXPECT_EQ(paths(filtered.next()), "-a ");
    EXPECT_EQ(paths(whole.next()), "+a ");
  }
}
