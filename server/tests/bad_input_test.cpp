// Malformed requests get a clear refusal and change nothing.
#include <gtest/gtest.h>

#include "harness.hpp"

using namespace th;

// Posts a table of malformed bodies to a running server and checks the status and error code of
// each, then queries the account's items to show that none of them left a document. After that it
// sends an oversized body, checks that ordinary requests still work, and tries nonsense over a
// WebSocket. The steps share one server and one account, so order matters: the empty query result
// means something only because no valid write comes before it.
TEST(BadInput, MalformedRequestsAreRefusedWithoutChangingAnything) {
  Server s;
  Account a = anonymous(s);
  // Three segments name a collection, and "/k" after them names a document. The delete case below
  // uses this path bare to get its refusal.
  std::string items = "users/" + a.uid + "/items";
  // The brackets balance, so the text is well-formed JSON and only its depth can be the reason for
  // the refusal.
  std::string deep(100, '[');
  deep += std::string(100, ']');
  struct Case {
    const char* what;
    std::string target, body;
    int status;
    const char* code;
  } cases[] = {
      {"text that is not JSON", "/v1/db/commit", "{writes:", 400, "invalid-argument"},
      {"writes that are not a list", "/v1/db/commit", R"({"writes":{}})", 400, "invalid-argument"},
      {"an empty path segment", "/v1/db/commit", R"({"writes":[{"op":"set","path":"users//items/k","data":{}}]})", 400, "invalid-argument"},
      {"a collection where a document belongs", "/v1/db/commit", R"({"writes":[{"op":"delete","path":")" + items + R"("}]})", 400, "invalid-argument"},
      {"a key that looks like a tag", "/v1/db/commit", R"({"writes":[{"op":"set","path":")" + items + R"(/k","data":{"$x":1}}]})", 400, "invalid-argument"},
      {"a duplicate key", "/v1/db/commit", R"({"writes":[{"op":"set","path":")" + items + R"(/k","data":{"j":"a","j":"b"}}]})", 400, "invalid-argument"},
      {"an unknown write", "/v1/db/commit", R"({"writes":[{"op":"upsert","path":")" + items + R"(/k"}]})", 400, "invalid-argument"},
      {"an update without fields", "/v1/db/commit", R"({"writes":[{"op":"update","path":")" + items + R"(/k","fields":[]}]})", 400, "invalid-argument"},
      {"an empty field name", "/v1/db/commit", R"({"writes":[{"op":"update","path":")" + items + R"(/k","fields":[{"path":["a",""],"value":1}]}]})", 400, "invalid-argument"},
      {"nesting without end", "/v1/db/commit", R"({"writes":[{"op":"set","path":")" + items + R"(/k","data":{"j":)" + deep + "}}]}", 400, "invalid-argument"},
      {"more than 500 writes", "/v1/db/commit", [&] {
         // Counts 0 to 500, which makes 501 deletes, one past the limit. Each delete is well
         // formed by itself, so only their number is wrong.
         std::string w;
         for (int i = 0; i < 501; ++i) w += std::string(i ? "," : "") + R"({"op":"delete","path":")" + items + "/k" + std::to_string(i) + "\"}";
         return R"({"writes":[)" + w + "]}";
       }(), 400, "invalid-argument"},
      {"an unsupported comparison", "/v1/db/query", R"({"parent":")" + items + R"(","where":[{"field":["at"],"op":"!=","value":1}]})", 400, "invalid-argument"},
      {"a negative limit", "/v1/db/query", R"({"parent":")" + items + R"(","limit":-1})", 400, "invalid-argument"},
      {"an unknown call", "/v1/db/drop", "{}", 404, "not-found"},
  };
  for (auto& c : cases) {
    // The token is valid, so no refusal here can be put down to a missing sign-in.
    auto r = s.post(c.target, c.body, a.token);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.raw.substr(0, 200);
    EXPECT_EQ(r.code(), c.code) << c.what;
  }
  auto q = s.post("/v1/db/query", R"({"parent":")" + items + "\"}", a.token);
  EXPECT_TRUE(q.body.get("docs")->arrRef().empty());
  // A request larger than the limit is refused before it is read whole.
  // The server may cut the sender off before it has finished writing.
  int bigStatus = 0;
  // A cut connection surfaces as an exception from post, and the catch counts that as a refusal.
  // Since a server that died would look the same, the query after the check has to succeed too.
  try {
    bigStatus = s.post("/v1/db/commit", std::string(12 * 1024 * 1024, ' '), a.token).status;
  } catch (const std::exception&) {
    bigStatus = 413;
  }
  EXPECT_EQ(bigStatus, 413);
  EXPECT_EQ(s.post("/v1/db/query", R"({"parent":")" + items + "\"}", a.token).status, 200);
  // The socket answers nonsense with an error and goes on.
  Ws ws(s.port(), a.token);
  ws.send("nonsense");
  EXPECT_EQ(ts::getStr(ws.next(), "code"), "invalid-argument");
  // One segment names a collection, which cannot be listened to as a document. The next listen
  // reuses the id "L", so a refused listen must not leave its id taken.
  ws.send(R"({"t":"listen","id":"L","target":{"doc":"users"}})");
  EXPECT_EQ(ts::getStr(ws.next(), "code"), "invalid-argument");
  ws.send(R"({"t":"listen","id":"L","target":{"doc":")" + items + R"(/k"}})");
  EXPECT_EQ(ts::getStr(ws.next(), "t"), "snap");
}
