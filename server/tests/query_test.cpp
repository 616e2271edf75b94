// Queries read the fields their clauses name from the stored text before
// parsing a document: on a mixed collection every answer, with and without a
// limit, is exactly the one a full parse of every document gives.
#include <gtest/gtest.h>

#include "docs.hpp"
#include "harness.hpp"

using namespace ts;

namespace {

// The answer as a full parse of every document gives it.
std::vector<Doc> byFullParse(DocStore& store, const Query& q) {
  std::vector<Doc> out;
  for (auto& d : store.list(q.parent)) {
    if (!matches(d, q)) continue;
    out.push_back(d);
    if (q.limit > 0 && int(out.size()) >= q.limit) break;
  }
  return out;
}

std::string show(const std::vector<Doc>& docs) {
  std::string out;
  for (auto& d : docs)
    out += d.path + " " + dump(d.data) + " " + std::to_string(d.createMs) + "/" + std::to_string(d.updateMs) + "\n";
  return out;
}

// A row as some other writer may have left it: the text is stored as given.
void putRaw(Sql& db, const std::string& id, const std::string& text) {
  if (db.isPostgres()) {
    Stmt s(db, "INSERT INTO docs(path, parent, id, data, create_ms, update_ms) VALUES(?,?,?,?,?,?)");
    s.bind(1, "c/" + id).bind(2, std::string("c")).bind(3, id).bind(4, text).bind(5, int64_t{7}).bind(6, int64_t{8});
    s.run();
  } else {
    Stmt s(db, "INSERT INTO docs(parent, id, data, create_ms, update_ms) VALUES(?,?,?,?,?)");
    s.bind(1, std::string("c")).bind(2, id).bind(3, text).bind(4, int64_t{7}).bind(5, int64_t{8});
    s.run();
  }
}

}  // namespace

TEST(Query, AnswersAsAFullParseOfEveryDocument) {
  th::ScratchDb scratch;
  DocStore store(*scratch.db);
  store.clock = [] { return int64_t{1000}; };
  Caller server;
  server.server = true;
  const int64_t T = 1700000000000;
  // Escaped JSON in a text, as the interface stores its records.
  const Val j = Val::str(R"({"k":"v\\\"}{[","n":[1,{"$t":2}],"q":"\\"})");
  std::vector<Write> writes;
  for (int i = 0; i < 60; ++i) {
    Map m;
    switch (i % 10) {
      case 0: m["at"] = Val::time(T - i); break;
      case 1: m["at"] = Val::time(T + i); break;
      case 2: m["at"] = Val::integer(T + i); break;  // a number, never a time
      case 3: m["at"] = Val::str("later"); break;
      case 4: break;                                 // no field
      case 5: m["at"] = Val::null(); break;
      case 6: m["at"] = Val::time(T + i); m["by"] = Val::str("u1"); break;
      case 7: m["at"] = Val::number(double(T) + 0.5); break;
      case 8: m["at"] = Val::map({{"x", Val::integer(1)}}); break;
      case 9: m["at"] = Val::array({Val::time(T + i)}); break;
    }
    if (i % 10 != 6) m["by"] = Val::str(i % 4 ? "u0" : "u1");
    switch (i % 4) {
      case 0: m["tags"] = Val::array({Val::str("x"), Val::time(T)}); break;
      case 1: m["tags"] = Val::array({Val::integer(1), Val::array({Val::str("x")})}); break;
      case 2: m["tags"] = Val::str("x"); break;
      case 3: m["tags"] = Val::array(); break;
    }
    m["m"] = i % 3 ? Val::map({{"a", Val::integer(i % 4)}, {"b", Val::str("}")}}) : Val::str("flat");
    m["j"] = j;
    Write w;
    w.path = "c/d" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    w.data = Val::map(std::move(m));
    writes.push_back(std::move(w));
  }
  Write other;
  other.path = "o/d00";
  other.data = parse(R"({"at":{"$t":1800000000000}})");
  writes.push_back(other);
  store.commit(std::move(writes), {}, server, nullptr);
  // Texts dump never writes are read whole: spacing, an escaped key, nesting past the look's depth.
  putRaw(*scratch.db, "r1", R"({ "at" : {"$t": 1700000000500}, "by":"u1", "tags":["x"] })");
  putRaw(*scratch.db, "r2", R"({"a\u0074":{"$t":1700000000600},"tags":["x"],"m":{"a":1}})");
  putRaw(*scratch.db, "r3", "{\"a\":" + std::string(64, '[') + std::string(64, ']') + ",\"at\":{\"$t\":1700000000700}}");
  putRaw(*scratch.db, "r4", R"({"at":{"$t":1700000000800},"k\"ey":"v","m":{"a":2},"tags":["y","x"]})");

  auto q = [](std::vector<Where> where, int limit = 0) { return Query{"c", std::move(where), limit}; };
  const std::vector<Query> queries = {
      q({{{"at"}, ">", Val::time(T)}}),
      q({{{"at"}, ">", Val::time(T)}}, 1),
      q({{{"at"}, ">", Val::time(T)}}, 3),
      q({{{"at"}, ">", Val::time(T)}}, 100),
      q({{{"at"}, ">", Val::time(T + 30)}}, 2),
      q({{{"at"}, "==", Val::time(T + 11)}}),
      q({{{"at"}, "==", Val::time(1700000000600)}}),
      q({{{"at"}, ">", Val::integer(T)}}),
      q({{{"at"}, ">", Val::number(double(T))}}, 2),
      q({{{"at"}, "==", Val::integer(T + 12)}}),
      q({{{"at"}, "==", Val::number(double(T + 12))}}),
      q({{{"at"}, "==", Val::str("later")}}),
      q({{{"at"}, ">", Val::str("a")}}),
      q({{{"at"}, "==", Val::null()}}),
      q({{{"at"}, ">", Val::null()}}),
      q({{{"at"}, "==", Val::map({{"x", Val::integer(1)}})}}),
      q({{{"at", "x"}, "==", Val::integer(1)}}),
      q({{{"tags"}, "array-contains", Val::str("x")}}),
      q({{{"tags"}, "array-contains", Val::str("x")}}, 3),
      q({{{"tags"}, "array-contains", Val::time(T)}}),
      q({{{"tags"}, "array-contains", Val::number(1.0)}}),
      q({{{"tags"}, "array-contains", Val::array({Val::str("x")})}}),
      q({{{"at"}, "array-contains", Val::time(T + 9)}}),
      q({{{"m", "a"}, "==", Val::integer(1)}}),
      q({{{"m", "a"}, ">", Val::integer(1)}}, 4),
      q({{{"m", "b"}, "==", Val::str("}")}}),
      q({{{"k\"ey"}, "==", Val::str("v")}}),
      q({{{"at"}, ">", Val::time(T)}, {{"by"}, "==", Val::str("u1")}}),
      q({{{"by"}, "==", Val::str("u1")}, {{"tags"}, "array-contains", Val::str("x")}}, 2),
      q({{{"by"}, "==", Val::str("nobody")}}),
      q({{{"at"}, "<", Val::time(T)}}),
      q({}),
      q({}, 7),
  };
  for (auto& query : queries) {
    std::string where;
    for (auto& w : query.where) where += w.field.front() + " " + w.op + " " + dump(w.value) + "; ";
    EXPECT_EQ(show(store.query(query)), show(byFullParse(store, query))) << where << "limit " << query.limit;
  }
  // The rows read whole are among the answers, in order of id.
  std::string later;
  for (auto& d : store.query(queries[0])) later += idOf(d.path) + " ";
  EXPECT_EQ(later, "d01 d06 d11 d16 d21 d26 d31 d36 d41 d46 d51 d56 r1 r2 r3 r4 ");
}
