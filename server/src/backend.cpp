/*
 * Opens the database, document store, mail, accounts and file storage as one unit and runs the
 * work that spans them: commits, callable functions, account purges and hourly cleaning. Document
 * writes go through commit, which stores them and then hands them to publish; with PostgreSQL this
 * goes by way of catchUp, so commits made through other servers come out in their place. seenSeq_
 * marks how far listeners have been served. Account state lives partly in SQL tables and partly in
 * documents, so deletion and restoring change both.
 */
#include "backend.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "crypto.hpp"
#include "errors.hpp"
#include "rules.hpp"
#include "schema.hpp"

namespace ts {

namespace fs = std::filesystem;

constexpr int64_t kDay = 86400000;

// Gives an empty string both for a file that cannot be opened and for one that is empty;
// loadOrCreateKeyFile tells the two apart with access().
static std::string readKey(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "";
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The key made once, whole: several servers starting at the same moment all
// end up with the one that was linked into place first. A key file that is
// there but too short is refused, never replaced: other servers may use it.
std::string loadOrCreateKeyFile(const std::string& file) {
  std::string k = readKey(file);
  if (!k.empty() || ::access(file.c_str(), F_OK) == 0) {
    if (k.size() < 32) throw std::runtime_error("the signing key file holds fewer than 32 bytes");
    return k;
  }
  std::string key = randomBytes(32);
  std::string tmp = file + ".tmp" + std::to_string(::getpid());
  {
    // With this umask the file is created for its owner alone, so the key is not readable by
    // others even before chmod runs.
    int old = ::umask(077);
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(key.data(), std::streamsize(key.size()));
    out.flush();
    ::umask(old);
    if (!out) throw std::runtime_error("cannot write the signing key file");
  }
  ::chmod(tmp.c_str(), 0600);
  // link() never overwrites, unlike rename(). If another server was first it fails with EEXIST,
  // which counts as success because a key is then in place.
  bool linked = ::link(tmp.c_str(), file.c_str()) == 0 || errno == EEXIST;
  ::unlink(tmp.c_str());
  if (!linked) throw std::runtime_error("cannot write the signing key file");
  // Read back instead of returning the key made above: when another server won, the file holds its
  // key and ours must be dropped.
  k = readKey(file);
  if (k.size() < 32) throw std::runtime_error("the signing key file holds fewer than 32 bytes");
  return k;
}

// The data folder's own key: one server, so a missing or broken key is simply made anew.
std::string loadOrCreateKey(const std::string& dir) {
  std::string file = dir + "/signing.key";
  std::string k = readKey(file);
  if (k.size() == 32) return k;
  std::string key = randomBytes(32);
  std::string tmp = file + ".tmp";
  {
    int old = ::umask(077);
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(key.data(), std::streamsize(key.size()));
    out.flush();
    ::umask(old);
  }
  ::chmod(tmp.c_str(), 0600);
  fs::rename(tmp, file);
  return key;
}

// The schema is created before the stores that work on it. Auth keeps references to the database,
// the mailer and the settings, so it gets the member s_ and not the caller's s, and the member
// order in the class destroys auth_ before them.
Backend::Backend(const Settings& s) : s_(s) {
  std::string key;
  if (!s_.postgresUrl.empty()) {
    // Tokens signed by one server must pass at every other: the key is a shared setting.
    if (s_.signingKeyFile.empty()) throw std::runtime_error("--postgres needs --signing-key FILE (shared by every server)");
    db_ = Sql::postgres(s_.postgresUrl);
    createSchema(*db_);
    docs_ = std::make_unique<DocStore>(*db_);
    mail_ = std::make_unique<OutboxMailer>(*db_, "");
    key = loadOrCreateKeyFile(s_.signingKeyFile);
  } else {
    fs::create_directories(s_.dataDir);
    ::chmod(s_.dataDir.c_str(), 0700);
    db_ = std::make_unique<Sql>(s_.dataDir + "/tallora.db", s_.durable);
    db_->checkpointAside();
    createSchema(*db_);
    docs_ = std::make_unique<DocStore>(*db_);
    mail_ = std::make_unique<OutboxMailer>(*db_, s_.dataDir + "/outbox");
    key = s_.signingKeyFile.empty() ? loadOrCreateKey(s_.dataDir) : loadOrCreateKeyFile(s_.signingKeyFile);
  }
  auth_ = std::make_unique<Auth>(*db_, *mail_, s_, key);
  storage_ = std::make_unique<Storage>(*db_, *docs_, s_);
  // Starts at the newest commit, so catchUp hands out what comes after start-up and not the whole
  // change log.
  seenSeq_ = docs_->lastSeq();
}

// Stores the writes under canWrite, then tells listeners; a throw from the store publishes
// nothing. With PostgreSQL, commits of other servers may come before this one, so catchUp sends
// those first. If it throws, seenSeq_ keeps its place and the next catchUp reads the same commits
// again.
CommitResult Backend::commit(std::vector<Write> writes, const std::vector<ReadCheck>& reads, const Caller& c) {
  auto r = docs_->commit(std::move(writes), reads, c, canWrite);
  if (db_->isPostgres()) {
    // The commit stands whatever happens here; the change feed catches up later.
    try {
      catchUp(&r);
    } catch (const std::exception& e) {
      std::cerr << "listeners will catch up: " << e.what() << "\n";
    }
  } else {
    if (!r.changes.empty()) publish(r);
    seenSeq_ = r.seq;
  }
  return r;
}

// Hands listeners every commit after the last one they saw, in commit order:
// this server's own (known whole) and those made through other servers (read
// from the change log). A document changed again by a later commit in the
// same reading is sent once, with that later commit, so no listener ever sees
// a document go back to an older state.
void Backend::catchUp(const CommitResult* own) {
  if (!db_->isPostgres()) return;
  struct Row {
    int64_t seq, commitMs;
    std::string path;
  };
  // Each changed document has its own row; the rows of one commit share its
  // commit time, which no other commit has.
  std::vector<Row> rows;
  std::map<std::string, int64_t> lastCommitOf;
  std::map<std::string, std::optional<Doc>> now;
  {
    // One statement, so the log and the documents are read at one moment;
    // the own commit's documents are known and not fetched again.
    Stmt s(*db_,
           "SELECT c.seq, c.commit_ms, c.path, d.path IS NOT NULL, CASE WHEN c.commit_ms = ?2 THEN '' ELSE d.data END, "
           "d.create_ms, d.update_ms FROM changes c LEFT JOIN LATERAL (SELECT * FROM docs WHERE docs.path = c.path) d ON true "
           "WHERE c.seq > ?1 ORDER BY c.seq");
    s.bind(1, seenSeq_).bind(2, own ? own->commitMs : int64_t(-1));
    while (s.step()) {
      rows.push_back(Row{s.integer(0), s.integer(1), s.text(2)});
      auto& r = rows.back();
      lastCommitOf[r.path] = r.commitMs;
      if (own && r.commitMs == own->commitMs) continue;
      now[r.path] = s.integer(3) ? std::optional(docFromRow(r.path, s.text(4), s.integer(5), s.integer(6))) : std::nullopt;
    }
  }
  // Rows are taken in groups of equal commit time. Say seenSeq_ is 10 and the log holds 11 (A,
  // time 100), 12 (B, time 100) and 13 (A, time 200): the first group sends only B, with seq 12,
  // because A's last commit is at 200; the second sends A with seq 13.
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    while (j < rows.size() && rows[j].commitMs == rows[i].commitMs) ++j;
    if (own && rows[i].commitMs == own->commitMs) {
      if (!own->changes.empty()) publish(*own);
    } else {
      CommitResult cr;
      cr.commitMs = rows[i].commitMs;
      cr.seq = rows[j - 1].seq;
      for (size_t k = i; k < j; ++k)
        if (lastCommitOf[rows[k].path] == cr.commitMs) cr.changes.push_back(Change{rows[k].path, std::nullopt, now[rows[k].path]});
      if (!cr.changes.empty()) publish(cr);
    }
    i = j;
  }
  if (!rows.empty()) seenSeq_ = std::max(seenSeq_, rows.back().seq);
  // Covers an own commit that left no row in the log. max keeps the mark from going back when rows
  // of later commits were read as well.
  if (own) seenSeq_ = std::max(seenSeq_, own->seq);
}

Val Backend::callFunction(const std::string& name, const Identity& who, const Val& data) {
  if (name == "registerDevice") return registerDevice(who, data);
  if (name == "removeDevice") return removeDevice(who, data);
  if (name == "requestAccountDeletion") return requestAccountDeletion(who);
  if (name == "restoreAccount") return restoreAccount(who);
  if (name == "shareFile") return shareFile(who, data);
  throw ApiError{404, "not-found", "No such function."};
}

static Val okAnswer() { return Val::map({{"ok", Val::boolean(true)}}); }

static bool deviceIdOk(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

// Ties the caller's session to a device, unless the device was revoked after that session began.
// With a revocation at 5000, a session made at 4000 is signed out; one made at 6000 registers and
// clears the revocation.
Val Backend::registerDevice(const Identity& who, const Val& d) {
  std::string id = getStr(d, "id"), name = getStr(d, "name").substr(0, 100), platform = getStr(d, "platform").substr(0, 40);
  if (!deviceIdOk(id)) throw ApiError{400, "invalid-argument", "Bad device id."};
  int64_t now = nowMs();
  Stmt sess(*db_, "SELECT created_ms FROM sessions WHERE id=?");
  sess.bind(1, who.sid);
  // A session row that is gone counts as made at 0, older than any revocation, so it cannot revive
  // a revoked device.
  int64_t sessionCreated = sess.step() ? sess.integer(0) : 0;
  Stmt f(*db_, "SELECT revoked_ms FROM devices WHERE uid=? AND id=?");
  f.bind(1, who.caller.uid).bind(2, id);
  if (f.step() && !f.isNull(0) && sessionCreated <= f.integer(0)) {
    // This sign-in predates the revocation: it must end.
    auth_->signOut(who);
    return Val::map({{"revoked", Val::boolean(true)}});
  }
  Stmt up(*db_,
          "INSERT INTO devices(uid, id, name, platform, first_ms, last_ms) VALUES(?,?,?,?,?,?) "
          "ON CONFLICT(uid, id) DO UPDATE SET name=excluded.name, platform=excluded.platform, "
          "last_ms=excluded.last_ms, revoked_ms=NULL");
  up.bind(1, who.caller.uid).bind(2, id).bind(3, name).bind(4, platform).bind(5, now).bind(6, now);
  up.run();
  Stmt bindS(*db_, "UPDATE sessions SET device_id=? WHERE id=?");
  bindS.bind(1, id).bind(2, who.sid);
  bindS.run();
  return okAnswer();
}

Val Backend::removeDevice(const Identity& who, const Val& d) {
  std::string id = getStr(d, "id");
  bool self = d.get("self") && d.get("self")->kind == Kind::Bool && d.get("self")->b;
  if (!deviceIdOk(id)) throw ApiError{400, "invalid-argument", "Bad device id."};
  // A device removing itself loses its row. One removed from elsewhere keeps it with a revocation
  // time, which registerDevice needs to turn away older sessions.
  if (self) {
    Stmt del(*db_, "DELETE FROM devices WHERE uid=? AND id=?");
    del.bind(1, who.caller.uid).bind(2, id);
    del.run();
  } else {
    Stmt rev(*db_, "UPDATE devices SET revoked_ms=? WHERE uid=? AND id=?");
    rev.bind(1, nowMs()).bind(2, who.caller.uid).bind(3, id);
    rev.run();
  }
  // Only the caller's own devices: the uid is part of every statement.
  Auth::noteRevocation();
  Stmt s(*db_, "UPDATE sessions SET revoked=1 WHERE uid=? AND device_id=? AND id<>?");
  s.bind(1, who.caller.uid).bind(2, id).bind(3, self ? who.sid : std::string());
  s.run();
  return okAnswer();
}

// Starts a 30-day wait: the users row holds the time that hourly acts on, and the user's document
// gets the same time as deleteAt. Other sessions end; the caller's own stays live.
Val Backend::requestAccountDeletion(const Identity& who) {
  int64_t at = nowMs() + 30 * kDay;
  Stmt s(*db_, "UPDATE users SET delete_at_ms=? WHERE uid=?");
  s.bind(1, at).bind(2, who.caller.uid);
  s.run();
  Write w;
  w.op = Write::Set;
  w.merge = true;
  w.path = "users/" + who.caller.uid;
  w.data = Val::map({{"deleteAt", Val::time(at)}});
  Caller server;
  server.server = true;
  commit({w}, {}, server);
  auth_->revokeSessions(who.caller.uid, who.sid);
  return Val::map({{"ok", Val::boolean(true)}, {"deleteAt", Val::integer(at)}});
}

// Undoes requestAccountDeletion; with nothing pending it just answers ok. A time already reached
// (equal counts, as in hourly) means the hourly job has not come by yet, so the account is purged
// here and the answer says stale.
Val Backend::restoreAccount(const Identity& who) {
  auto u = auth_->user(who.caller.uid);
  if (!u || !u->deleteAtMs) return okAnswer();
  if (*u->deleteAtMs <= nowMs()) {
    purgeAccount(who.caller.uid);
    return Val::map({{"stale", Val::boolean(true)}});
  }
  Stmt s(*db_, "UPDATE users SET delete_at_ms=NULL WHERE uid=?");
  s.bind(1, who.caller.uid);
  s.run();
  Write w;
  w.op = Write::Update;
  w.path = "users/" + who.caller.uid;
  Val del;
  del.kind = Kind::Sentinel;
  del.sv = Sv::Delete;
  w.fields.push_back({{"deleteAt"}, del});
  Caller server;
  server.server = true;
  // An account may have no document, and then there is no field to clear.
  if (docs_->get(w.path)) commit({w}, {}, server);
  return Val::map({{"restored", Val::boolean(true)}});
}

static Val errWord(const char* w) { return Val::map({{"error", Val::str(w)}}); }

// Cuts after maxChars characters, not bytes, reading each length from the first byte. In "aéb"
// with maxChars 2, a takes 1 byte and é (0xC3) takes 2, so i ends at 3. min() covers a text that
// stops inside its last character.
static std::string cutUtf8(const std::string& s, size_t maxChars) {
  size_t chars = 0, i = 0;
  while (i < s.size() && chars < maxChars) {
    unsigned char c = s[i];
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    i += len;
    ++chars;
  }
  return s.substr(0, std::min(i, s.size()));
}

// Stores an offer of an uploaded file to an e-mail address and mails a notice. The daily limit is
// tested after all other checks, so a refused attempt does not use up one of the 50.
Val Backend::shareFile(const Identity& who, const Val& d) {
  auto u = auth_->user(who.caller.uid);
  if (!u || u->anonymous) return errWord("guest");
  std::string email = Auth::normalizeEmail(getStr(d, "email"));
  if (!Auth::validEmail(email)) return errWord("badEmail");
  if (email == u->email) return errWord("self");
  std::string hash = getStr(d, "hash"), kind = getStr(d, "kind");
  // Built from the caller's uid, so only a file in the caller's own folder can be offered.
  std::string path = "u/" + u->uid + "/" + hash + "." + kind;
  if (!parseBlobPath(path)) return errWord("upload");
  auto blob = storage_->find(path);
  if (!blob || blob->size <= 0 || blob->size > kMaxFileBytes) return errWord("upload");
  int64_t now = nowMs();
  Query q;
  q.parent = "fshares";
  q.where = {{{"from"}, "==", Val::str(u->uid)}, {{"hash"}, "==", Val::str(hash)}, {{"email"}, "==", Val::str(email)}};
  // Only an open offer of the same file to the same address blocks a new one; an accepted or
  // expired offer does not.
  for (auto& o : docs_->query(q)) {
    auto* exp = o.data.get("expiresAt");
    auto* got = o.data.get("got");
    if ((!got || got->isNull()) && exp && exp->isTime() && exp->i > now) return errWord("already");
  }
  if (!auth_->rateOk("share:" + u->uid, 50, kDay)) return errWord("limit");
  // The name goes into a mail, so @ is dropped and it cannot show an address. Cutting comes first,
  // so the result may be shorter than 60 characters.
  std::string fromName;
  for (char c : cutUtf8(getStr(d, "fromName"), 60))
    if (c != '@') fromName += c;
  std::string id = randomId(20);
  Map m;
  m["from"] = Val::str(u->uid);
  m["fromName"] = Val::str(fromName);
  m["email"] = Val::str(email);
  m["got"] = Val::null();
  m["expiresAt"] = Val::time(now + 72 * 3600000ll);
  m["hash"] = Val::str(hash);
  m["kind"] = Val::str(kind);
  m["size"] = Val::integer(blob->size);
  m["name"] = Val::str(cutUtf8(getStr(d, "name"), 300));
  m["title"] = Val::str(cutUtf8(getStr(d, "title"), 200));
  Val ts;
  ts.kind = Kind::Sentinel;
  ts.sv = Sv::ServerTime;
  m["createdAt"] = ts;
  Write w;
  w.path = "fshares/" + id;
  w.data = Val::map(std::move(m));
  w.exists = false;
  Caller server;
  server.server = true;
  commit({w}, {}, server);
  // Sent after the commit, so a failed commit mails nothing; a throw here leaves the offer stored.
  mail_->send(composeMail("fileOffer", "en", email, "https://" + s_.siteHost + "/", fromName.empty() ? "Someone" : fromName));
  return Val::map({{"ok", Val::boolean(true)}, {"id", Val::str(id)}});
}

// Removes an account and everything it holds; its shares pass to the next
// member, or end when nobody is left.
void Backend::purgeAccount(const std::string& uid) {
  // The purge is a series of commits, so a failure can leave it half done. The users row goes
  // last: for an account that is due, hourly finds it again and repeats the work.
  Caller server;
  server.server = true;
  // At most 400 writes go into one commit: 1000 writes become 400, 400 and 200, and an empty list
  // commits nothing.
  auto commitChunks = [&](std::vector<Write> ws) {
    for (size_t i = 0; i < ws.size(); i += 400)
      commit(std::vector<Write>(ws.begin() + long(i), ws.begin() + long(std::min(ws.size(), i + 400))), {}, server);
  };
  auto del = [](const std::string& p) {
    Write w;
    w.op = Write::Delete;
    w.path = p;
    return w;
  };
  std::vector<Write> ws;
  {
    Stmt s(*db_, "SELECT path FROM docs WHERE path=?1 OR path LIKE ?2");
    s.bind(1, "users/" + uid).bind(2, "users/" + uid + "/%");
    while (s.step()) ws.push_back(del(s.text(0)));
  }
  for (auto* f : {"from", "to"}) {
    Query q{"fshares", {{{f}, "==", Val::str(uid)}}, 0};
    for (auto& d : docs_->query(q)) ws.push_back(del(d.path));
  }
  for (auto& d : docs_->query(Query{"invites", {{{"owner"}, "==", Val::str(uid)}}, 0})) ws.push_back(del(d.path));
  commitChunks(ws);
  for (auto& share : docs_->query(Query{"shares", {{{"memberIds"}, "array-contains", Val::str(uid)}}, 0})) {
    Val d = share.data;
    Arr rest;
    for (auto& e : d.get("memberIds")->arrRef())
      if (!(e.isString() && e.s == uid)) rest.push_back(e);
    // Nobody is left. The share itself is deleted last, so if a chunk fails, the query on
    // memberIds still finds it next time.
    if (rest.empty()) {
      std::vector<Write> gone;
      for (auto& item : docs_->list(share.path + "/items")) gone.push_back(del(item.path));
      gone.push_back(del(share.path + "/meta/deletes"));
      for (auto& inv : docs_->query(Query{"invites", {{{"shareId"}, "==", Val::str(idOf(share.path))}}, 0}))
        gone.push_back(del(inv.path));
      gone.push_back(del(share.path));
      commitChunks(gone);
      continue;
    }
    auto& m = d.mapMut();
    m["memberIds"] = Val::array(rest);
    if (auto* members = d.getMut("members")) members->mapMut().erase(uid);
    if (auto* admins = d.getMut("adminIds"); admins && admins->isArray()) {
      Arr keep;
      for (auto& e : admins->arrRef())
        if (!(e.isString() && e.s == uid)) keep.push_back(e);
      *admins = Val::array(keep);
    }
    // The first remaining member inherits. With memberIds a, b, c and owner a, purging a makes b
    // the owner, and b's entry in members gets the matching role.
    if (getStr(share.data, "owner") == uid) {
      std::string heir = rest[0].s;
      m["owner"] = Val::str(heir);
      if (auto* members = d.getMut("members"))
        if (auto* e = members->getMut(heir)) e->mapMut()["role"] = Val::str("owner");
    }
    Write w;
    w.path = share.path;
    w.data = d;
    commit({w}, {}, server);
  }
  storage_->removeAllOf(uid);
  Auth::noteRevocation();
  for (auto* sql : {"DELETE FROM sessions WHERE uid=?", "DELETE FROM devices WHERE uid=?", "DELETE FROM oob_codes WHERE uid=?",
                    "DELETE FROM users WHERE uid=?"}) {
    Stmt s(*db_, sql);
    s.bind(1, uid);
    s.run();
  }
}

void Backend::announceRevocation() {
  if (db_->isPostgres()) db_->exec("NOTIFY tallora_revocations");
}

void Backend::hourlyOnce() {
  if (!db_->isPostgres()) return hourly();
  {
    Stmt lock(*db_, "SELECT pg_try_advisory_lock(7301002)");
    if (!lock.step() || !lock.integer(0)) return;  // another server is at it
  }
  // Gives the lock back on every way out, the early return below and exceptions included. Errors
  // are swallowed because a throw out of a destructor ends the program.
  struct Unlock {
    Sql& db;
    ~Unlock() {
      try {
        db.exec("SELECT pg_advisory_unlock(7301002)");
      } catch (...) {
      }
    }
  } unlock{*db_};
  int64_t now = nowMs();
  Stmt last(*db_, "SELECT value FROM meta WHERE key='hourly_ms'");
  // 59 minutes must have passed, a minute short of the hour, so a timer that fires slightly early
  // still counts. A server coming 10 minutes after another one's run stops here.
  if (last.step() && now - std::stoll(last.text(0)) < 3600000 - 60000) return;
  // Marked before the work, so a run that fails is not tried again until the next hour.
  Stmt mark(*db_, "INSERT INTO meta(key, value) VALUES('hourly_ms', ?) ON CONFLICT(key) DO UPDATE SET value=excluded.value");
  mark.bind(1, std::to_string(now));
  mark.run();
  hourly();
}

void Backend::hourly() {
  int64_t now = nowMs();
  std::vector<std::string> due;
  {
    Stmt s(*db_, "SELECT uid FROM users WHERE delete_at_ms IS NOT NULL AND delete_at_ms <= ?");
    s.bind(1, now);
    while (s.step()) due.push_back(s.text(0));
  }
  for (auto& uid : due) purgeAccount(uid);
  Caller server;
  server.server = true;
  std::vector<Write> ws;
  // An invite goes 7 days after its expiry, or at once when its share is gone. Without a time in
  // expiresAt only the second applies.
  for (auto& inv : docs_->list("invites")) {
    auto* exp = inv.data.get("expiresAt");
    bool old = exp && exp->isTime() && exp->i + 7 * kDay < now;
    bool orphan = !docs_->get("shares/" + getStr(inv.data, "shareId"));
    if (old || orphan) ws.push_back(Write{Write::Delete, inv.path, {}, false, {}, {}, {}});
  }
  for (auto& o : docs_->list("fshares")) {
    auto* exp = o.data.get("expiresAt");
    auto* got = o.data.get("got");
    // Offers get no extra days after expiry, unlike invites. got holds the time of acceptance, and
    // 7 days after it the offer goes too.
    bool expired = exp && exp->isTime() && exp->i < now;
    bool acceptedLongAgo = got && got->isTime() && got->i + 7 * kDay < now;
    if (expired || acceptedLongAgo) ws.push_back(Write{Write::Delete, o.path, {}, false, {}, {}, {}});
  }
  for (size_t i = 0; i < ws.size(); i += 400)
    commit(std::vector<Write>(ws.begin() + long(i), ws.begin() + long(std::min(ws.size(), i + 400))), {}, server);
  auth_->purgeExpired(now);
  mail_->purge(now - 7 * kDay);
  docs_->trimLog(now - 7 * kDay);
}

}  // namespace ts
