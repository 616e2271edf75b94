// The five functions: devices and their revocation, account deletion with
// restore or purge.
#include <gtest/gtest.h>

#include "docs.hpp"
#include "harness.hpp"
#include "sql.hpp"

using namespace th;

namespace {
// Calls the server's named functions over HTTP as signed-in accounts and compares the JSON they
// answer. One test follows a device id through registration, revocation and registration again;
// the other lets an account's deletion fall due and checks what remains of its documents, share
// and invite. Both depend on the order of sign-ins and calls, because a token's worth changes with
// what happened after it was issued. The data argument is spliced into the request as it stands,
// so it must already be JSON text.
Reply fn(Server& s, const Account& a, const std::string& name, const std::string& data) {
  return s.post("/v1/functions/" + name, R"({"data":)" + data + "}", a.token);
}
// Falls back to the raw reply when there is no result, so a failed comparison prints the server's
// error. Results are compared as dumped text, so key order and spacing count.
std::string resultOf(const Reply& r) { return r.body.get("result") ? ts::dump(*r.body.get("result")) : r.raw; }
}  // namespace

// Three sign-ins of one address are compared: a registers d1 before the revocation, again signs in
// before it but registers after, and fresh signs in after it.
TEST(Functions, DevicesAnswerRevokedOnlyToSignInsFromBeforeTheRevocation) {
  Server s;
  Account a = byEmail(s, "dev@example.org");
  EXPECT_EQ(resultOf(fn(s, a, "registerDevice", R"({"id":"d1","name":"Desk","platform":"linux"})")), R"({"ok":true})");
  EXPECT_EQ(fn(s, a, "registerDevice", R"({"id":"../x","name":"Desk","platform":"linux"})").status, 400);
  Account again = byEmail(s, "dev@example.org");  // a second sign-in, not yet bound to a device
  // The command runs as a second process on the same store while the server is up, so the server
  // has to honour the change without a restart.
  auto r = s.admin({"revoke-device", "--uid", a.uid, "--id", "d1"});
  ASSERT_EQ(r, 0);
  EXPECT_EQ(s.post("/v1/auth/token", R"({"refreshToken":"x"})").code(), "auth/invalid-refresh-token");
  EXPECT_EQ(s.req(http::verb::get, "/v1/auth/me", "", a.token).status, 401);  // its session ended with the device
  // This session was never tied to d1, so it is still accepted and gets a normal result that says
  // revoked, not a 401.
  EXPECT_EQ(resultOf(fn(s, again, "registerDevice", R"({"id":"d1","name":"Desk","platform":"linux"})")), R"({"revoked":true})");
  Account fresh = byEmail(s, "dev@example.org");
  EXPECT_EQ(resultOf(fn(s, fresh, "registerDevice", R"({"id":"d1","name":"Desk","platform":"linux"})")), R"({"ok":true})");
  // removeDevice touches only the caller's own devices.
  Account other = anonymous(s);
  // The call answers ok although this account has no d1. The request after it shows that the other
  // account's session on the same id still works.
  EXPECT_EQ(resultOf(fn(s, other, "removeDevice", R"({"id":"d1","self":false})")), R"({"ok":true})");
  EXPECT_EQ(s.req(http::verb::get, "/v1/auth/me", "", fresh.token).status, 200);
  // The session is checked before the function name: the ended token gets 401, while a live one
  // learns that the name is unknown.
  EXPECT_EQ(fn(s, a, "noSuchFunction", "{}").status, 401);
  EXPECT_EQ(fn(s, fresh, "noSuchFunction", "{}").code(), "not-found");
}

TEST(Functions, AnExpiredDeletionPurgesTheAccountAndHandsItsSharesOn) {
  Server s;
  Account o = anonymous(s), e = anonymous(s);
  const std::string sid = "PurgeShare0000000000";
  const char* SV = R"({"$sv":"serverTimestamp"})";
  // Takes one or more writes joined by commas and sends them as a single commit.
  auto commit = [&](const Account& a, const std::string& w) { return s.post("/v1/db/commit", R"({"writes":[)" + w + "]}", a.token); };
  ASSERT_EQ(commit(o, R"({"op":"set","path":"users/)" + o.uid + R"(/items/k","data":{"j":"mine","at":)" + SV + "}}").status, 200);
  // Share and invite go in together. The invite is still unused and runs out 3,600,000 ms, one
  // hour, from now.
  ASSERT_EQ(commit(o, R"({"op":"set","path":"shares/)" + sid + R"(","data":{"owner":")" + o.uid + R"(","kind":"list","rootId":"L","memberIds":[")" + o.uid + R"("],"members":{")" + o.uid + R"(":{"role":"owner","name":"O","email":""}},"createdAt":)" + SV + "}}," +
                           R"({"op":"set","path":"invites/PurgeInvite000000000000000000000","data":{"shareId":")" + sid + R"(","owner":")" + o.uid + R"(","kind":"list","role":"edit","createdAt":)" + SV + R"(,"expiresAt":{"$t":)" + std::to_string(ts::nowMs() + 3600000) + R"(},"usedBy":null}})").status, 200);
  // In one commit the second account marks the invite as used and adds itself to both memberIds
  // and members, naming the invite in via. arrayUnion keeps the owner's uid in the list.
  ASSERT_EQ(commit(e, R"({"op":"update","path":"invites/PurgeInvite000000000000000000000","fields":[{"path":["usedBy"],"value":")" + e.uid + R"("},{"path":["usedAt"],"value":)" + SV + R"(}]},{"op":"update","path":"shares/)" + sid + R"(","fields":[{"path":["memberIds"],"value":{"$sv":"arrayUnion","v":[")" + e.uid + R"("]}},{"path":["members",")" + e.uid + R"("],"value":{"role":"edit","name":"E","email":"","via":"PurgeInvite000000000000000000000"}}]})").status, 200);

  EXPECT_NE(resultOf(fn(s, o, "requestAccountDeletion", "{}")).find("deleteAt"), std::string::npos);
  EXPECT_EQ(resultOf(fn(s, o, "restoreAccount", "{}")), R"({"restored":true})");
  // The restore above cancelled the first request, so deletion has to be asked for again.
  ASSERT_EQ(fn(s, o, "requestAccountDeletion", "{}").status, 200);
  {
    // Thirty days pass.
    auto db = s.openDb();
    // One millisecond after the epoch is long past, so the deletion is due at once.
    ts::Stmt st(*db, "UPDATE users SET delete_at_ms=1 WHERE uid=?");
    st.bind(1, o.uid);
    st.run();
  }
  // The test starts no purge of its own. Once this call has answered, the session, the invite and
  // the documents must be gone.
  EXPECT_EQ(resultOf(fn(s, o, "restoreAccount", "{}")), R"({"stale":true})");
  EXPECT_EQ(s.req(http::verb::get, "/v1/auth/me", "", o.token).status, 401);
  auto share = s.post("/v1/db/get", R"({"path":"shares/)" + sid + "\"}", e.token);
  ASSERT_EQ(share.status, 200) << share.raw;
  auto& d = *share.body.get("doc")->get("data");
  // The only member left inherits the share, and its role rises from edit to owner.
  EXPECT_EQ(ts::getStr(d, "owner"), e.uid);
  EXPECT_EQ(ts::dump(*d.get("memberIds")), "[\"" + e.uid + "\"]");
  EXPECT_EQ(ts::getStr(*d.get("members")->get(e.uid), "role"), "owner");
  EXPECT_EQ(s.post("/v1/db/get", R"({"path":"invites/PurgeInvite000000000000000000000"})", e.token).body.get("exists")->b, false);
  {
    auto db = s.openDb();
    ts::Stmt st(*db, "SELECT COUNT(*) FROM docs WHERE path LIKE ?");
    // The trailing % matches the user's own document and everything below it.
    st.bind(1, "users/" + o.uid + "%");
    st.step();
    EXPECT_EQ(st.integer(0), 0);
  }
}
