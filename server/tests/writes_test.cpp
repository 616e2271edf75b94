// How one write changes a document: merge, field paths, sentinels.
#include <gtest/gtest.h>

#include "docs.hpp"
#include "errors.hpp"
#include "schema.hpp"

using namespace ts;

namespace {

// The true passed to parse lets "$sv" sentinels through. The path is fixed, so a test that needs a
// second document must change it afterwards.
Write setW(const std::string& data, bool merge) {
  Write w;
  w.path = "c/d";
  w.data = parse(data, true);
  w.merge = merge;
  return w;
}

// A field path comes as a list of segments, not as one dotted string, so a segment such as "u.1"
// stays one key.
Write updW(std::vector<std::pair<FieldPath, std::string>> fields) {
  Write w;
  w.op = Write::Update;
  w.path = "c/d";
  for (auto& [fp, v] : fields) w.fields.push_back({fp, parse(v, true)});
  return w;
}

struct Case {
  const char* name;
  // An existing document without fields is written "{}", which is not the same as "".
  const char* before;  // "" = no document
  Write write;
  const char* after;   // expected data; "" = a refusal
};

}  // namespace

// Each row runs a single write against a document held in memory, with no store involved. The time
// is fixed, so a resolved serverTimestamp can be written out in the expected text.
TEST(Writes, TableOfWrites) {
  const int64_t now = 1700000000000;
  std::vector<Case> cases = {
      {"replace drops old fields", R"({"a":1,"b":2})", setW(R"({"c":3})", false), R"({"c":3})"},
      {"merge keeps nested siblings", R"({"d":{"x":{"$t":5},"y":{"$t":6}}})",
       setW(R"({"d":{"z":{"$sv":"serverTimestamp"}}})", true),
       R"({"d":{"x":{"$t":5},"y":{"$t":6},"z":{"$t":1700000000000}}})"},
      {"merge deletes a nested key", R"({"d":{"x":1,"y":2}})", setW(R"({"d":{"x":{"$sv":"delete"}}})", true),
       R"({"d":{"y":2}})"},
      {"merge with an empty map replaces it", R"({"d":{"x":1}})", setW(R"({"d":{}})", true), R"({"d":{}})"},
      {"replace with delete sentinel is refused", R"({"a":1})", setW(R"({"a":{"$sv":"delete"}})", false), ""},
      {"array union adds only missing", R"({"m":["a","b"]})", setW(R"({"m":{"$sv":"arrayUnion","v":["b","c"]}})", true),
       R"({"m":["a","b","c"]})"},
      {"array remove drops every copy", R"({"m":["a","b","a"]})",
       setW(R"({"m":{"$sv":"arrayRemove","v":["a"]}})", true), R"({"m":["b"]})"},
      {"update by field path with a dotted uid segment", R"({"members":{"u.1":{"role":"edit","name":"A"}}})",
       updW({{{"members", "u.1", "role"}, R"("view")"}}), R"({"members":{"u.1":{"name":"A","role":"view"}}})"},
      {"update replaces a map value whole", R"({"m":{"a":1,"b":2}})", updW({{{"m"}, R"({"c":3})"}}),
       R"({"m":{"c":3}})"},
      {"update deletes a field", R"({"a":1,"b":2})", updW({{{"a"}, R"({"$sv":"delete"})"}}), R"({"b":2})"},
      {"update of a missing document is refused", "", updW({{{"a"}, "1"}}), ""},
      {"sentinel inside an array is refused", R"({})", setW(R"({"a":[{"$sv":"serverTimestamp"}]})", false), ""},
      {"timestamps survive a replace", "", setW(R"({"t":{"$t":42}})", false), R"({"t":{"$t":42}})"},
  };
  for (auto& c : cases) {
    std::optional<Doc> cur;
    if (*c.before) cur = Doc{"c/d", parse(c.before), 1, 1};
    // For a refusal the throw is the whole result, so there is no output left to compare.
    if (!*c.after) {
      EXPECT_THROW(applyWrite(c.write, cur, now), ApiError) << c.name;
      continue;
    }
    auto out = applyWrite(c.write, cur, now);
    ASSERT_TRUE(out) << c.name;
    // The expected text is parsed and dumped too, so both sides are compared in dumped form and
    // not as the literal happens to be spelled.
    EXPECT_EQ(dump(out->data), dump(parse(c.after))) << c.name;
  }
}

// With false, parse takes text as a client sends it and refuses any of these: an unknown tag, a
// sentinel, a key given twice. The same sentinel passes with true, so the flag alone decides.
TEST(Writes, ClientKeysMayNotLookLikeTags) {
  for (const char* bad : {R"({"$x":1})", R"({"a":{"$sv":"serverTimestamp"}})", R"({"a":1,"a":2})"})
    EXPECT_THROW(parse(bad, false), ParseError) << bad;
  EXPECT_NO_THROW(parse(R"({"a":{"$sv":"serverTimestamp"}})", true));
}

// The first document has at = 100, so "> 50" holds and "> 100" does not. The second has none of
// the fields asked for and must match nothing, not even "== null".
TEST(Writes, QueriesCompareByKindAndSkipMissingFields) {
  Doc withAt{"c/1", parse(R"({"at":{"$t":100},"got":null,"m":["x"]})"), 0, 0};
  Doc noAt{"c/2", parse(R"({"j":"x"})"), 0, 0};
  struct Q {
    Where w;
    // Expected answers: a for withAt, b for noAt.
    bool a, b;
  } qs[] = {
      {{{"at"}, ">", Val::time(50)}, true, false},
      {{{"at"}, ">", Val::time(100)}, false, false},
      {{{"at"}, ">", Val::integer(50)}, false, false},  // a number is not a time
      {{{"got"}, "==", Val::null()}, true, false},      // == null needs the field present
      {{{"m"}, "array-contains", Val::str("x")}, true, false},
  };
  for (auto& q : qs) {
    Query query{"c", {q.w}, 0};
    EXPECT_EQ(matches(withAt, query), q.a) << q.w.op;
    EXPECT_EQ(matches(noAt, query), q.b) << q.w.op;
  }
}

// Sentinels are resolved in place in the written document: data another
// holder shares (a caller's own copy of the writes) keeps its sentinels, and a
// set without sentinels stores exactly what was sent.
TEST(Writes, ResolvingLeavesSharedDataAlone) {
  const int64_t now = 1700000000000;
  // One sentinel sits at the top and one inside a map, with plain values beside them, so both
  // depths of resolving are covered and the neighbours must come out unchanged.
  Write w = setW(R"({"a":{"$sv":"serverTimestamp"},"m":{"x":{"$sv":"serverTimestamp"},"y":[1]},"s":"t"})", false);
  // Taken before the write, so its dump afterwards shows whether resolving reached data held
  // elsewhere.
  Val kept = w.data;
  auto out = applyWrite(w, std::nullopt, now);
  ASSERT_TRUE(out);
  EXPECT_EQ(dump(out->data), R"({"a":{"$t":1700000000000},"m":{"x":{"$t":1700000000000},"y":[1]},"s":"t"})");
  EXPECT_EQ(dump(kept), R"({"a":{"$sv":"serverTimestamp"},"m":{"x":{"$sv":"serverTimestamp"},"y":[1]},"s":"t"})");
  EXPECT_EQ(dump(w.data), dump(kept));

  // The same through a store commit, from writes the caller keeps.
  Sql db(":memory:");
  createSchema(db);
  DocStore store(db);
  store.clock = [] { return int64_t(1700000000000); };
  Caller server;
  server.server = true;
  // The list is handed to commit as a named variable, not moved, because the caller's writes are
  // looked at again afterwards.
  std::vector<Write> writes = {w, setW(R"({"plain":{"k":[{"$t":1}]}})", false)};
  // setW gives every write the path c/d; without this line both writes would go to the same
  // document.
  writes[1].path = "c/e";
  auto r = store.commit(writes, {}, server, nullptr);
  ASSERT_EQ(r.changes.size(), 2u);
  EXPECT_EQ(dump(writes[0].data), dump(kept));
  EXPECT_EQ(dump(store.get("c/d")->data), R"({"a":{"$t":1700000000000},"m":{"x":{"$t":1700000000000},"y":[1]},"s":"t"})");
  // A "$t" value inside an array is plain data and is stored as sent; only a sentinel there is
  // refused.
  EXPECT_EQ(dump(store.get("c/e")->data), R"({"plain":{"k":[{"$t":1}]}})");
  // A sentinel left in an array is refused as before, whichever way the writes are handed over.
  std::vector<Write> bad = {setW(R"({"z":{"k":1},"a":[{"$sv":"serverTimestamp"}]})", false)};
  // Here the list is moved in, the other way of handing over writes.
  EXPECT_THROW(store.commit(std::move(bad), {}, server, nullptr), ApiError);
}

// A large batch reads its documents and writes them several to a statement:
// every document must still get its own state before, its own row after.
TEST(Writes, LargeBatchesReadAndWriteEveryDocument) {
  Sql db(":memory:");
  createSchema(db);
  DocStore store(db);
  int64_t clock = 1000;
  // The clock is captured by reference, so assigning 2000 later moves the store's time on.
  store.clock = [&] { return clock; };
  Caller server;
  server.server = true;
  auto set = [](const std::string& path, const std::string& data) {
    Write w;
    w.path = path;
    w.data = parse(data, true);
    return w;
  };
  std::vector<Write> first;
  for (int i = 0; i < 60; ++i) first.push_back(set("c/a" + std::to_string(i), R"({"n":0})"));
  store.commit(std::move(first), {}, server, nullptr);

  clock = 2000;
  std::vector<Write> batch;
  for (int i = 0; i < 60; ++i) batch.push_back(set("c/a" + std::to_string(i), R"({"n":)" + std::to_string(i) + "}"));
  for (int i = 0; i < 70; ++i) batch.push_back(set("d/b" + std::to_string(i), R"({"m":)" + std::to_string(i) + "}"));
  Write gone;
  gone.op = Write::Delete;
  gone.path = "c/a5";
  // c/a5 and c/a7 are each written a second time in this batch, so the order within it counts: the
  // later write must win.
  batch.push_back(gone);
  batch.push_back(set("c/a7", R"({"n":"again"})"));
  gone.path = "d/never";
  batch.push_back(gone);
  auto r = store.commit(std::move(batch), {}, server, nullptr);

  // 60 old and 70 new paths make 130. The second writes to c/a5 and c/a7 add no entries of their
  // own.
  ASSERT_EQ(r.changes.size(), 130u);  // the missing document left missing is no change
  for (auto& c : r.changes) {
    // Only the c/ documents existed before the batch. Their "before" is the state ahead of the
    // whole batch, so even c/a7, written twice, must show n = 0 and not 7.
    bool old = c.path.rfind("c/", 0) == 0;
    ASSERT_EQ(c.before.has_value(), old) << c.path;
    if (old) {
      EXPECT_EQ(dump(c.before->data), R"({"n":0})") << c.path;
      EXPECT_EQ(c.before->createMs, 1000) << c.path;
    }
    // Set and then deleted in the same batch, it ends with no state after, though it still counts
    // as a change.
    if (c.path == "c/a5") EXPECT_FALSE(c.after);
    else ASSERT_TRUE(c.after) << c.path;
  }
  EXPECT_FALSE(store.get("c/a5"));
  EXPECT_EQ(dump(store.get("c/a7")->data), R"({"n":"again"})");
  auto a3 = store.get("c/a3");
  ASSERT_TRUE(a3);
  EXPECT_EQ(dump(a3->data), R"({"n":3})");
  // Rewriting keeps the creation time of the first commit and moves only the update time.
  EXPECT_EQ(a3->createMs, 1000);
  EXPECT_EQ(a3->updateMs, 2000);
  EXPECT_EQ(dump(store.get("c/a59")->data), R"({"n":59})");
  EXPECT_EQ(dump(store.get("d/b69")->data), R"({"m":69})");
  EXPECT_EQ(store.get("d/b0")->createMs, 2000);
  // 60 documents less the deleted c/a5.
  EXPECT_EQ(store.list("c").size(), 59u);
  EXPECT_EQ(store.list("d").size(), 70u);
}
