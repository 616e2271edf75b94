// Which changes to a share document the server lets through: each row starts
// from a fresh folder share P (owner O, editor E, viewer V) with a child
// share P_f1 for one of its folders, and one stranger S.
#include <gtest/gtest.h>

#include "docs.hpp"
#include "harness.hpp"

using namespace th;

namespace {

const std::string P = "ParentShare000000000";
const std::string C = P + "_f1";
const char* SV = R"({"$sv":"serverTimestamp"})";

using Field = std::pair<std::vector<std::string>, std::string>;

std::string upd(const std::string& path, const std::vector<Field>& fields) {
  std::string f;
  for (auto& [segs, v] : fields) {
    std::string p;
    for (auto& s : segs) p += std::string(p.empty() ? "" : ",") + "\"" + s + "\"";
    f += std::string(f.empty() ? "" : ",") + R"({"path":[)" + p + R"(],"value":)" + v + "}";
  }
  return R"({"op":"update","path":")" + path + R"(","fields":[)" + f + "]}";
}
std::string put(const std::string& path, const std::string& data, bool merge = false) {
  return R"({"op":"set","path":")" + path + R"(","data":)" + data + (merge ? R"(,"merge":true})" : "}");
}
std::string str(const std::string& s) { return "\"" + s + "\""; }
std::string un(const std::string& u) { return R"({"$sv":"arrayUnion","v":[")" + u + R"("]})"; }
std::string rm(const std::string& u) { return R"({"$sv":"arrayRemove","v":[")" + u + R"("]})"; }
const std::string DEL = R"({"$sv":"delete"})";
std::string entry(const std::string& role, const std::string& extra = "") {
  return R"({"role":")" + role + R"(","name":"N","email":"")" + extra + "}";
}
std::string shareDoc(const std::string& owner, const std::string& parent = "") {
  return R"({"owner":")" + owner + R"(","kind":"group","rootId":"R","cabinet":true,"cab":{"name":"D"},"memberIds":[")" + owner +
         R"("],"members":{")" + owner + R"(":{"role":"owner","name":"O","email":""}},"createdAt":)" + SV +
         (parent.empty() ? "" : R"(,"parent":")" + parent + "\"") + "}";
}

struct Fixture {
  Server s;
  Account O, E, V, S;
  Fixture() {
    O = anonymous(s);
    E = anonymous(s);
    V = anonymous(s);
    S = anonymous(s);
    must(O, "[" + put("shares/" + P, shareDoc(O.uid)) + "]");
    for (auto [a, role, tok] : {std::tuple{&E, "edit", "TokenForE00000000000000000000000"}, {&V, "view", "TokenForV00000000000000000000000"}}) {
      std::string inv = R"({"shareId":")" + P + R"(","owner":")" + O.uid + R"(","kind":"cabinet","title":"D","role":")" + role +
                        R"(","createdAt":)" + SV + R"(,"expiresAt":{"$t":)" + std::to_string(ts::nowMs() + 3600000) + R"(},"usedBy":null})";
      must(O, "[" + put(std::string("invites/") + tok, inv) + "]");
      must(*a, "[" + upd(std::string("invites/") + tok, {{{"usedBy"}, str(a->uid)}, {{"usedAt"}, SV}}) + "," +
                   upd("shares/" + P, {{{"memberIds"}, un(a->uid)}, {{"members", a->uid}, entry(role, R"(,"via":")" + std::string(tok) + "\"")}}) + "]");
    }
    must(O, "[" + put("shares/" + C, shareDoc(O.uid, P), true) + "]");
  }
  void must(const Account& a, const std::string& writes) {
    auto r = s.post("/v1/db/commit", R"({"writes":)" + writes + "}", a.token);
    if (r.status != 200) throw std::runtime_error("setup step refused: " + r.raw);
  }
  Reply commit(const Account& a, const std::string& writes) { return s.post("/v1/db/commit", R"({"writes":)" + writes + "}", a.token); }
  const Account& who(char c) { return c == 'O' ? O : c == 'E' ? E : c == 'V' ? V : S; }
};

struct Row {
  const char* what;
  char actor;
  std::function<std::string(Fixture&)> writes;  // after optional setup
  bool allowed;
  std::function<void(Fixture&)> before = nullptr;
};

std::string autoJoin(Fixture&, const Account& a, const std::string& role) {
  return "[" + upd("shares/" + C, {{{"memberIds"}, un(a.uid)}, {{"members", a.uid}, entry(role, R"(,"auto":")" + P + "\"")}}) + "]";
}

}  // namespace

TEST(ShareChanges, OnlyTheAllowedDiffsPass) {
  std::vector<Row> rows = {
      {"an editor of the parent joins the child as editor", 'E', [](Fixture& f) { return autoJoin(f, f.E, "edit"); }, true},
      {"a viewer of the parent joins the child as editor", 'V', [](Fixture& f) { return autoJoin(f, f.V, "edit"); }, false},
      {"a viewer of the parent joins the child as viewer", 'V', [](Fixture& f) { return autoJoin(f, f.V, "view"); }, true},
      {"a stranger joins the child through the parent", 'S', [](Fixture& f) { return autoJoin(f, f.S, "edit"); }, false},
      {"the owner adds a parent member to the child", 'O', [](Fixture& f) { return "[" + upd("shares/" + C, {{{"memberIds"}, un(f.E.uid)}, {{"members", f.E.uid}, entry("edit", R"(,"auto":")" + P + "\"")}}) + "]"; }, true},
      {"the owner adds a stranger to the child", 'O', [](Fixture& f) { return "[" + upd("shares/" + C, {{{"memberIds"}, un(f.S.uid)}, {{"members", f.S.uid}, entry("edit", R"(,"auto":")" + P + "\"")}}) + "]"; }, false},
      {"the owner raises a parent viewer in the child", 'O', [](Fixture& f) { return "[" + upd("shares/" + C, {{{"memberIds"}, un(f.V.uid)}, {{"members", f.V.uid}, entry("edit", R"(,"auto":")" + P + "\"")}}) + "]"; }, false},
      {"the owner of a list share adds a member of its folder share", 'O', [](Fixture& f) { return "[" + upd("shares/ListShare00000000000", {{{"memberIds"}, un(f.E.uid)}, {{"members", f.E.uid}, entry("edit", R"(,"auto":")" + P + "\"")}}) + "]"; }, true,
       [](Fixture& f) { f.must(f.O, "[" + put("shares/ListShare00000000000", shareDoc(f.O.uid)) + "]"); }},
      {"the owner of a list share adds through someone else's folder share", 'S', [](Fixture& f) { return "[" + upd("shares/ListShare00000000000", {{{"memberIds"}, un(f.E.uid)}, {{"members", f.E.uid}, entry("edit", R"(,"auto":")" + P + "\"")}}) + "]"; }, false,
       [](Fixture& f) { f.must(f.S, "[" + put("shares/ListShare00000000000", shareDoc(f.S.uid)) + "]"); }},
      {"an editor adds someone to the child", 'E', [](Fixture& f) { return "[" + upd("shares/" + C, {{{"memberIds"}, un(f.V.uid)}, {{"members", f.V.uid}, entry("view", R"(,"auto":")" + P + "\"")}}) + "]"; }, false},
      {"the owner changes a role", 'O', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"members", f.V.uid, "role"}, str("edit")}}) + "]"; }, true},
      {"an editor changes a role", 'E', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"members", f.V.uid, "role"}, str("edit")}}) + "]"; }, false},
      {"the owner makes an admin", 'O', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"adminIds"}, un(f.E.uid)}}) + "]"; }, true},
      {"a viewer makes itself admin", 'V', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"adminIds"}, un(f.V.uid)}}) + "]"; }, false},
      {"an admin removes a member", 'E', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"memberIds"}, rm(f.V.uid)}, {{"members", f.V.uid}, DEL}}) + "]"; }, true,
       [](Fixture& f) { f.must(f.O, "[" + upd("shares/" + P, {{{"adminIds"}, un(f.E.uid)}}) + "]"); }},
      {"an editor removes a member", 'E', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"memberIds"}, rm(f.V.uid)}, {{"members", f.V.uid}, DEL}}) + "]"; }, false},
      {"an admin removes the owner", 'E', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"memberIds"}, rm(f.O.uid)}, {{"members", f.O.uid}, DEL}}) + "]"; }, false,
       [](Fixture& f) { f.must(f.O, "[" + upd("shares/" + P, {{{"adminIds"}, un(f.E.uid)}}) + "]"); }},
      {"a member leaves", 'V', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"memberIds"}, rm(f.V.uid)}, {{"adminIds"}, rm(f.V.uid)}, {{"members", f.V.uid}, DEL}}) + "]"; }, true},
      {"the owner leaves without an heir", 'O', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"memberIds"}, rm(f.O.uid)}, {{"members", f.O.uid}, DEL}}) + "]"; }, false},
      {"the owner hands over to a member", 'O', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"owner"}, str(f.E.uid)}, {{"memberIds"}, rm(f.O.uid)}, {{"adminIds"}, rm(f.O.uid)}, {{"members", f.O.uid}, DEL}, {{"members", f.E.uid, "role"}, str("owner")}}) + "]"; }, true},
      {"the owner hands over to a stranger", 'O', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"owner"}, str(f.S.uid)}, {{"memberIds"}, rm(f.O.uid)}, {{"members", f.O.uid}, DEL}}) + "]"; }, false},
      {"an editor takes the share over", 'E', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"owner"}, str(f.E.uid)}, {{"memberIds"}, rm(f.O.uid)}, {{"members", f.O.uid}, DEL}, {{"members", f.E.uid, "role"}, str("owner")}}) + "]"; }, false},
      {"a member renames itself", 'E', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"members", f.E.uid, "name"}, str("Eli")}}) + "]"; }, true},
      {"a member renames another", 'E', [](Fixture& f) { return "[" + upd("shares/" + P, {{{"members", f.V.uid, "name"}, str("Eli")}}) + "]"; }, false},
      {"the owner updates the drawer", 'O', [](Fixture&) { return "[" + upd("shares/" + P, {{{"cab", "name"}, str("New")}}) + "]"; }, true},
      {"an editor updates the drawer", 'E', [](Fixture&) { return "[" + upd("shares/" + P, {{{"cab", "name"}, str("New")}}) + "]"; }, false},
      {"the owner changes the root", 'O', [](Fixture&) { return "[" + upd("shares/" + P, {{{"rootId"}, str("X")}}) + "]"; }, false},
      {"an editor creates a child of the parent", 'E', [](Fixture& f) { return "[" + put("shares/" + P + "_f2", shareDoc(f.E.uid, P), true) + "]"; }, false},
      {"the owner creates a child with a foreign id", 'O', [](Fixture& f) { return "[" + put("shares/Other_f2", shareDoc(f.O.uid, P), true) + "]"; }, false},
      {"the owner sets the child again after a member joined", 'O', [](Fixture& f) { return "[" + put("shares/" + C, shareDoc(f.O.uid, P), true) + "]"; }, false,
       [](Fixture& f) { f.must(f.E, autoJoin(f, f.E, "edit")); }},
      {"a stranger claims an existing child", 'S', [](Fixture& f) { return "[" + put("shares/" + C, shareDoc(f.S.uid, P), true) + "]"; }, false},
      {"a share without parent with a made-up id", 'S', [](Fixture& f) { return "[" + put("shares/short", shareDoc(f.S.uid)) + "]"; }, false},
      {"a viewer invites with edit rights", 'V', [](Fixture& f) { return "[" + put("invites/ViewerInvite00000000000000000000", R"({"shareId":")" + P + R"(","owner":")" + f.V.uid + R"(","kind":"list","role":"edit","createdAt":)" + SV + R"(,"expiresAt":{"$t":)" + std::to_string(ts::nowMs() + 3600000) + R"(},"usedBy":null})") + "]"; }, false},
      {"a viewer invites with view rights", 'V', [](Fixture& f) { return "[" + put("invites/ViewerInvite00000000000000000000", R"({"shareId":")" + P + R"(","owner":")" + f.V.uid + R"(","kind":"list","role":"view","createdAt":)" + SV + R"(,"expiresAt":{"$t":)" + std::to_string(ts::nowMs() + 3600000) + R"(},"usedBy":null})") + "]"; }, true},
      {"an invitation that outlives 48 hours", 'O', [](Fixture& f) { return "[" + put("invites/LongInvite0000000000000000000000", R"({"shareId":")" + P + R"(","owner":")" + f.O.uid + R"(","kind":"list","role":"view","createdAt":)" + SV + R"(,"expiresAt":{"$t":)" + std::to_string(ts::nowMs() + 49 * 3600000ll) + R"(},"usedBy":null})") + "]"; }, false},
  };
  for (auto& row : rows) {
    Fixture f;
    if (row.before) row.before(f);
    auto r = f.commit(f.who(row.actor), row.writes(f));
    EXPECT_EQ(r.status, row.allowed ? 200 : 403) << row.what << ": " << r.raw;
  }
}

TEST(ShareChanges, HandOverInATransactionFailsWhenTheShareChangedMeanwhile) {
  Fixture f;
  auto got = f.s.post("/v1/db/get", R"({"path":"shares/)" + P + "\"}", f.O.token);
  int64_t readAt = got.body.get("doc")->get("updateTime")->i;
  // Someone renames itself between the read and the commit.
  f.must(f.V, "[" + upd("shares/" + P, {{{"members", f.V.uid, "name"}, str("Vi")}}) + "]");
  std::string handOver = upd("shares/" + P, {{{"owner"}, str(f.E.uid)}, {{"memberIds"}, rm(f.O.uid)}, {{"members", f.O.uid}, DEL}, {{"members", f.E.uid, "role"}, str("owner")}});
  auto stale = f.s.post("/v1/db/commit", R"({"writes":[)" + handOver + R"(],"reads":[{"path":"shares/)" + P + R"(","updateTime":)" + std::to_string(readAt) + "}]}", f.O.token);
  EXPECT_EQ(stale.code(), "aborted");
  got = f.s.post("/v1/db/get", R"({"path":"shares/)" + P + "\"}", f.O.token);
  auto fresh = f.s.post("/v1/db/commit", R"({"writes":[)" + handOver + R"(],"reads":[{"path":"shares/)" + P + R"(","updateTime":)" + std::to_string(got.body.get("doc")->get("updateTime")->i) + "}]}", f.O.token);
  EXPECT_EQ(fresh.status, 200) << fresh.raw;
}

TEST(UserScope, OwnDocumentsKeepServerTimesAndShapes) {
  Server s;
  Account a = anonymous(s), b = anonymous(s);
  struct Case {
    const char* what;
    std::string write;
    bool allowed;
  } cases[] = {
      {"updatedAt at the server's time", put("users/" + a.uid, R"({"updatedAt":)" + std::string(SV) + "}", true), true},
      {"updatedAt chosen by the client", put("users/" + a.uid, R"({"updatedAt":{"$t":1}})", true), false},
      {"the language with the device's time", put("users/" + a.uid, R"({"lang":{"code":"he","at":1700000000000}})", true), true},
      {"an unknown origin mark", put("users/" + a.uid, R"({"origin":"hacker"})", true), false},
      {"the origin mark with its server time", put("users/" + a.uid, R"({"origin":"owner","originInfo":{"platform":"web","at":)" + std::string(SV) + "}}", true), true},
      {"a record with an extra field", put("users/" + a.uid + "/items/k", R"({"j":"x","at":)" + std::string(SV) + R"(,"by":")" + a.uid + R"(","x":1})"), false},
      {"a record without a writer", put("users/" + a.uid + "/items/k", R"({"j":"x","at":)" + std::string(SV) + "}"), true},
      {"a record that is not text", put("users/" + a.uid + "/items/k", R"({"j":{"a":1},"at":)" + std::string(SV) + "}"), false},
      {"a record of too many bytes", put("users/" + a.uid + "/items/k", R"({"j":")" + std::string(1044481, 'x') + R"(","at":)" + std::string(SV) + "}"), false},
      {"a delete mark with a client time", put("users/" + a.uid + "/meta/deletes", R"({"d":{"k":{"$t":5}}})", true), false},
      {"a full mark at the server's time", put("users/" + a.uid + "/meta/fdeletes", R"({"d":{},"full":)" + std::string(SV) + "}"), true},
      {"another document under meta", put("users/" + a.uid + "/meta/other", R"({"d":{}})"), false},
      {"someone else's records", put("users/" + b.uid + "/items/k", R"({"j":"x","at":)" + std::string(SV) + "}"), false},
      {"the device list", put("users/" + a.uid + "/devices/d1", R"({"name":"x"})"), false},
      {"a file offer", put("fshares/offer1", R"({"from":")" + a.uid + R"(","email":"x@example.org"})"), false},
  };
  for (auto& c : cases) {
    auto r = s.post("/v1/db/commit", R"({"writes":[)" + c.write + "]}", a.token);
    EXPECT_EQ(r.status, c.allowed ? 200 : (r.status == 400 ? 400 : 403)) << c.what << ": " << r.raw.substr(0, 200);
    if (!c.allowed) {
      EXPECT_NE(r.status, 200) << c.what;
    }
  }
}

TEST(Storage, UploadsResumeAndAreCheckedAgainstTheirName) {
  Server s;
  Account guest = anonymous(s);
  Account a = byEmail(s, "files@example.org");
  std::string bytes(300000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 13) % 251);
  std::string hash = ts::sha256hexForTests(bytes);
  std::string path = "/v1/storage/o/u/" + a.uid + "/" + hash + ".pdf";
  auto range = [&](size_t from, size_t to) { return "bytes " + std::to_string(from) + "-" + std::to_string(to - 1) + "/" + std::to_string(bytes.size()); };
  auto put = [&](const Account& who, size_t from, size_t to, const std::string& target) {
    return s.req(http::verb::put, target, bytes.substr(from, to - from), who.token, "application/pdf", "Content-Range", range(from, to));
  };
  EXPECT_EQ(put(guest, 0, bytes.size(), "/v1/storage/o/u/" + guest.uid + "/" + hash + ".pdf").status, 403);  // guests have no files
  auto first = put(a, 0, 100000, path);
  ASSERT_EQ(first.status, 200) << first.raw;
  EXPECT_EQ(first.body.get("received")->i, 100000);
  // A chunk that skips ahead is refused and says where to go on.
  auto skip = put(a, 200000, 300000, path);
  EXPECT_EQ(skip.status, 409);
  auto status = s.req(http::verb::get, path + "?upload=status", "", a.token);
  EXPECT_EQ(status.body.get("received")->i, 100000);
  auto rest = put(a, 100000, bytes.size(), path);
  ASSERT_EQ(rest.status, 200) << rest.raw;
  EXPECT_EQ(rest.body.get("size")->i, int64_t(bytes.size()));
  auto down = s.req(http::verb::get, path + "?alt=media", "", a.token);
  EXPECT_EQ(down.raw, bytes);
  // Wrong bytes for the name, another kind, and a file over 10 MiB.
  std::string other = "/v1/storage/o/u/" + a.uid + "/" + std::string(64, 'a') + ".pdf";
  EXPECT_EQ(s.req(http::verb::put, other, "hello", a.token, "application/pdf").code(), "storage/invalid-checksum");
  EXPECT_EQ(s.req(http::verb::put, other, "hello", a.token, "text/html").status, 400);
  EXPECT_EQ(s.req(http::verb::put, other, "", a.token, "application/pdf", "Content-Range", "bytes 0-9/10485761").status, 400);
  EXPECT_EQ(s.req(http::verb::put, "/v1/storage/o/u/" + a.uid + "/../x.pdf", "x", a.token, "application/pdf").status, 400);
  Account b = byEmail(s, "other@example.org");
  EXPECT_EQ(s.req(http::verb::get, path, "", b.token).code(), "storage/unauthorized");
  EXPECT_EQ(s.req(http::verb::delete_, path, "", b.token).code(), "storage/unauthorized");
  EXPECT_EQ(s.req(http::verb::delete_, path, "", a.token).status, 200);
  EXPECT_EQ(s.req(http::verb::get, path, "", a.token).code(), "storage/object-not-found");
}
