/*
 * Serves HTTP calls and live WebSocket listeners over one backend. An accepted socket becomes an
 * HttpSession that reads a request, routes it and writes the answer before reading the next; an
 * upgrade on the listen path hands the socket to a WsSession, which joins the Hub. The backend's
 * publish callback gives a commit to the Hub, which offers it to its sessions through one shared
 * FanOut. With PostgreSQL, a ChangeFeed also wakes the backend when another server commits or
 * signs someone out. Sessions, Hub and waiting list share plain containers without locks, so
 * handlers must not run at the same time.
 */
#include "server.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <list>
#include <iostream>
#include <set>

#include <libpq-fe.h>

#include "crypto.hpp"
#include "urls.hpp"
#include "errors.hpp"
#include "rules.hpp"

namespace ts {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// The parser's limit for one request body, 11 MiB; larger files have to come as several ranged
// uploads.
constexpr size_t kMaxBody = 11 * 1024 * 1024;
constexpr size_t kReadPiece = 64 * 1024;  // the most one read of a request takes
// A read buffer that grew past this is shrunk after the request, so idle connections stay small.
constexpr size_t kKeptBuffer = 16 * 1024;
// Bytes one WebSocket may have waiting, 256 MiB, before it is dropped as a reader that does not
// keep up.
constexpr size_t kMaxQueuedBytes = 256 * 1024 * 1024;
constexpr size_t kMaxListeners = 1000;  // per connection
// A request's headers must arrive soon after it starts; its body may take longer.
constexpr auto kHeaderTimeout = std::chrono::seconds(10);
// Set once when the headers are in and not renewed, so reading the body and writing the answer
// share these 120 seconds.
constexpr auto kBodyTimeout = std::chrono::seconds(120);

// ---------- wire helpers ----------

static Val docJson(const Doc& d) {
  Map m;
  m["path"] = Val::str(d.path);
  m["data"] = d.data;
  m["createTime"] = Val::integer(d.createMs);
  m["updateTime"] = Val::integer(d.updateMs);
  return Val::map(std::move(m));
}

// The status is left out of the body: it travels as the HTTP status, and WebSocket errors have
// none.
static Val errorJson(const ApiError& e) {
  return Val::map({{"error", Val::map({{"code", Val::str(e.code)}, {"message", Val::str(e.message)}})}});
}

// Turns a text or a list of texts into path segments. "a.b" gives a and b, while the list ["a.b"]
// stays one segment, which is how a key containing a dot can be named. Any other kind leaves the
// path empty and is refused.
static FieldPath fieldPathOf(const Val& v) {
  FieldPath fp;
  if (v.isString()) {
    // A dotted text path; record keys and uids travel as segment arrays instead.
    size_t start = 0;
    while (true) {
      size_t p = v.s.find('.', start);
      // For "a.b" the first pass takes "a" and moves start to 2; the second finds no dot, takes
      // "b" and ends. "a..b" yields an empty middle segment, which the check below refuses.
      fp.push_back(v.s.substr(start, p == std::string::npos ? std::string::npos : p - start));
      if (p == std::string::npos) break;
      start = p + 1;
    }
  } else if (v.isArray()) {
    for (auto& e : v.arrRef()) {
      if (!e.isString()) throw badArg("field path segments must be texts");
      fp.push_back(e.s);
    }
  }
  if (fp.empty()) throw badArg("empty field path");
  for (auto& s : fp)
    if (s.empty()) throw badArg("empty field name");
  return fp;
}

// Reads a client's query for both the query call and listeners. A "where" that is not a list, or a
// limit that is not a number, is passed over; canQuery then judges the query as it came out.
static Query queryOf(const Val& q) {
  Query out;
  out.parent = getStr(q, "parent");
  if (!validCollectionPath(out.parent)) throw badArg("invalid collection path");
  if (auto* w = q.get("where"); w && w->isArray()) {
    for (auto& c : w->arrRef()) {
      Where x;
      x.field = fieldPathOf(c.get("field") ? *c.get("field") : Val());
      x.op = getStr(c, "op");
      if (x.op != "==" && x.op != ">" && x.op != "array-contains") throw badArg("unsupported operator");
      x.value = c.get("value") ? *c.get("value") : Val();
      if (x.value.kind == Kind::Sentinel) throw badArg("sentinels cannot be compared");
      out.where.push_back(std::move(x));
    }
  }
  if (auto* l = q.get("limit"); l && l->isNumber()) {
    // Listeners take 0 to mean no limit, which lets them follow commits change by change instead
    // of running the query again.
    if (l->num() < 0 || l->num() > 10000) throw badArg("bad limit");
    out.limit = int(l->num());
  }
  return out;
}

// The documents' data is moved out of the body, not copied.
static std::vector<Write> writesOf(Val& body) {
  std::vector<Write> out;
  auto* ws = body.getMut("writes");
  if (!ws || !ws->isArray()) throw badArg("writes must be a list");
  out.reserve(ws->arrRef().size());
  for (auto& w : ws->arrMut()) {
    Write x;
    std::string op = getStr(w, "op");
    x.path = getStr(w, "path");
    if (!validDocPath(x.path)) throw badArg("invalid document path");
    if (op == "set") {
      x.op = Write::Set;
      // Moved, not copied: once this has run, the body must not be read for this document's data
      // again.
      if (Val* d = w.getMut("data")) x.data = std::move(*d);
      if (!x.data.isMap()) throw badArg("data must be a map");
      x.merge = w.get("merge") && w.get("merge")->kind == Kind::Bool && w.get("merge")->b;
    } else if (op == "update") {
      x.op = Write::Update;
      // The default for an update; the other operations start without a condition on existence.
      x.exists = true;
      auto* fs = w.get("fields");
      if (!fs || !fs->isArray() || fs->arrRef().empty()) throw badArg("update needs fields");
      for (auto& f : fs->arrRef()) x.fields.push_back({fieldPathOf(f.get("path") ? *f.get("path") : Val()), f.get("value") ? *f.get("value") : Val()});
    } else if (op == "delete") {
      x.op = Write::Delete;
    } else {
      throw badArg("unknown write");
    }
    // Conditions are read for all three operations. A value of another kind is passed over, which
    // leaves the condition unset or, for an update, at its default.
    if (auto* e = w.get("exists"); e && e->kind == Kind::Bool) x.exists = e->b;
    if (auto* u = w.get("updateTime"); u && u->kind == Kind::Int) x.updateTime = u->i;
    out.push_back(std::move(x));
  }
  return out;
}

// ---------- listeners ----------

class WsSession;

// One subscription of a WebSocket, under an id the client chose. The server remembers in "have"
// what it last told the client, so later messages can carry differences and a removal goes out
// only for a document that was held.
struct Listener {
  std::string id;
  bool isDoc = false;
  std::string path;  // the document, or the query's collection
  Query q;
  // A copy of the session's identity. Whoever changes who_ must renew it here too, or the rules
  // would judge a stale caller.
  Identity who;
  std::map<std::string, int64_t> have;  // path -> update time of the current result
};

// One commit on its way to every listener: each change is encoded once, and
// listeners that receive the same changes under the same id share one message.
// What depends only on the commit (each change's collection, whether it is a
// share's own document) and whether a caller may read a change are worked out
// once per commit, not once per listener: the store does not change while a
// commit is handed out.
struct FanOut {
  // docs and gone get one empty slot per change at once, so part() can index them and hand out
  // references that stay valid; their texts are made on demand.
  explicit FanOut(const CommitResult& r) : r(r), docs(r.changes.size()), gone(r.changes.size()) {
    parents.reserve(r.changes.size());
    shareDoc.reserve(r.changes.size());
    for (auto& c : r.changes) {
      parents.push_back(parentOf(c.path));
      // The id starts at index 7, after "shares/". "shares/ab" has no further slash and counts;
      // "shares/ab/items/x" has one at index 9 and does not.
      shareDoc.push_back(c.path.rfind("shares/", 0) == 0 && c.path.find('/', 7) == std::string::npos);
    }
  }
  // Held by reference, so the commit must outlive this object.
  const CommitResult& r;
  std::vector<std::string> parents;  // change index -> its collection
  std::vector<bool> shareDoc;        // change index -> a share's own document
  // Change index -> its encoded entry, made when first needed: with the document, and as a removal.
  std::vector<std::string> docs, gone;
  std::map<std::string, std::shared_ptr<const std::string>> messages;  // id and change indexes -> message
  // Everything of the caller that the read rules look at, then the change index -> may read.
  std::map<std::string, bool> readable_;
  // Scratch space for the keys of both mayRead and message, reused to save allocations. Neither
  // may call the other between building its key and storing it.
  std::string key_;

  // Remembers canRead's answer per caller and change. The zero bytes keep uid and email apart, so
  // "ab" with "c" differs from "a" with "bc"; the three flags have a fixed width, so the index
  // after them is unambiguous. If the read rules come to depend on another field of the caller, it
  // must join this key, or one caller would get another's answer.
  bool mayRead(const Caller& c, size_t k, DocStore& store) {
    key_.clear();
    key_ += c.uid;
    key_ += '\0';
    key_ += c.email;
    key_ += '\0';
    key_ += c.anonymous ? '1' : '0';
    key_ += c.emailVerified ? '1' : '0';
    key_ += c.server ? '1' : '0';
    key_ += std::to_string(k);
    auto it = readable_.find(key_);
    if (it != readable_.end()) return it->second;
    bool ok = canRead(c, r.changes[k].path, r.changes[k].after, store);
    readable_.emplace(key_, ok);
    return ok;
  }

  // Encodes a change at most once in each form. An empty text means not made yet, which no encoded
  // map can be. Asking for the present form requires that the change has a document after it, as
  // deliver ensures.
  const std::string& part(size_t k, bool present) {
    auto& p = present ? docs[k] : gone[k];
    if (p.empty()) {
      auto& c = r.changes[k];
      p = present ? dump(Val::map({{"path", Val::str(c.path)}, {"doc", docJson(*c.after)}}))
                  : dump(Val::map({{"path", Val::str(c.path)}}));
    }
    return p;
  }

  // picked: the change indexes, each with whether the listener now holds the document.
  std::shared_ptr<const std::string> message(const std::string& id, const std::vector<std::pair<size_t, bool>>& picked) {
    // The id belongs in the key because it is written into the message. The sign ends each number
    // as well as giving the form: changes 1 and 12 become "1+12-", which cannot be read as 112.
    key_.clear();
    key_ += id;
    key_ += '\0';
    for (auto& [k, present] : picked) {
      key_ += std::to_string(k);
      key_ += present ? '+' : '-';
    }
    if (auto it = messages.find(key_); it != messages.end()) return it->second;
    // Put together by hand so that parts already encoded are not encoded again. The fields must
    // stay the same as in the "snap" messages that snapshot and deliver build as values.
    std::string out = "{\"changes\":[";
    for (size_t i = 0; i < picked.size(); ++i) {
      if (i) out += ',';
      out += part(picked[i].first, picked[i].second);
    }
    out += "],\"full\":false,\"id\":";
    // Encoded rather than pasted in, since the client chose the id and it may hold quotes.
    out += dump(Val::str(id));
    out += ",\"seq\":";
    out += std::to_string(r.seq);
    out += ",\"t\":\"snap\"}";
    auto m = std::make_shared<const std::string>(std::move(out));
    messages.emplace(key_, m);
    return m;
  }
};

// The open WebSocket sessions, held as plain pointers without ownership. A session joins after its
// handshake and is taken out at the latest by its destructor; removing one twice does nothing.
// Each session shares ownership of the Hub, so the Hub is still there for that last removal.
class Hub {
 public:
  explicit Hub(Backend& b) : b_(b) {}
  void add(WsSession* s) { sessions_.insert(s); }
  void remove(WsSession* s) { sessions_.erase(s); }
  void publish(const CommitResult& r);
  void recheck();
  Backend& backend() { return b_; }

 private:
  Backend& b_;
  std::set<WsSession*> sessions_;
};

// One WebSocket connection. It lives as long as a pending read or write holds a shared pointer to
// it. Messages are handled one at a time, since the next read starts after the last message is
// dealt with, and a single write is in flight while others wait in out_.
class WsSession : public std::enable_shared_from_this<WsSession> {
 public:
  WsSession(tcp::socket&& s, std::shared_ptr<Hub> hub) : ws_(std::move(s)), hub_(std::move(hub)) {}
  ~WsSession() { hub_->remove(this); }

  // Completes the handshake from the request HttpSession has already read. The object must already
  // be owned by a shared_ptr, because the handler takes one from it.
  void start(http::request<http::string_body> req) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // A client message over 1 MiB fails the read, which ends the session.
    ws_.read_message_max(1 << 20);
    ws_.async_accept(req, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return;
      // Joined only now, so no commit is written to a stream whose handshake is unfinished.
      self->hub_->add(self.get());
      self->read();
    });
  }

  void deliver(FanOut& fan);
  bool stillSignedIn();

 private:
  void read() {
    ws_.async_read(buf_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) {
        // No new read is started, so the session goes away once any pending write has finished
        // too.
        self->hub_->remove(self.get());
        return;
      }
      std::string text = beast::buffers_to_string(self->buf_.data());
      // Emptied before the next read, which would otherwise append its message to this one.
      self->buf_.consume(self->buf_.size());
      self->onMessage(text);
      self->read();
    });
  }

  void send(const Val& v) { send(std::make_shared<const std::string>(dump(v))); }

  // The bytes may be shared with other sessions; they stay alive until written.
  void send(std::shared_ptr<const std::string> s) {
    // A message shared with other sessions counts in full for each of them. The one being written
    // still counts, until flush sees it done.
    queued_ += s->size();
    if (queued_ > kMaxQueuedBytes) {  // a reader that stopped reading: drop it, it resumes later
      hub_->remove(this);
      // Closing makes the pending operations end with an error, and their handlers let go of the
      // session.
      beast::get_lowest_layer(ws_).close();
      return;
    }
    out_.push_back(std::move(s));
    // A size of one means nothing was being written. Otherwise the running write picks this
    // message up when it ends, as the stream allows one write at a time.
    if (out_.size() == 1) flush();
  }

  void flush() {
    ws_.text(true);
    // The write points into the front message, so that stays queued until the handler runs and is
    // removed only there.
    ws_.async_write(asio::buffer(*out_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) {
        self->hub_->remove(self.get());
        return;
      }
      self->queued_ -= self->out_.front()->size();
      self->out_.pop_front();
      if (!self->out_.empty()) self->flush();
    });
  }

  // The id tells the client which listener is refused. An empty id concerns the connection, such
  // as an unreadable message or a lost sign-in.
  void sendError(const std::string& id, const std::string& code) {
    send(Val::map({{"t", Val::str("error")}, {"id", Val::str(id)}, {"code", Val::str(code)}}));
  }

  void onMessage(const std::string& text);
  void listen(const Val& m);
  bool allowed(const Listener& l);
  std::vector<Doc> result(const Listener& l);
  void snapshot(Listener& l, const Val* resume);

  websocket::stream<beast::tcp_stream> ws_;
  std::shared_ptr<Hub> hub_;
  beast::flat_buffer buf_;
  // The front is the message being written; the rest wait in order.
  std::deque<std::shared_ptr<const std::string>> out_;
  size_t queued_ = 0;
  // Empty until an auth message is accepted and again after a sign-out. listeners_ holds entries
  // only while this is set, so both are cleared together.
  std::optional<Identity> who_;
  // The revocation count and the time of the last session check; stillSignedIn compares them to
  // decide whether to look again.
  uint64_t seenRevocations_ = Auth::revocations();
  int64_t checkedMs_ = nowMs();
  std::map<std::string, Listener> listeners_;
  std::vector<std::pair<size_t, bool>> picked_;  // reused by every delivery
};

// Works on a copy, because telling a session it is signed out may push it over its queue limit and
// take it out of the set. A copied pointer is used only while it is still registered.
void Hub::recheck() {
  std::vector<WsSession*> all(sessions_.begin(), sessions_.end());
  for (auto* s : all)
    if (sessions_.count(s)) s->stillSignedIn();
}

void Hub::publish(const CommitResult& r) {
  if (sessions_.empty()) return;
  // Copy: a delivery may drop a session.
  std::vector<WsSession*> all(sessions_.begin(), sessions_.end());
  // One for the whole commit, so encoded parts, messages and read decisions are shared across
  // sessions.
  FanOut fan(r);
  for (auto* s : all)
    if (sessions_.count(s)) s->deliver(fan);
}

// Judges a listener as things stand now: a document by its present state, which may be that it
// does not exist, a query by its filters. Used when listening starts, after a share's document
// changes and after the caller's address changes.
bool WsSession::allowed(const Listener& l) {
  auto& store = hub_->backend().docs();
  if (l.isDoc) return canRead(l.who.caller, l.path, store.get(l.path), store);
  return canQuery(l.who.caller, l.q, store);
}

std::vector<Doc> WsSession::result(const Listener& l) {
  auto& store = hub_->backend().docs();
  if (l.isDoc) {
    auto d = store.get(l.path);
    return d ? std::vector<Doc>{*d} : std::vector<Doc>{};
  }
  std::vector<Doc> out;
  // canQuery has judged the filters; each document found is still checked by itself before it is
  // sent.
  for (auto& d : store.query(l.q))
    if (canRead(l.who.caller, d.path, d, store)) out.push_back(std::move(d));
  return out;
}

// Sends the listener's first message and records what it says in "have". It is the full result, or
// only what changed since the client's resume number when the change log can tell.
void WsSession::snapshot(Listener& l, const Val* resume) {
  auto& store = hub_->backend().docs();
  // Read before the documents, so the number cannot be ahead of them. A commit that another server
  // makes in between is then sent again on a resume instead of being skipped.
  int64_t seq = store.lastSeq();
  auto docs = result(l);
  std::map<std::string, int64_t> have;
  for (auto& d : docs) have[d.path] = d.updateMs;
  Map msg;
  msg["t"] = Val::str("snap");
  msg["id"] = Val::str(l.id);
  msg["seq"] = Val::integer(seq);
  std::optional<std::vector<std::string>> since;
  // Limited queries always get the full result: with a limit of 2 and a and b shown, deleting a
  // brings in c, which the log does not list as changed.
  if (resume && resume->kind == Kind::Int && !l.isDoc && l.q.limit == 0) since = store.changedSince(resume->i, l.path, false);
  if (since) {
    // Only what changed after the client's last snapshot.
    Arr changes;
    for (auto& p : *since) {
      auto it = have.find(p);
      // Changed but not in the result: deleted, no longer matching, or not readable. It goes out
      // as a removal even if the client never held it, since the server cannot know what it held.
      if (it == have.end()) changes.push_back(Val::map({{"path", Val::str(p)}}));
      else
        for (auto& d : docs)
          if (d.path == p) changes.push_back(Val::map({{"path", Val::str(p)}, {"doc", docJson(d)}}));
    }
    msg["full"] = Val::boolean(false);
    msg["changes"] = Val::array(std::move(changes));
  } else {
    Arr all;
    for (auto& d : docs) all.push_back(docJson(d));
    msg["full"] = Val::boolean(true);
    msg["docs"] = Val::array(std::move(all));
  }
  // From here on deliver sends differences from this state.
  l.have = std::move(have);
  send(Val::map(std::move(msg)));
}

// Starts a listener, or replaces the one with the same id. The checks all come before the listener
// is stored, so a refused request leaves an earlier listener of that id as it was.
void WsSession::listen(const Val& m) {
  std::string id = getStr(m, "id");
  if (id.empty() || id.size() > 64) return sendError(id, "invalid-argument");
  if (!who_) return sendError(id, "unauthenticated");
  Listener l;
  l.id = id;
  l.who = *who_;
  const Val* target = m.get("target");
  try {
    if (!target || !target->isMap()) throw badArg("no target");
    if (auto* d = target->get("doc"); d && d->isString()) {
      if (!validDocPath(d->s)) throw badArg("invalid document path");
      l.isDoc = true;
      l.path = d->s;
    } else if (auto* q = target->get("query")) {
      l.q = queryOf(*q);
      // For a query the path is its collection, which lets deliver compare both kinds of listener
      // against one field.
      l.path = l.q.parent;
    } else {
      throw badArg("no target");
    }
  } catch (const ApiError& e) {
    return sendError(id, e.code);
  } catch (const ParseError&) {
    return sendError(id, "invalid-argument");
  }
  if (!allowed(l)) return sendError(id, "permission-denied");
  // Replacing a listener does not add one, so it is allowed even at the limit.
  if (!listeners_.count(id) && listeners_.size() >= kMaxListeners) return sendError(id, "resource-exhausted");
  // Stored before the snapshot is made, so that "have" is filled in the copy later deliveries use.
  auto& slot = listeners_[id] = std::move(l);
  snapshot(slot, m.get("resume"));
}

// Handles one client message. A client signs in with "auth" before it can listen, and may send it
// again with a fresh token; unknown types are ignored.
void WsSession::onMessage(const std::string& text) {
  Val m;
  try {
    m = parse(text);
  } catch (const ParseError&) {
    return sendError("", "invalid-argument");
  }
  std::string t = getStr(m, "t");
  if (t == "auth") {
    auto id = hub_->backend().auth().verify(getStr(m, "idToken"));
    if (!id) {
      who_.reset();
      // A token that does not verify ends the earlier sign-in too, along with what was listened to
      // under it.
      listeners_.clear();
      return sendError("", "unauthenticated");
    }
    // A fresh token for the same user keeps the listeners; another user must not inherit them.
    if (who_ && who_->caller.uid != id->caller.uid) listeners_.clear();
    who_ = id;
    for (auto& [_, l] : listeners_) l.who = *id;
    send(Val::map({{"t", Val::str("ready")}, {"uid", Val::str(id->caller.uid)}}));
  } else if (t == "listen") {
    listen(m);
  } else if (t == "unlisten") {
    listeners_.erase(getStr(m, "id"));
  } else if (t == "ping") {
    send(Val::map({{"t", Val::str("pong")}}));
  }
}

// Looks the session up again when the revocation count has moved or a minute has passed, which
// spares most deliveries a lookup. A connection that has not signed in also gets true; it has no
// listeners to serve.
bool WsSession::stillSignedIn() {
  // Revocations by an admin command in another process are caught within a minute.
  if (who_ && (seenRevocations_ != Auth::revocations() || nowMs() - checkedMs_ > 60000)) {
    // Noted before the lookup, so a sign-out that lands during it moves the count again and is
    // found next time.
    seenRevocations_ = Auth::revocations();
    checkedMs_ = nowMs();
    if (!hub_->backend().auth().sessionLive(who_->sid)) {
      // Signed out, revoked or deleted: nothing more reaches this connection.
      for (auto& [id, _] : listeners_) sendError(id, "permission-denied");
      listeners_.clear();
      who_.reset();
      sendError("", "unauthenticated");
      return false;
    }
    // A changed address changes which offers and invitations may be listed.
    if (auto u = hub_->backend().auth().user(who_->caller.uid);
        u && (u->email != who_->caller.email || u->emailVerified != who_->caller.emailVerified)) {
      who_->caller.email = u->email;
      who_->caller.emailVerified = u->emailVerified;
      // Collected first and erased afterwards, since erasing inside the loop would invalidate its
      // iterator.
      std::vector<std::string> lost;
      for (auto& [id, l] : listeners_) {
        l.who = *who_;
        if (!allowed(l)) lost.push_back(id);
      }
      for (auto& id : lost) {
        listeners_.erase(id);
        sendError(id, "permission-denied");
      }
    }
  }
  return true;
}

// Brings this session's listeners up to date with one commit. Each listener may lose its access,
// be untouched, or get the difference between what it holds and what it should hold now.
void WsSession::deliver(FanOut& fan) {
  const CommitResult& r = fan.r;
  auto& store = hub_->backend().docs();
  if (!stillSignedIn()) return;
  std::vector<std::string> lost;
  for (auto& [id, l] : listeners_) {
    // A listener on "shares/ab/items" is affected by a change to "shares/ab", because the
    // character at index 9 is a slash. One on "shares/abc" is not, although it begins with the
    // same text.
    bool touched = false, accessMayChange = false;
    for (size_t k = 0; k < r.changes.size(); ++k) {
      auto& c = r.changes[k];
      if (l.isDoc ? c.path == l.path : fan.parents[k] == l.path) touched = true;
      // A share's membership decides who may read the share and its items.
      if (fan.shareDoc[k] && l.path.compare(0, c.path.size(), c.path) == 0 &&
          (l.path.size() == c.path.size() || l.path[c.path.size()] == '/'))
        accessMayChange = true;
    }
    // Comes before the touched test, because a change to a share can end access to items this
    // commit did not touch.
    if (accessMayChange && !allowed(l)) {
      lost.push_back(id);
      continue;
    }
    if (!touched) continue;
    Arr changes;
    // Without a limit each change can be decided alone, with no need to run the query again.
    if (l.isDoc || l.q.limit == 0) {
      auto& picked = picked_;
      picked.clear();
      for (size_t k = 0; k < r.changes.size(); ++k) {
        auto& c = r.changes[k];
        if (l.isDoc ? c.path != l.path : fan.parents[k] != l.path) continue;
        auto had = l.have.find(c.path);
        // Whether the listener should hold the document after this commit. The read check comes
        // last, so documents that do not match never cost one.
        bool now = c.after && (l.isDoc || (matches(*c.after, l.q) && fan.mayRead(l.who.caller, k, store)));
        if (now) {
          if (had != l.have.end()) had->second = c.after->updateMs;
          else l.have.emplace(c.path, c.after->updateMs);
          picked.emplace_back(k, true);
        } else if (had != l.have.end()) {
          l.have.erase(had);
          picked.emplace_back(k, false);
        }
      }
      if (!picked.empty()) send(fan.message(id, picked));
      continue;
    } else {
      // A limited query: run it again and send the difference.
      auto docs = result(l);
      std::map<std::string, int64_t> next;
      for (auto& d : docs) {
        next[d.path] = d.updateMs;
        auto it = l.have.find(d.path);
        if (it == l.have.end() || it->second != d.updateMs)
          changes.push_back(Val::map({{"path", Val::str(d.path)}, {"doc", docJson(d)}}));
      }
      for (auto& [p, _] : l.have)
        if (!next.count(p)) changes.push_back(Val::map({{"path", Val::str(p)}}));
      l.have = std::move(next);
    }
    // The change may lie outside the limit and leave the result as it was.
    if (changes.empty()) continue;
    send(Val::map({{"t", Val::str("snap")},
                   {"id", Val::str(id)},
                   {"seq", Val::integer(r.seq)},
                   {"full", Val::boolean(false)},
                   {"changes", Val::array(std::move(changes))}}));
  }
  // Erased after the loop over the listeners, whose iterator would not survive it.
  for (auto& id : lost) {
    listeners_.erase(id);
    sendError(id, "permission-denied");
  }
}

// ---------- HTTP ----------

static std::string base64std(const std::string& bytes) {
  // Content security policy hashes are written here in the standard alphabet with padding. A
  // SHA-256 hash has 32 bytes, or 43 characters, so one "=" brings it to 44.
  std::string s = base64url(bytes);
  for (auto& c : s) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (s.size() % 4) s += '=';
  return s;
}

// page() both hashes and embeds this text, so it has to stay one constant. Encoding the address
// keeps its own query inside the single "link" parameter.
static const char* kForwardScript =
    "location.replace('tallora://open?link='+encodeURIComponent(location.href));";

class HttpSession;

// Connections waiting for a request's headers, oldest first. When descriptors
// run out the oldest is shed, so a fresh client still gets in.
class Waiting {
 public:
  using Slot = std::list<std::weak_ptr<HttpSession>>::iterator;
  // List iterators stay valid while other entries come and go, so a session can keep its own for
  // removal later.
  Slot add(std::weak_ptr<HttpSession> s) { return list_.insert(list_.end(), std::move(s)); }
  void remove(Slot it) { list_.erase(it); }
  bool shedOldest();

 private:
  // Weak, so waiting here does not keep a closed connection alive.
  std::list<std::weak_ptr<HttpSession>> list_;
};

// One HTTP connection, taken in a circle: read the headers, read the body, answer, read again. The
// pending operation owns the session, so it ends as soon as a handler returns without starting
// another. The backend is held by reference and must outlive it.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& s, Backend& b, std::shared_ptr<Hub> hub, std::shared_ptr<Waiting> waiting)
      : stream_(std::move(s)), b_(b), hub_(std::move(hub)), waiting_(std::move(waiting)) {}
  ~HttpSession() { stopWaiting(); }
  void start() { read(); }
  // Closing the socket makes the pending header read fail, and its handler then lets go of the
  // session.
  void shed() {
    stopWaiting();
    beast::error_code ignore;
    stream_.socket().close(ignore);
  }

 private:
  using Req = http::request<http::string_body>;
  using Res = http::response<http::string_body>;

  // Called from the header handler, from shed and from the destructor. Clearing the slot makes
  // sure the entry is erased only once.
  void stopWaiting() {
    if (slot_) waiting_->remove(*slot_);
    slot_.reset();
  }

  void read() {
    // A parser serves a single message, so each request gets a new one. buf_ is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(kMaxBody);
    // Runs from the moment the last answer is out, so it also limits how long a kept connection
    // may sit idle.
    stream_.expires_after(kHeaderTimeout);
    slot_ = waiting_->add(weak_from_this());
    http::async_read_header(stream_, buf_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      self->stopWaiting();
      if (ec) return;
      self->stream_.expires_after(kBodyTimeout);
      // Room for the body announced, up to the most one read takes: a large body then comes
      // in pieces of that size, not a few hundred bytes at a time.
      if (auto n = self->parser_->content_length(); n && *n > 0)
        self->buf_.reserve(self->buf_.size() + size_t(std::min<uint64_t>(*n, kReadPiece)));
      self->readBody();
    });
  }

  void readBody() {
    http::async_read(stream_, buf_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) {
        // The rest of the body is still unread and would be taken for the next request, so the
        // connection is not kept after this answer.
        if (ec == http::error::body_limit) {
          Res r{http::status::payload_too_large, 11};
          r.body() = dump(errorJson({413, "invalid-argument", "Request too large."}));
          r.prepare_payload();
          self->write(std::move(r), false);
        }
        return;
      }
      // A large body's room is not kept for the connection's next requests.
      if (self->buf_.capacity() > kKeptBuffer) self->buf_.shrink_to_fit();
      self->onRequest(self->parser_->release());
    });
  }

  void write(Res res, bool keep) {
    // The write needs the response until it completes, so the handler shares ownership of it.
    auto sp = std::make_shared<Res>(std::move(res));
    sp->keep_alive(keep);
    // What the request left behind is freed once the answer is out, not before it.
    http::async_write(stream_, *sp, [self = shared_from_this(), sp, keep, left = std::move(leftovers_)](beast::error_code ec, size_t) {
      if (ec || !keep) {
        beast::error_code ignore;
        self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignore);
        return;
      }
      // Only now is the next request read, which keeps answers in the order of their requests.
      self->read();
    });
  }

  // Fills in origin whenever the header is present, even when it is refused. It stays empty for
  // other clients, and onRequest then leaves the cross-origin headers out.
  bool originOk(const Req& req, std::string& origin) {
    auto it = req.find(http::field::origin);
    if (it == req.end()) return true;  // not a browser page
    origin = std::string(it->value());
    for (auto& o : b_.settings().origins)
      if (o == origin) return true;
    return false;
  }

  // Takes a request from the origin check to its answer. An upgrade or a preflight is settled
  // here; the rest goes through route, whose exceptions become error answers.
  void onRequest(Req req) {
    std::string origin;
    bool ok = originOk(req, origin);
    std::string target(req.target());
    // "/v1/storage/o/x?alt=media" gives the path "/v1/storage/o/x" and the query "alt=media".
    std::string path = target.substr(0, target.find('?'));
    std::string query = target.find('?') == std::string::npos ? "" : target.substr(target.find('?') + 1);

    if (websocket::is_upgrade(req)) {
      // Browsers do not apply cross-origin rules to WebSockets, so the origin has to be refused
      // here.
      if (!ok || path != "/v1/db/listen") {
        Res r{http::status::forbidden, req.version()};
        r.prepare_payload();
        return write(std::move(r), false);
      }
      // The socket now belongs to the WsSession. No further read is started, so this HttpSession
      // ends.
      std::make_shared<WsSession>(stream_.release_socket(), hub_)->start(std::move(req));
      return;
    }
    Res res{http::status::ok, req.version()};
    if (!ok) {
      res.result(http::status::forbidden);
      res.body() = dump(errorJson(denied("Origin not allowed.")));
      res.set(http::field::content_type, "application/json");
      res.prepare_payload();
      return write(std::move(res), req.keep_alive());
    }
    if (!origin.empty()) {
      res.set(http::field::access_control_allow_origin, origin);
      // Tells caches that the answer depends on the origin, so one site's copy is not given to
      // another.
      res.set(http::field::vary, "Origin");
      res.set(http::field::access_control_expose_headers, "Content-Length");
    }
    // A browser's preflight carries no sign-in, so it is answered before route asks for one.
    if (req.method() == http::verb::options) {
      res.result(http::status::no_content);
      res.set(http::field::access_control_allow_methods, "GET, POST, PUT, DELETE, OPTIONS");
      res.set(http::field::access_control_allow_headers, "Authorization, Content-Type, Content-Range");
      res.set(http::field::access_control_max_age, "600");
      res.prepare_payload();
      return write(std::move(res), req.keep_alive());
    }
    // Taken before the call so that a sign-out it causes shows as a difference afterwards.
    uint64_t revocations = Auth::revocations();
    try {
      route(req, path, query, res);
    } catch (const ApiError& e) {
      res.result(http::status(e.status));
      res.set(http::field::content_type, "application/json");
      res.body() = dump(errorJson(e));
    } catch (const ParseError& e) {
      res.result(http::status::bad_request);
      res.set(http::field::content_type, "application/json");
      res.body() = dump(errorJson(badArg(e.message)));
    } catch (const std::exception& e) {
      // The details go to the log and not to the client. What follows "/share/" is kept out of the
      // log as well.
      std::cerr << "internal error on " << req.method_string() << " " << (path.rfind("/share/", 0) == 0 ? "/share/<redacted>" : path)
                << ": " << e.what() << "\n";
      res.result(http::status::internal_server_error);
      res.set(http::field::content_type, "application/json");
      res.body() = dump(errorJson({500, "internal", "Internal error."}));
    }
    // Outside the try above, because a call may revoke a session and still fail. Local listeners
    // are cut off first; if telling the other servers fails, that is logged and the answer still
    // goes out.
    if (revocations != Auth::revocations()) {
      hub_->recheck();
      try {
        b_.announceRevocation();
      } catch (const std::exception& e) {
        std::cerr << "cannot announce a sign-out: " << e.what() << "\n";
      }
    }
    res.prepare_payload();
    write(std::move(res), req.keep_alive());
  }

  // Empty when the header is missing, has another scheme, or holds a token that does not verify.
  // Calls that require a sign-in use mustIdentity instead.
  std::optional<Identity> identity(const Req& req) {
    auto it = req.find(http::field::authorization);
    if (it == req.end()) return std::nullopt;
    std::string v(it->value());
    if (v.rfind("Bearer ", 0) != 0) return std::nullopt;
    return b_.auth().verify(v.substr(7));
  }
  Identity mustIdentity(const Req& req) {
    auto id = identity(req);
    if (!id) throw unauth();
    return *id;
  }
  // The peer may already be gone, in which case "?" stands in for its address.
  std::string ip() {
    beast::error_code ec;
    auto ep = stream_.socket().remote_endpoint(ec);
    return ec ? "?" : ep.address().to_string();
  }

  static void json(Res& res, const Val& v) {
    res.set(http::field::content_type, "application/json");
    res.body() = dump(v);
  }

  // The policy lets only the script with this hash run, so any difference between the hashed and
  // the embedded text, even a space, would stop it. No referrer is sent, which keeps the opened
  // link out of that header.
  void page(Res& res) {
    std::string hash = base64std(sha256(kForwardScript));
    res.set(http::field::content_type, "text/html; charset=utf-8");
    res.set("Content-Security-Policy", "default-src 'none'; script-src 'sha256-" + hash + "'");
    res.set("Referrer-Policy", "no-referrer");
    res.body() = std::string("<!doctype html><meta charset=utf-8><title>Tallora</title><p>Opening Tallora…</p><script>") +
                 kForwardScript + "</script>";
  }

  // Finds the call for a path and fills res, whose status is already OK; failures are thrown for
  // onRequest to turn into answers. A known path with the wrong method mostly falls through to the
  // final 404.
  void route(Req& req, const std::string& path, const std::string& query, Res& res) {
    auto verb = req.method();
    // Parsed only when a call asks for it, as uploads carry raw bytes. An empty body counts as an
    // empty map.
    auto body = [&]() { return req.body().empty() ? Val::map() : parse(req.body(), true); };
    if (path == "/v1/health") return json(res, Val::map({{"ok", Val::boolean(true)}}));
    if (verb == http::verb::get && (path == "/auth" || path.rfind("/share/", 0) == 0)) return page(res);

    if (path.rfind("/v1/auth/", 0) == 0) {
      std::string op = path.substr(9);
      auto& a = b_.auth();
      if (verb == http::verb::get && op == "me") return json(res, a.me(mustIdentity(req)));
      if (verb != http::verb::post) throw ApiError{405, "invalid-argument", "Use POST."};
      Val in = body();
      if (op == "anonymous") return json(res, a.signInAnonymously(ip()));
      if (op == "sendLink") {
        a.sendLink(getStr(in, "email"), getStr(in, "continueUrl"), getStr(in, "lang"), ip());
        return json(res, Val::map({{"ok", Val::boolean(true)}}));
      }
      if (op == "signInWithLink") return json(res, a.signInWithLink(getStr(in, "email"), getStr(in, "oobCode"), ip()));
      if (op == "linkWithLink") return json(res, a.linkWithLink(mustIdentity(req), getStr(in, "email"), getStr(in, "oobCode")));
      if (op == "signInWithPassword")
        return json(res, a.signInWithPassword(getStr(in, "email"), getStr(in, "password"), ip()));
      if (op == "verifyBeforeUpdateEmail") {
        a.verifyBeforeUpdateEmail(mustIdentity(req), getStr(in, "newEmail"), getStr(in, "continueUrl"), getStr(in, "lang"));
        return json(res, Val::map({{"ok", Val::boolean(true)}}));
      }
      if (op == "applyActionCode") {
        a.applyActionCode(getStr(in, "oobCode"));
        return json(res, Val::map({{"ok", Val::boolean(true)}}));
      }
      if (op == "token") return json(res, a.refresh(getStr(in, "refreshToken")));
      if (op == "signOut") {
        // Answers OK even without a valid token, so a client whose sign-in has already ended can
        // still sign out.
        if (auto id = identity(req)) a.signOut(*id);
        return json(res, Val::map({{"ok", Val::boolean(true)}}));
      }
      throw ApiError{404, "not-found", "No such call."};
    }

    if (path.rfind("/v1/db/", 0) == 0 && verb == http::verb::post) {
      Identity who = mustIdentity(req);
      Val in = body();
      std::string op = path.substr(7);
      auto& store = b_.docs();
      if (op == "get") {
        std::string p = getStr(in, "path");
        if (!validDocPath(p)) throw badArg("invalid document path");
        auto d = store.get(p);
        // Checked before the answer tells whether the document exists; the rules get the empty
        // document too.
        if (!canRead(who.caller, p, d, store)) throw denied();
        return json(res, d ? Val::map({{"exists", Val::boolean(true)}, {"doc", docJson(*d)}})
                           : Val::map({{"exists", Val::boolean(false)}, {"path", Val::str(p)}}));
      }
      if (op == "query") {
        Query q = queryOf(in);
        // The filters must allow the query as a whole, and each result is then checked again
        // below.
        if (!canQuery(who.caller, q, store)) throw denied();
        Arr out;
        for (auto& d : store.query(q))
          if (canRead(who.caller, d.path, d, store)) out.push_back(docJson(d));
        return json(res, Val::map({{"docs", Val::array(std::move(out))}}));
      }
      if (op == "commit") {
        auto writes = writesOf(in);
        std::vector<ReadCheck> reads;
        if (auto* rs = in.get("reads"); rs && rs->isArray())
          for (auto& r : rs->arrRef()) {
            // The update time the client saw for a document it relied on, or 0 when it gives none.
            ReadCheck c{getStr(r, "path"), r.get("updateTime") && r.get("updateTime")->kind == Kind::Int ? r.get("updateTime")->i : 0};
            if (!validDocPath(c.path)) throw badArg("invalid document path");
            auto d = store.get(c.path);
            // Without this, the success or failure of a commit would tell a caller about documents
            // it may not read.
            if (!canRead(who.caller, c.path, d, store)) throw denied();
            reads.push_back(c);
          }
        auto r = b_.commit(std::move(writes), reads, who.caller);
        json(res, Val::map({{"commitTime", Val::integer(r.commitMs)}, {"seq", Val::integer(r.seq)}}));
        // Comes after the answer is built, because it moves the result away. write() hands these
        // to its handler.
        leftovers_ = std::make_shared<std::pair<Val, CommitResult>>(std::move(in), std::move(r));
        return;
      }
      throw ApiError{404, "not-found", "No such call."};
    }

    if (path.rfind("/v1/storage/o/", 0) == 0) {
      std::string p = urlDecode(path.substr(14));
      // Checked after decoding, since percent escapes can produce any bytes.
      if (!validUtf8(p)) throw badArg("invalid UTF-8 in the storage name");
      Identity who = mustIdentity(req);
      auto& st = b_.storage();
      if (verb == http::verb::put) {
        std::string ct(req[http::field::content_type]);
        // Without a Content-Range the body is the whole file, starting at 0.
        int64_t offset = 0, total = int64_t(req.body().size());
        std::string range(req[http::field::content_range]);
        if (!range.empty()) {
          long long a = 0, b = 0, t = 0;
          if (std::sscanf(range.c_str(), "bytes %lld-%lld/%lld", &a, &b, &t) == 3 && b - a + 1 == (long long)req.body().size()) {
            offset = a;
            total = t;
          } else if (std::sscanf(range.c_str(), "bytes */%lld", &t) == 1 && req.body().empty()) {
            offset = st.received(who.caller, p);
            total = t;
            return json(res, Val::map({{"received", Val::integer(offset)}}));
          } else {
            throw badArg("bad Content-Range");
          }
        }
        return json(res, st.put(who.caller, p, ct, offset, total, req.body()));
      }
      if (verb == http::verb::get) {
        if (queryParam(query, "upload") == "status")
          return json(res, Val::map({{"received", Val::integer(st.received(who.caller, p))}}));
        if (queryParam(query, "alt") == "media") {
          auto meta = st.meta(who.caller, p);
          res.set(http::field::content_type, meta.contentType);
          res.body() = st.bytes(who.caller, p);
          return;
        }
        return json(res, metaJson(st.meta(who.caller, p)));
      }
      if (verb == http::verb::delete_) {
        st.remove(who.caller, p);
        return json(res, Val::map({{"ok", Val::boolean(true)}}));
      }
    }

    if (path.rfind("/v1/functions/", 0) == 0 && verb == http::verb::post) {
      Identity who = mustIdentity(req);
      Val in = body();
      // A call without data gets an empty map.
      Val data = in.get("data") ? *in.get("data") : Val::map();
      return json(res, Val::map({{"result", b_.callFunction(path.substr(14), who, data)}}));
    }

    // Exists only with the development outbox switched on and a loopback host; otherwise it falls
    // through to the same 404 as an unknown path.
    if (path == "/v1/dev/clock" && verb == http::verb::post && b_.settings().devOutbox &&
        isLoopback(b_.settings().host)) {
      std::string ahead = queryParam(query, "advanceMs");
      int64_t ms = 0;
      // stoll throws for a missing or non-numeric text and for one out of range; all become a 400.
      try {
        ms = std::stoll(ahead);
      } catch (...) {
        throw ApiError{400, "invalid-argument", "advanceMs must be a number."};
      }
      advanceClock(ms);
      return json(res, Val::map({{"nowMs", Val::integer(nowMs())}}));
    }
    if (path == "/v1/dev/outbox" && verb == http::verb::get && b_.settings().devOutbox &&
        isLoopback(b_.settings().host)) {
      Arr out;
      for (auto& m : b_.mail().list(queryParam(query, "to"), false))
        out.push_back(Val::map({{"to", Val::str(m.to)},
                                {"purpose", Val::str(m.purpose)},
                                {"lang", Val::str(m.lang)},
                                {"subject", Val::str(m.subject)},
                                {"body", Val::str(m.body)},
                                {"link", Val::str(m.link)},
                                {"createdMs", Val::integer(m.createdMs)}}));
      return json(res, Val::map({{"messages", Val::array(std::move(out))}}));
    }
    throw ApiError{404, "not-found", "Nothing here."};
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buf_;
  std::optional<http::request_parser<http::string_body>> parser_;
  Backend& b_;
  std::shared_ptr<Hub> hub_;
  std::shared_ptr<Waiting> waiting_;
  // Set only while waiting for headers, the time in which the connection may be shed.
  std::optional<Waiting::Slot> slot_;
  std::shared_ptr<void> leftovers_;  // a commit's request and result, freed after its answer is written
};

bool Waiting::shedOldest() {
  while (!list_.empty()) {
    // Holding the session here keeps it alive while shed() takes it off the list and closes it.
    auto s = list_.front().lock();
    if (!s) {
      list_.pop_front();
      continue;
    }
    s->shed();  // takes itself off the list
    return true;
  }
  return false;
}

// Servers sharing a PostgreSQL database hear of each other's commits and
// sign-outs through notifications on a connection of their own; the commits
// themselves are read from the change log, resuming from the last one seen,
// so a notification lost while reconnecting loses nothing.
class ChangeFeed : public std::enable_shared_from_this<ChangeFeed> {
 public:
  ChangeFeed(asio::io_context& io, Backend& b, std::shared_ptr<Hub> hub)
      : io_(io), b_(b), hub_(std::move(hub)), retry_(io), again_(io) {}
  // Connects and subscribes before reading the log. A commit made before the subscription is found
  // by the reading and a later one sends a notification; the other way round, one in between could
  // go unnoticed.
  void start() {
    try {
      conn_ = Sql::postgres(b_.settings().postgresUrl);
      conn_->exec("LISTEN tallora_commits");
      conn_->exec("LISTEN tallora_revocations");
      // Both libpq and the stream descriptor close the socket they hold, so each needs a
      // descriptor of its own.
      int fd = ::dup(PQsocket(conn_->pg()));
      if (fd < 0) throw std::runtime_error("no socket");
      sock_.emplace(io_, fd);
    } catch (const std::exception& e) {
      std::cerr << "change feed: " << e.what() << "; retrying\n";
      return later();
    }
    // Whatever was committed while no one was listening.
    catchUp(true);
    wait();
  }
  // Cancelling does not reach a handler that is already queued to run, so the handlers also look
  // at stopped_.
  void stop() {
    stopped_ = true;
    retry_.cancel();
    again_.cancel();
    if (sock_) sock_->close();
  }

 private:
  void wait() {
    // Waits for data without reading it; the reading is left to libpq.
    sock_->async_wait(asio::posix::stream_descriptor::wait_read, [self = shared_from_this()](beast::error_code ec) {
      if (ec || self->stopped_) return;
      self->onReadable();
    });
  }
  void onReadable() {
    if (!PQconsumeInput(conn_->pg())) {
      std::cerr << "change feed: connection lost; reconnecting\n";
      sock_->close();
      sock_.reset();
      conn_.reset();
      return later();
    }
    // Many notifications collapse into two flags: one reading of the log covers all commits since
    // the last one seen.
    bool commits = false, revocations = false;
    while (PGnotify* n = PQnotifies(conn_->pg())) {
      // Copied before the notification is freed, as the name lies in its memory.
      std::string channel = n->relname;
      PQfreemem(n);
      if (channel == "tallora_commits") commits = true;
      else if (channel == "tallora_revocations") revocations = true;
    }
    if (revocations) {
      // Noted first, because a session looks itself up again only when the count has moved or its
      // minute is over.
      Auth::noteRevocation();
      hub_->recheck();
    }
    if (commits) catchUp(false);
    wait();
  }
  // A failed reading (the database connection itself may have been lost and
  // just come back) is tried again shortly, so no commit waits for the next one.
  void catchUp(bool quiet) {
    try {
      b_.catchUp();
    } catch (const std::exception& e) {
      if (!quiet) std::cerr << "change feed: " << e.what() << "; trying again\n";
      // One retry at a time: setting the timer again would cancel the one pending, and a stream of
      // failing notifications could put it off without end.
      if (again_.expiry() > asio::steady_timer::clock_type::now()) return;  // already due
      again_.expires_after(std::chrono::milliseconds(200));
      again_.async_wait([self = shared_from_this()](beast::error_code ec) {
        // Quiet, so a long outage is not logged five times a second.
        if (!ec && !self->stopped_) self->catchUp(true);
      });
    }
  }
  void later() {
    if (stopped_) return;
    retry_.expires_after(std::chrono::seconds(1));
    retry_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec && !self->stopped_) self->start();
    });
  }

  asio::io_context& io_;
  Backend& b_;
  std::shared_ptr<Hub> hub_;
  std::unique_ptr<Sql> conn_;
  // Watches a duplicate of the connection's socket; empty while disconnected.
  std::optional<asio::posix::stream_descriptor> sock_;
  // retry_ opens the connection again after a second; again_ repeats a failed reading of the log
  // after 200 ms.
  asio::steady_timer retry_, again_;
  bool stopped_ = false;
};

HttpServer::HttpServer(asio::io_context& io, Backend& b)
    : io_(io), b_(b), acceptor_(io), hub_(std::make_shared<Hub>(b)), waiting_(std::make_shared<Waiting>()),
      retry_(io), reserve_(::open("/dev/null", O_RDONLY | O_CLOEXEC)) {
  // Set before the feed starts, whose first reading may already have commits to hand out. It
  // captures the Hub itself and not this server.
  b_.publish = [hub = hub_](const CommitResult& r) { hub->publish(r); };
  if (b_.db().isPostgres()) {
    feed_ = std::make_shared<ChangeFeed>(io_, b_, hub_);
    feed_->start();
  }
}

HttpServer::~HttpServer() {
  if (feed_) feed_->stop();
  // Replaced by a function that does nothing, since calling an empty std::function would throw.
  // The backend must still exist here.
  b_.publish = [](const CommitResult&) {};
  if (reserve_ >= 0) ::close(reserve_);
}

// Opens the port and starts accepting. The host must be a numeric address, as a name makes
// make_address throw. Port 0 lets the system choose, and the port really taken is returned.
unsigned short HttpServer::listen(const std::string& host, unsigned short port) {
  tcp::endpoint ep(asio::ip::make_address(host), port);
  acceptor_.open(ep.protocol());
  // Has to come between open and bind; it allows a restart while old connections on the port are
  // still winding down.
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(ep);
  acceptor_.listen();
  accept();
  return acceptor_.local_endpoint().port();
}

void HttpServer::accept() {
  acceptor_.async_accept([this](beast::error_code ec, tcp::socket s) {
    if (!ec) {
      // Answers and snapshots go out whole at once: with Nagle's wait, the tail of
      // one that fills more than a segment sat until the peer's delayed ack, 40 ms here.
      beast::error_code ignore;
      s.set_option(tcp::no_delay(true), ignore);
      std::make_shared<HttpSession>(std::move(s), b_, hub_, waiting_)->start();
    } else if (ec == asio::error::no_descriptors ||
               ec == beast::error_code(ENFILE, boost::system::system_category())) {
      // Reached for this process's limit and for the system's. outOfDescriptors starts accepting
      // again by itself, so accept() is not called here.
      return outOfDescriptors();
    }
    if (acceptor_.is_open()) accept();
  });
}

// Without a descriptor the pending connection can be neither taken nor
// refused, and accepting again at once only spins. Shed the oldest connection
// still waiting for its headers; failing that, take the pending one with the
// reserve descriptor and close it; then wait a moment before accepting again.
void HttpServer::outOfDescriptors() {
  bool freed = waiting_->shedOldest();
  if (!freed && reserve_ >= 0) {
    ::close(reserve_);
    int fd = ::accept4(acceptor_.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) ::close(fd);
    // Taken back at once for the next shortage. If that fails the value is negative, and the
    // branch is skipped next time.
    reserve_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  }
  // A shed connection has already given its descriptor back, so accepting can go on without a
  // pause.
  retry_.expires_after(freed ? std::chrono::milliseconds(0) : std::chrono::milliseconds(50));
  retry_.async_wait([this](beast::error_code ec) {
    if (!ec && acceptor_.is_open()) accept();
  });
}

}  // namespace ts
