// Who may read and write what, against the real server: one share with an
// owner, an editor, a viewer and a former member, beside a guest, a stranger
// and a caller who is not signed in.
#include <gtest/gtest.h>

#include <thread>

#include "docs.hpp"
#include "harness.hpp"

using namespace th;
using ts::getStr;

namespace {

// Each World creates its share under this same id on its own Server, so tests can use one constant
// without meeting each other's data.
const std::string SID = "AbCdEfGhIjKlMnOpQrSt";
const std::string TOK_E = "InviteForTheEditor0000000000000A";
const std::string TOK_V = "InviteForTheViewer0000000000000B";
const std::string TOK_F = "InviteForTheFormer0000000000000C";
// A JSON fragment to be spliced in without quotes. The server replaces it with the commit's time,
// as the batch test below checks.
const char* SV = R"({"$sv":"serverTimestamp"})";

// Gives a time value inMs milliseconds from now, as JSON.
std::string expires(int64_t inMs) { return R"({"$t":)" + std::to_string(ts::nowMs() + inMs) + "}"; }

// The default lifetime is 47 * 3600000 ms, or 47 hours. usedBy starts as null, and the email field
// is left out altogether, not sent empty, when the invitation is for no particular address.
std::string inviteJson(const std::string& owner, const std::string& role, int64_t inMs = 47 * 3600000ll,
                       const std::string& email = "") {
  return R"({"shareId":")" + SID + R"(","owner":")" + owner + R"(","ownerName":"O","kind":"list","title":"T","role":")" +
         role + R"(","createdAt":)" + SV + R"(,"expiresAt":)" + expires(inMs) + R"(,"usedBy":null)" +
         (email.empty() ? "" : R"(,"email":")" + email + "\"") + "}";
}

// Text is joined without escaping, so path must hold no quotes and data must already be valid
// JSON. The merge flag is written only when it is true.
std::string setW(const std::string& path, const std::string& data, bool merge = false) {
  return R"({"op":"set","path":")" + path + R"(","data":)" + data + (merge ? R"(,"merge":true})" : "}");
}

// Joining takes two updates in one commit: the invitation is marked as used by the account, and
// the account enters both memberIds and members, with via naming the token. Sent together, neither
// can take effect without the other.
std::string joinWrites(const Account& a, const std::string& token, const std::string& role, const std::string& sid = SID) {
  return R"({"writes":[{"op":"update","path":"invites/)" + token + R"(","fields":[{"path":["usedBy"],"value":")" + a.uid +
         R"("},{"path":["usedAt"],"value":)" + SV + R"(}]},{"op":"update","path":"shares/)" + sid +
         R"(","fields":[{"path":["memberIds"],"value":{"$sv":"arrayUnion","v":[")" + a.uid +
         R"("]}},{"path":["members",")" + a.uid + R"("],"value":{"role":")" + role + R"(","name":"N","email":"","via":")" +
         token + R"("}}]}]})";
}

// The default body "secret-list" is the marker the leak checks search for in refused replies, so
// an item meant to be protected should keep it.
std::string item(const std::string& by, const std::string& j = "secret-list") {
  return R"({"j":")" + j + R"(","at":)" + std::string(SV) + R"(,"by":")" + by + R"("})";
}

// Builds a server with one share and brings each account into its role through the same requests a
// client would send. The server is declared first, so it is there before the accounts and outlives
// them. N is never assigned and so stays without a sign-in.
struct World {
  Server s;
  Account O, E, V, F, G, S, N;
  World() {
    O = anonymous(s);
    E = anonymous(s);
    V = anonymous(s);
    F = anonymous(s);
    G = anonymous(s);
    S = byEmail(s, "stranger@example.org");
    std::string share = R"({"owner":")" + O.uid + R"(","kind":"list","rootId":"L1","memberIds":[")" + O.uid +
                        R"("],"members":{")" + O.uid + R"(":{"role":"owner","name":"O","email":""}},"createdAt":)" + SV +
                        "}";
    // The owner creates the share, its three invitations and the first item in a single commit, so
    // an invitation here arrives together with the share it names.
    auto r = s.post("/v1/db/commit", "{\"writes\":[" + setW("shares/" + SID, share) + "," +
                                         setW("invites/" + TOK_E, inviteJson(O.uid, "edit")) + "," +
                                         setW("invites/" + TOK_V, inviteJson(O.uid, "view")) + "," +
                                         setW("invites/" + TOK_F, inviteJson(O.uid, "edit")) + "," +
                                         setW("shares/" + SID + "/items/k1", item(O.uid)) + "]}",
                    O.token);
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // setup throws and no test runs on a half-built World.
    if (r.status != 200) throw std::runtime_error("setup: " + r.raw);
    // The first tuple fixes the element type that the bare braces after it take. Each account
    // joins with its own token, which leaves all three invitations used.
    for (auto [a, t, role] : {std::tuple{&E, TOK_E, "edit"}, {&V, TOK_V, "view"}, {&F, TOK_F, "edit"}}) {
      auto j = s.post("/v1/db/commit", joinWrites(*a, t, role), a->token);
      if (j.status != 200) throw std::runtime_error("join: " + j.raw);
    }
    // F leaves by its own request. Membership is recorded twice, so the uid is taken out of the
    // memberIds list and its entry under members is deleted in the same update.
    auto leave = s.post("/v1/db/commit",
                        R"({"writes":[{"op":"update","path":"shares/)" + SID +
                            R"(","fields":[{"path":["memberIds"],"value":{"$sv":"arrayRemove","v":[")" + F.uid +
                            R"("]}},{"path":["members",")" + F.uid + R"("],"value":{"$sv":"delete"}}]}]})",
                        F.token);
    if (leave.status != 200) throw std::runtime_error("leave: " + leave.raw);
  }
  const Account& who(char c) {
    switch (c) {
      case 'O': return O;
      case 'E': return E;
      case 'V': return V;
      case 'F': return F;
      case 'G': return G;
      case 'S': return S;
      // 'N' has no case of its own and lands here.
      default: return N;
    }
  }
};

// Built on the first call and kept until the program ends. The table test is its one user and
// finally deletes the share, so tests that need an intact share build a World of their own.
World& world() {
  static World w;
  return w;
}

struct Row {
  const char* what;
  std::function<Reply(World&, const Account&)> call;
  // One letter per account as World::who reads them; "OE" means O and E succeed. An empty string
  // means that even the owner is refused.
  const char* allowed;  // roles that succeed; the others are refused
  const char* refusal = "permission-denied";
};

Reply commitOne(World& w, const Account& a, const std::string& write) {
  return w.s.post("/v1/db/commit", "{\"writes\":[" + write + "]}", a.token);
}

}  // namespace

TEST(Access, EveryRoleAgainstEveryShareCall) {
  World& w = world();
  // Rows run from top to bottom and each is tried by all seven callers before the next, so what a
  // row writes is still there for later ones. A row that is allowed must answer 200 but need not
  // find anything: F, G and S may list the shares they are in. In the last row O goes first, so
  // the others must be refused for a share that is already deleted.
  std::vector<Row> rows = {
      {"read the share document", [](World& w, const Account& a) { return w.s.post("/v1/db/get", R"({"path":"shares/)" + SID + "\"}", a.token); }, "OEV"},
      {"list the share's items", [](World& w, const Account& a) { return w.s.post("/v1/db/query", R"({"parent":"shares/)" + SID + "/items\"}", a.token); }, "OEV"},
      {"read one share item", [](World& w, const Account& a) { return w.s.post("/v1/db/get", R"({"path":"shares/)" + SID + "/items/k1\"}", a.token); }, "OEV"},
      {"write a share item as oneself", [](World& w, const Account& a) { return commitOne(w, a, setW("shares/" + SID + "/items/k-" + a.uid.substr(0, 4), item(a.uid, "mine"))); }, "OE"},
      {"write a share item under the owner's name", [](World& w, const Account& a) { return commitOne(w, a, setW("shares/" + SID + "/items/k2", item(w.O.uid, "forged"))); }, "O"},
      {"write a share item with a chosen time", [](World& w, const Account& a) { return commitOne(w, a, setW("shares/" + SID + "/items/k3", R"({"j":"x","at":{"$t":99999999999999},"by":")" + a.uid + "\"}")); }, ""},
      {"merge a delete mark", [](World& w, const Account& a) { return commitOne(w, a, setW("shares/" + SID + "/meta/deletes", R"({"d":{"gone":{"$sv":"serverTimestamp"}}})", true)); }, "OE"},
      {"read the owner's own records", [](World& w, const Account& a) { return w.s.post("/v1/db/query", R"({"parent":"users/)" + w.O.uid + "/items\"}", a.token); }, "O"},
      {"read an invitation by its token", [](World& w, const Account& a) { return w.s.post("/v1/db/get", R"({"path":"invites/)" + TOK_V + "\"}", a.token); }, "OEVFGS"},
      {"list invitations made by oneself", [](World& w, const Account& a) { return w.s.post("/v1/db/query", R"({"parent":"invites","where":[{"field":["owner"],"op":"==","value":")" + a.uid + "\"}]}", a.token); }, "OEVFGS"},
      {"list invitations made by the owner", [](World& w, const Account& a) { return w.s.post("/v1/db/query", R"({"parent":"invites","where":[{"field":["owner"],"op":"==","value":")" + w.O.uid + "\"}]}", a.token); }, "O"},
      {"list invitations addressed to one's own address", [](World& w, const Account& a) { return w.s.post("/v1/db/query", R"({"parent":"invites","where":[{"field":["email"],"op":"==","value":"stranger@example.org"}]})", a.token); }, "S"},
      {"list invitations addressed to another", [](World& w, const Account& a) { return w.s.post("/v1/db/query", R"({"parent":"invites","where":[{"field":["email"],"op":"==","value":"someone@example.org"}]})", a.token); }, ""},
      {"list every invitation", [](World& w, const Account& a) { return w.s.post("/v1/db/query", R"({"parent":"invites"})", a.token); }, ""},
      {"list the shares one is in", [](World& w, const Account& a) { return w.s.post("/v1/db/query", R"({"parent":"shares","where":[{"field":["memberIds"],"op":"array-contains","value":")" + a.uid + "\"}]}", a.token); }, "OEVFGS"},
      {"list every share", [](World& w, const Account& a) { return w.s.post("/v1/db/query", R"({"parent":"shares"})", a.token); }, ""},
      {"invite with edit rights", [](World& w, const Account& a) { return commitOne(w, a, setW("invites/NewEditInvite" + a.uid.substr(0, 12), inviteJson(a.uid, "edit"))); }, "OE"},
      {"take over the share", [](World& w, const Account& a) { return commitOne(w, a, R"({"op":"update","path":"shares/)" + SID + R"(","fields":[{"path":["owner"],"value":")" + a.uid + "\"}]}"); }, ""},
      {"join without an invitation", [](World& w, const Account& a) { return w.s.post("/v1/db/commit", joinWrites(a, "NoSuchInvitation0000000000000000", "edit"), a.token); }, "", "not-found"},
      {"join with a used invitation", [](World& w, const Account& a) { return w.s.post("/v1/db/commit", joinWrites(a, TOK_E, "edit"), a.token); }, ""},
      {"write the deletion mark of an account", [](World& w, const Account& a) { return commitOne(w, a, setW("users/" + a.uid, R"({"deleteAt":{"$t":1}})", true)); }, ""},
      // These change the share, so they come last: the owner's own role never changes,
      // only the owner promotes, only the owner deletes.
      {"demote the owner", [](World& w, const Account& a) { return commitOne(w, a, R"({"op":"update","path":"shares/)" + SID + R"(","fields":[{"path":["members",")" + w.O.uid + R"(","role"],"value":"view"}]})"); }, ""},
      {"promote the viewer", [](World& w, const Account& a) { return commitOne(w, a, R"({"op":"update","path":"shares/)" + SID + R"(","fields":[{"path":["members",")" + w.V.uid + R"(","role"],"value":"edit"}]})"); }, "O"},
      {"delete the share", [](World& w, const Account& a) { return commitOne(w, a, R"({"op":"delete","path":"shares/)" + SID + "\"}"); }, "O"},
  };
  for (auto& row : rows) {
    // The owner comes first, so a change it is allowed to make is in place when the others try the
    // same call.
    for (char c : std::string("OEVFGSN")) {
      const Account& a = w.who(c);
      Reply r = row.call(w, a);
      bool want = std::string(row.allowed).find(c) != std::string::npos;
      // A caller without a sign-in must get 401 on each row, whatever the row's own refusal code
      // is; no row lists N as allowed.
      if (c == 'N') {
        EXPECT_EQ(r.status, 401) << row.what << " by a caller who is not signed in";
      } else if (want) {
        EXPECT_EQ(r.status, 200) << row.what << " by " << c << ": " << r.raw;
      } else {
        // Comparing the code, not just the status, tells a refusal by the rules from a malformed
        // request. Joining with an unknown token is the one row that expects "not-found" instead.
        EXPECT_EQ(r.code(), row.refusal) << row.what << " by " << c << ": " << r.raw;
        EXPECT_GE(r.status, 400) << row.what << " by " << c;
      }
      if (!want || c == 'N') {
        // The whole raw reply is searched, so item text that slipped into an error message would
        // be caught as well.
        EXPECT_EQ(r.raw.find("secret-list"), std::string::npos) << row.what << " leaked to " << c;
      }
    }
  }
}

TEST(Access, ListenersFollowMembership) {
  World w2;  // its own share, so removals do not disturb the table above
  // The first message after a listen request settles it: "snap" for a current member, "error" for
  // all others. F was a member once and must fare no better than G, who never was.
  struct Case {
    char who;
    const char* expect;
  } cases[] = {{'E', "snap"}, {'V', "snap"}, {'F', "error"}, {'G', "error"}, {'S', "error"}};
  for (auto& c : cases) {
    Ws ws(w2.s.port(), w2.who(c.who).token);
    ws.send(R"({"t":"listen","id":"L","target":{"query":{"parent":"shares/)" + SID + R"(/items"}}})");
    auto m = ws.next();
    EXPECT_EQ(getStr(m, "t"), c.expect) << c.who;
    if (std::string(c.expect) == "error") {
      EXPECT_EQ(getStr(m, "code"), "permission-denied");
      EXPECT_EQ(ts::dump(m).find("secret-list"), std::string::npos);
    }
  }
  // The editor is removed: its listener ends and it sees nothing more.
  Ws ws(w2.s.port(), w2.E.token);
  ws.send(R"({"t":"listen","id":"L","target":{"query":{"parent":"shares/)" + SID + R"(/items"}}})");
  // The snapshot has to arrive before the removal is sent. Otherwise the listen request itself
  // might be refused, and the test would say nothing about a listener already running.
  ASSERT_EQ(getStr(ws.next(), "t"), "snap");
  // The owner removes the editor with the same pair of changes F used to leave, this time aimed at
  // another member.
  auto rm = commitOne(w2, w2.O,
                      R"({"op":"update","path":"shares/)" + SID +
                          R"(","fields":[{"path":["memberIds"],"value":{"$sv":"arrayRemove","v":[")" + w2.E.uid +
                          R"("]}},{"path":["members",")" + w2.E.uid + R"("],"value":{"$sv":"delete"}}]})");
  ASSERT_EQ(rm.status, 200) << rm.raw;
  // No request is sent on this socket after the snapshot, so this message can only come from the
  // removal.
  auto end = ws.next();
  EXPECT_EQ(getStr(end, "t"), "error");
  EXPECT_EQ(getStr(end, "code"), "permission-denied");
}

// One commit handed to many listeners is judged once per reader, never once
// for all: two users listening to the same collection each get only the
// shares they are in, and a member removed in the same commit that adds an
// item loses the listener without seeing the item, while the others get it.
TEST(Access, ListenersOfOneCollectionEachGetOnlyWhatTheyMayRead) {
  World w;
  // Asks for the shares that contain the account's own uid. Both listeners watch the same
  // collection and differ only in that value.
  auto mine = [](const Account& a) {
    return R"({"t":"listen","id":"S","target":{"query":{"parent":"shares","where":[{"field":["memberIds"],"op":"array-contains","value":")" +
           a.uid + R"("}]}}})";
  };
  // A minimal share whose creator is its owner and sole member, so just one of the two listeners
  // may see it.
  auto newShare = [&](const Account& a, const std::string& sid) {
    return setW("shares/" + sid, R"({"owner":")" + a.uid + R"(","kind":"list","rootId":"R","memberIds":[")" + a.uid +
                                     R"("],"members":{")" + a.uid + R"(":{"role":"owner","name":"N","email":""}},"createdAt":)" +
                                     SV + "}");
  };
  Ws wsG(w.s.port(), w.G.token), wsS(w.s.port(), w.S.token);
  wsG.send(mine(w.G));
  wsS.send(mine(w.S));
  // Both first snapshots are read before anything is committed, so each share created below
  // arrives as a later message and can be counted on its own.
  ASSERT_EQ(getStr(wsG.next(), "t"), "snap");
  ASSERT_EQ(getStr(wsS.next(), "t"), "snap");
  // No id is part of another, so a plain text search in a message cannot take one share for
  // another.
  const std::string g1 = "GuestShareNumberOne0", s1 = "StrangerShareNumber1", g2 = "GuestShareNumberTwo0";
  ASSERT_EQ(commitOne(w, w.G, newShare(w.G, g1)).status, 200);
  ASSERT_EQ(commitOne(w, w.S, newShare(w.S, s1)).status, 200);
  ASSERT_EQ(commitOne(w, w.G, newShare(w.G, g2)).status, 200);
  // Messages arrive in commit order, so the guest's second share right after
  // its first shows the stranger's share never reached it.
  auto firstG = ts::dump(wsG.next()), secondG = ts::dump(wsG.next());
  EXPECT_NE(firstG.find(g1), std::string::npos) << firstG;
  EXPECT_NE(secondG.find(g2), std::string::npos) << secondG;
  for (auto& m : {firstG, secondG}) EXPECT_EQ(m.find(s1), std::string::npos) << m;
  auto onlyS = ts::dump(wsS.next());
  EXPECT_NE(onlyS.find(s1), std::string::npos) << onlyS;
  EXPECT_EQ(onlyS.find(g1), std::string::npos) << onlyS;
  // Waiting for silence would need a timeout. A ping gives a definite end instead: the pong comes
  // after whatever was already sent, so a stray share would be read in its place.
  wsS.send(R"({"t":"ping"})");
  EXPECT_EQ(getStr(wsS.next(), "t"), "pong");  // nothing of the guest's second share came first

  std::string items = R"({"t":"listen","id":"L","target":{"query":{"parent":"shares/)" + SID + R"(/items"}}})";
  // Three members listen to the items at once, each on its own socket, so that one commit has to
  // be judged for all of them.
  Ws wsO(w.s.port(), w.O.token), wsE(w.s.port(), w.E.token), wsV(w.s.port(), w.V.token);
  for (Ws* ws : {&wsO, &wsE, &wsV}) {
    ws->send(items);
    ASSERT_EQ(getStr(ws->next(), "t"), "snap");
  }
  // The editor's removal and the new item share one commit. Judged by the membership before it,
  // the editor would still be sent "after-removal"; judged by the result, it must not be.
  auto both = w.s.post("/v1/db/commit",
                       R"({"writes":[{"op":"update","path":"shares/)" + SID +
                           R"(","fields":[{"path":["memberIds"],"value":{"$sv":"arrayRemove","v":[")" + w.E.uid +
                           R"("]}},{"path":["members",")" + w.E.uid + R"("],"value":{"$sv":"delete"}}]},)" +
                           setW("shares/" + SID + "/items/k9", item(w.O.uid, "after-removal")) + "]}",
                       w.O.token);
  ASSERT_EQ(both.status, 200) << both.raw;
  auto end = wsE.next();
  EXPECT_EQ(getStr(end, "t"), "error");
  EXPECT_EQ(getStr(end, "code"), "permission-denied");
  // The closing error must not carry the item's text either.
  EXPECT_EQ(ts::dump(end).find("after-removal"), std::string::npos);
  for (Ws* ws : {&wsO, &wsV}) EXPECT_NE(ts::dump(ws->next()).find("after-removal"), std::string::npos);
  // A second item shows that the remaining listeners keep working after the removal, and gives the
  // editor's ended listener something it could wrongly deliver.
  ASSERT_EQ(commitOne(w, w.O, setW("shares/" + SID + "/items/k10", item(w.O.uid, "later-still"))).status, 200);
  for (Ws* ws : {&wsO, &wsV}) EXPECT_NE(ts::dump(ws->next()).find("later-still"), std::string::npos);
  // The editor's socket stays open after its listener has ended, so it can still answer a ping and
  // mark the end of its messages.
  wsE.send(R"({"t":"ping"})");
  EXPECT_EQ(getStr(wsE.next(), "t"), "pong");  // the removed member received nothing more
}

TEST(Access, JoinsNeedALiveMatchingInvitationAndRoom) {
  World w;
  // An account outside the share, used for refused attempts first and for one good join
  // afterwards.
  Account late = anonymous(w.s);
  // An invitation that has expired.
  ASSERT_EQ(commitOne(w, w.O, setW("invites/ShortLivedInvitation00000000000", inviteJson(w.O.uid, "edit", 150))).status, 200);
  // The invitation lasts 150 ms, so after 300 ms it is over with 150 ms to spare.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(w.s.post("/v1/db/commit", joinWrites(late, "ShortLivedInvitation00000000000", "edit"), late.token).status, 403);
  // An invitation for another address.
  ASSERT_EQ(commitOne(w, w.O, setW("invites/AddressedInvitation000000000000", inviteJson(w.O.uid, "edit", 3600000, "someone@example.org"))).status, 200);
  EXPECT_EQ(w.s.post("/v1/db/commit", joinWrites(w.S, "AddressedInvitation000000000000", "edit"), w.S.token).status, 403);
  // Asking for more than the invitation gives.
  EXPECT_EQ(w.s.post("/v1/db/commit", joinWrites(late, TOK_F, "edit"), late.token).status, 403);
  // TOK_F was already used by F, so a fresh invitation is needed to test the role alone. Asking
  // for "edit" fails, and the same token then works for "view", which shows that the refused
  // attempt did not use it up.
  ASSERT_EQ(commitOne(w, w.O, setW("invites/ViewOnlyInvitation0000000000000", inviteJson(w.O.uid, "view"))).status, 200);
  EXPECT_EQ(w.s.post("/v1/db/commit", joinWrites(late, "ViewOnlyInvitation0000000000000", "edit"), late.token).status, 403);
  EXPECT_EQ(w.s.post("/v1/db/commit", joinWrites(late, "ViewOnlyInvitation0000000000000", "view"), late.token).status, 200);

  // A share never grows past ten members, however many invitations are out.
  std::vector<std::string> tokens;
  // Eight distinct tokens of 32 characters, from RoomInvitationaaaaaaaaaa00000000 to the one with
  // ten letters h.
  for (int i = 0; i < 8; ++i) {
    std::string t = "RoomInvitation" + std::string(10, char('a' + i)) + "00000000";
    ASSERT_EQ(commitOne(w, w.O, setW("invites/" + t, inviteJson(w.O.uid, "edit"))).status, 200);
    tokens.push_back(t);
  }
  int joined = 0;
  for (auto& t : tokens) {
    Account a = anonymous(w.s);
    // Single refusals are not failures here: more accounts try than there are places, and only the
    // count matters.
    if (w.s.post("/v1/db/commit", joinWrites(a, t, "edit"), a.token).status == 200) ++joined;
  }
  // The stored list is read back as well, so the limit is checked in the data and not just in the
  // replies.
  auto share = w.s.post("/v1/db/get", R"({"path":"shares/)" + SID + "\"}", w.O.token);
  EXPECT_EQ(share.body.get("doc")->get("data")->get("memberIds")->arrRef().size(), 10u);
  // With four members already in, six of the eight attempts fit and the last two are refused.
  EXPECT_EQ(joined, 10 - 4);  // owner, editor, viewer, and the late viewer were in
}

TEST(Commits, ABatchThatBreaksARuleAnywhereLeavesNothing) {
  Server s;
  Account a = anonymous(s), b = anonymous(s);
  // The bad write is placed first, in the middle and last among 400. The last position is the
  // hardest, since 399 good writes come before it and must still leave no trace.
  for (int bad : {0, 199, 399}) {
    std::string writes;
    for (int i = 0; i < 400; ++i) {
      // The bad write differs from its neighbours only in naming the other account as its author,
      // so that one field has to sink the whole batch.
      std::string by = i == bad ? b.uid : a.uid;
      if (i) writes += ",";
      writes += setW("users/" + a.uid + "/items/r" + std::to_string(bad) + "_" + std::to_string(i), item(by, "x"));
    }
    auto r = s.post("/v1/db/commit", "{\"writes\":[" + writes + "]}", a.token);
    EXPECT_EQ(r.status, 403) << "bad write at " << bad;
    auto q = s.post("/v1/db/query", R"({"parent":"users/)" + a.uid + "/items\"}", a.token);
    // All three rounds use the same collection, and it must be empty after each, so a leftover
    // from one round would also show in the next.
    EXPECT_TRUE(q.body.get("docs")->arrRef().empty()) << "bad write at " << bad;
  }
  std::string writes;
  // The same number of writes with no bad one must pass, which shows that the refusals above were
  // not due to the size of the batch.
  for (int i = 0; i < 400; ++i) writes += std::string(i ? "," : "") + setW("users/" + a.uid + "/items/ok" + std::to_string(i), item(a.uid, "x"));
  auto ok = s.post("/v1/db/commit", "{\"writes\":[" + writes + "]}", a.token);
  ASSERT_EQ(ok.status, 200) << ok.raw;
  auto q = s.post("/v1/db/query", R"({"parent":"users/)" + a.uid + "/items\"}", a.token);
  // This count must hold before the loop below means anything: over an empty list the loop would
  // check nothing and still pass.
  ASSERT_EQ(q.body.get("docs")->arrRef().size(), 400u);
  for (auto& d : q.body.get("docs")->arrRef())  // one commit, one time
    EXPECT_EQ(d.get("data")->get("at")->i, ok.body.get("commitTime")->i);
}

// Several clients commit at once while one listener checks that times arrive in ascending order.
// Single-threaded commits would not show whether the time is assigned in the same order as the
// messages go out.
TEST(Commits, TimesNeverDecreaseInTheOrderListenersSeeThem) {
  Server s;
  Account a = anonymous(s);
  Ws ws(s.port(), a.token);
  ws.send(R"({"t":"listen","id":"L","target":{"query":{"parent":"users/)" + a.uid + R"(/items"}}})");
  ASSERT_EQ(getStr(ws.next(), "t"), "snap");
  // 4 threads with 40 commits each make 160 changes to wait for.
  const int threads = 4, each = 40;
  std::vector<std::thread> ts_;
  for (int t = 0; t < threads; ++t)
    ts_.emplace_back([&, t] {
      // With i % 5 each thread rewrites five documents of its own. The 160 commits thus touch 20
      // documents, and most are overwrites, each of which must still reach the listener as its own
      // change.
      for (int i = 0; i < each; ++i)
        s.post("/v1/db/commit", "{\"writes\":[" + setW("users/" + a.uid + "/items/t" + std::to_string(t) + "_" + std::to_string(i % 5), item(a.uid, "x")) + "]}", a.token);
    });
  // Reading starts after all commits are done, so the messages wait on the socket until then.
  for (auto& t : ts_) t.join();
  int64_t last = 0;
  int seen = 0;
  // Changes are counted, not messages, because one message may carry several. A lost change would
  // leave the loop waiting for another message.
  while (seen < threads * each) {
    auto m = ws.next();
    for (auto& c : m.get("changes")->arrRef()) {
      int64_t at = c.get("doc")->get("data")->get("at")->i;
      // Equal times are accepted; only a step backwards fails.
      EXPECT_GE(at, last);
      last = at;
      ++seen;
    }
  }
  // The loop also stops above 160 if the last message carries too many, so the exact count is
  // checked here.
  EXPECT_EQ(seen, threads * each);
}

TEST(Commits, ATrimmedLogKeepsItsFloorAndTheCommitTimeSurvivesReopening) {
  th::ScratchDb scratch;
  {
    ts::Sql& db = *scratch.db;
    ts::Caller server;
    // The commits are made as the server itself, since this test is about the log and the clock
    // and not about who may write.
    server.server = true;
    auto w = [](const std::string& p) {
      ts::Write x;
      x.path = p;
      x.data = ts::parse(R"({"n":1})", true);
      return x;
    };
    {
      ts::DocStore store(db);
      // A clock fixed at 5000 gives both commits the same reading, so the store has to set them
      // apart by itself: 5000 for the first and 5001 for the second.
      store.clock = [] { return int64_t{5000}; };
      store.commit({w("c/a")}, {}, server, nullptr);
      store.commit({w("c/b")}, {}, server, nullptr);
      const int64_t last = store.lastSeq();
      // 6000 lies after both commits, so the whole log is trimmed. The last sequence number must
      // survive that, or later commits could reuse numbers a client has already seen.
      store.trimLog(6000);
      EXPECT_EQ(store.lastSeq(), last);
      // From last - 1 one entry is needed that is no longer there, so the answer is no value: the
      // store cannot tell what was missed. From last nothing was missed, which is an empty list
      // and not the same answer.
      EXPECT_FALSE(store.changedSince(last - 1, "c", false).has_value());
      ASSERT_TRUE(store.changedSince(last, "c", false).has_value());
      EXPECT_TRUE(store.changedSince(last, "c", false)->empty());
    }
    // The second commit came in the same millisecond and took the next one.
    auto again = scratch.reopen();
    ts::DocStore reopened(*again);
    EXPECT_EQ(reopened.lastCommitMs(), 5001);
  }
}

TEST(Commits, ACommitTimeStaysAheadOfAClockThatGoesBack) {
  th::ScratchDb scratch;
  {
    ts::Sql& db = *scratch.db;
    ts::DocStore store(db);
    int64_t clock = 5000;
    // The clock is captured by reference, so each assignment to it below takes effect at the next
    // commit.
    store.clock = [&] { return clock; };
    ts::Caller server;
    server.server = true;
    auto w = [](const std::string& p) {
      ts::Write x;
      x.path = p;
      x.data = ts::parse(R"({"at":{"$sv":"serverTimestamp"}})", true);
      return x;
    };
    auto first = store.commit({w("c/a")}, {}, server, nullptr);
    clock = 1000;  // the system clock was set back
    auto second = store.commit({w("c/b")}, {}, server, nullptr);
    EXPECT_EQ(first.commitMs, 5000);
    // Only the order is fixed, not the exact value: the clock says 1000, but the second commit may
    // not be dated before 5000.
    EXPECT_GE(second.commitMs, first.commitMs);
    // The stored timestamp must be the commit's own time and not a separate reading of the clock,
    // which would give 1000 here.
    EXPECT_EQ(store.get("c/b")->data.get("at")->i, second.commitMs);
    clock = 9000;
    // Once the clock is ahead of the last commit it is followed exactly again, with nothing left
    // over from the earlier correction.
    EXPECT_EQ(store.commit({w("c/c")}, {}, server, nullptr).commitMs, 9000);
  }
}
