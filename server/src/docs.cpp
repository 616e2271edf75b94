#include "docs.hpp"

#include <chrono>
#include <map>
#include <atomic>
#include <set>
#include <string_view>
#include <unordered_map>

#include "errors.hpp"

namespace ts {

namespace {
// Moved on only by the test outbox's clock call: lets a test see links and marks expire without waiting.
std::atomic<int64_t> clockAheadMs{0};
}  // namespace

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + clockAheadMs.load();
}

void advanceClock(int64_t ms) {
  if (ms > 0) clockAheadMs += ms;
}

std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t p = path.find('/', start);
    out.push_back(path.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return out;
}

static bool validSegments(const std::string& path, bool wantEven) {
  if (path.empty() || path.size() > 6000 || !validUtf8(path)) return false;
  // Segment by segment in place: every commit checks each of its paths.
  size_t count = 0, start = 0;
  while (true) {
    size_t p = path.find('/', start);
    std::string_view s(path.data() + start, (p == std::string::npos ? path.size() : p) - start);
    ++count;
    if (s.empty() || s.size() > 1500 || s == "." || s == "..") return false;
    if (s.size() >= 4 && s.substr(0, 2) == "__" && s.substr(s.size() - 2) == "__") return false;
    for (unsigned char c : s)
      if (c < 0x20 || c == 0x7f) return false;
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return (count % 2 == 0) == wantEven;
}

bool validDocPath(const std::string& path) { return validSegments(path, true); }
bool validCollectionPath(const std::string& path) { return validSegments(path, false); }
std::string parentOf(const std::string& p) { return p.substr(0, p.rfind('/')); }
std::string idOf(const std::string& p) { return p.substr(p.rfind('/') + 1); }

Doc docFromRow(const std::string& path, const std::string& data, int64_t c, int64_t u) {
  return Doc{path, parse(data), c, u};
}

// ---- queries ----

static int typeRank(const Val& v) {
  switch (v.kind) {
    case Kind::Null: return 0;
    case Kind::Bool: return 1;
    case Kind::Int:
    case Kind::Double: return 2;
    case Kind::Time: return 3;
    case Kind::String: return 4;
    default: return 9;
  }
}

static bool greater(const Val& a, const Val& b) {
  if (typeRank(a) != typeRank(b) || typeRank(a) == 9 || typeRank(a) == 0) return false;
  switch (typeRank(a)) {
    case 1: return a.b && !b.b;
    case 2: return a.num() > b.num();
    case 3: return a.i > b.i;
    case 4: return a.s > b.s;
  }
  return false;
}

// One clause on the value at its field (null: the field is missing).
static bool holds(const Where& w, const Val* v) {
  if (!v) return false;
  if (w.op == "==") return *v == w.value;
  if (w.op == ">") return greater(*v, w.value);
  if (w.op == "array-contains") {
    if (!v->isArray()) return false;
    for (auto& e : v->arrRef())
      if (e == w.value) return true;
    return false;
  }
  return false;
}

bool matches(const Doc& d, const Query& q) {
  if (parentOf(d.path) != q.parent) return false;
  for (auto& w : q.where)
    if (!holds(w, pathGet(d.data, w.field))) return false;
  return true;
}

// False when a clause fails on the fields it names, read from the stored text
// alone; a document is parsed whole only when none does (most fail a query).
static bool mayMatch(std::string_view text, const Query& q) {
  Val v;
  for (auto& w : q.where) {
    switch (peekField(text, w.field, v)) {
      case Peek::Found:
        if (!holds(w, &v)) return false;
        break;
      case Peek::Absent: return false;
      case Peek::Unsure: break;
    }
  }
  return true;
}

// ---- writes ----

static Val resolve(const Val& v, int64_t now, const Val* existing);

static void noSentinels(const Val& v) {
  if (v.kind == Kind::Sentinel) throw badArg("sentinels cannot be used inside arrays");
  if (v.isArray())
    for (auto& e : v.arrRef()) noSentinels(e);
  if (v.isMap())
    for (auto& [_, e] : v.mapRef()) noSentinels(e);
}

static Val applyArrayOp(const Val& s, const Val* existing) {
  Arr cur = existing && existing->isArray() ? existing->arrRef() : Arr{};
  for (auto& e : s.arrRef()) noSentinels(e);
  if (s.sv == Sv::Union) {
    for (auto& e : s.arrRef()) {
      bool have = false;
      for (auto& c : cur)
        if (c == e) { have = true; break; }
      if (!have) cur.push_back(e);
    }
  } else {
    Arr kept;
    for (auto& c : cur) {
      bool drop = false;
      for (auto& e : s.arrRef())
        if (c == e) { drop = true; break; }
      if (!drop) kept.push_back(c);
    }
    cur = std::move(kept);
  }
  return Val::array(std::move(cur));
}

// A value written wholesale: sentinels inside become their values; a field
// delete is only meaningful in a merge or an update.
static Val resolve(const Val& v, int64_t now, const Val* existing) {
  if (v.kind == Kind::Sentinel) {
    switch (v.sv) {
      case Sv::ServerTime: return Val::time(now);
      case Sv::Union:
      case Sv::Remove: return applyArrayOp(v, existing);
      default: throw badArg("deleteField() can only be used with update() or set() with merge");
    }
  }
  if (v.isMap()) {
    Map out;
    for (auto& [k, e] : v.mapRef()) out.emplace(k, resolve(e, now, nullptr));
    return Val::map(std::move(out));
  }
  if (v.isArray()) noSentinels(v);
  return v;
}

static bool hasSentinel(const Val& v) {
  if (v.kind == Kind::Sentinel) return true;
  if (v.isArray())
    for (auto& e : v.arrRef())
      if (hasSentinel(e)) return true;
  if (v.isMap())
    for (auto& [_, e] : v.mapRef())
      if (hasSentinel(e)) return true;
  return false;
}

// The same as v = resolve(v, now, nullptr), in place: only the maps that hold
// a sentinel are rebuilt (copied first when shared), the rest stays as it is.
static void resolveIn(Val& v, int64_t now) {
  if (v.kind == Kind::Sentinel) {
    v = resolve(v, now, nullptr);
  } else if (v.isMap()) {
    if (!hasSentinel(v)) return;
    for (auto& [_, e] : v.mapMut()) resolveIn(e, now);
  } else if (v.isArray()) {
    noSentinels(v);
  }
}

static void mergeInto(Val& target, const Val& patch, int64_t now) {
  auto& tm = target.mapMut();
  for (auto& [k, e] : patch.mapRef()) {
    auto it = tm.find(k);
    if (e.kind == Kind::Sentinel && e.sv == Sv::Delete) {
      if (it != tm.end()) tm.erase(it);
    } else if (e.isMap() && !e.mapRef().empty()) {
      if (it == tm.end() || !it->second.isMap()) tm[k] = Val::map();
      mergeInto(tm[k], e, now);
    } else {
      Val r = resolve(e, now, it == tm.end() ? nullptr : &it->second);
      tm[k] = std::move(r);
    }
  }
}

static void setAtPath(Val& root, const FieldPath& fp, const Val& value, int64_t now) {
  Val* cur = &root;
  for (size_t i = 0; i + 1 < fp.size(); ++i) {
    auto& m = cur->mapMut();
    auto it = m.find(fp[i]);
    if (it == m.end() || !it->second.isMap()) {
      if (value.kind == Kind::Sentinel && value.sv == Sv::Delete) return;  // nothing to delete
      it = m.insert_or_assign(fp[i], Val::map()).first;
    }
    cur = &it->second;
  }
  auto& m = cur->mapMut();
  if (value.kind == Kind::Sentinel && value.sv == Sv::Delete) {
    m.erase(fp.back());
    return;
  }
  auto it = m.find(fp.back());
  Val r = resolve(value, now, it == m.end() ? nullptr : &it->second);
  m[fp.back()] = std::move(r);
}

// own: the write's data when the caller hands it over (a write is applied once), else null.
static std::optional<Doc> apply(const Write& w, Val* own, const std::optional<Doc>& cur, int64_t now) {
  if (w.exists) {
    if (*w.exists && !cur) throw ApiError{404, "not-found", "No document to update: " + w.path};
    if (!*w.exists && cur) throw ApiError{409, "already-exists", "Document already exists: " + w.path};
  }
  if (w.updateTime && (!cur || cur->updateMs != *w.updateTime))
    throw ApiError{400, "failed-precondition", "The document changed: " + w.path};
  if (w.op == Write::Delete) return std::nullopt;
  Doc out;
  out.path = w.path;
  out.createMs = cur ? cur->createMs : now;
  out.updateMs = now;
  if (w.op == Write::Set) {
    if (!w.data.isMap()) throw badArg("document data must be a map");
    if (w.merge) {
      out.data = cur ? cur->data : Val::map();
      mergeInto(out.data, w.data, now);
    } else {
      out.data = own ? std::move(*own) : w.data;
      resolveIn(out.data, now);
    }
  } else {
    if (!cur) throw ApiError{404, "not-found", "No document to update: " + w.path};
    out.data = cur->data;
    for (auto& [fp, v] : w.fields) {
      if (fp.empty()) throw badArg("empty field path");
      for (auto& s : fp)
        if (s.empty()) throw badArg("empty field name");
      setAtPath(out.data, fp, v, now);
    }
  }
  if (!out.data.isMap()) out.data = Val::map();
  return out;
}

std::optional<Doc> applyWrite(const Write& w, const std::optional<Doc>& cur, int64_t now) {
  return apply(w, nullptr, cur, now);
}

// ---- the store ----

namespace {

// The meta table holds single numbers by key.
void putMeta(Sql& db, const char* key, int64_t value) {
  Stmt s(db, "INSERT INTO meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value=excluded.value");
  s.bind(1, std::string(key)).bind(2, std::to_string(value));
  s.run();
}

int64_t logFloor(Sql& db) {
  Stmt f(db, "SELECT value FROM meta WHERE key='log_floor'");
  return f.step() ? std::stoll(f.text(0)) : 0;
}

}  // namespace

DocStore::DocStore(Sql& db) : db_(db) {
  Stmt s(db_, "SELECT value FROM meta WHERE key='last_commit_ms'");
  if (s.step()) lastCommitMs_ = std::stoll(s.text(0));
}

std::optional<Doc> DocStore::get(const std::string& path) {
  if (!getStmt_)
    getStmt_ = std::make_unique<Stmt>(db_, db_.isPostgres() ? "SELECT data, create_ms, update_ms FROM docs WHERE path=?"
                                                            : "SELECT data, create_ms, update_ms FROM docs WHERE parent=? AND id=?");
  Stmt& s = *getStmt_;
  s.reset();
  if (db_.isPostgres()) {
    s.bind(1, path);
  } else {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    std::string_view p(path);
    s.bindView(1, p.substr(0, slash)).bindView(2, p.substr(slash + 1));
  }
  if (!s.step()) {
    s.reset();
    return std::nullopt;
  }
  auto d = docFromRow(path, s.text(0), s.integer(1), s.integer(2));
  s.reset();
  return d;
}

// The path is put together here: the stored one is worked out for every row
// read, about a third of a filtered scan's time.
static const char* kListSql = "SELECT id, data, create_ms, update_ms FROM docs WHERE parent=? ORDER BY id";

std::vector<Doc> DocStore::list(const std::string& parent) {
  Stmt s(db_, kListSql);
  s.bind(1, parent);
  std::vector<Doc> out;
  while (s.step()) out.push_back(docFromRow(parent + '/' + s.text(0), s.text(1), s.integer(2), s.integer(3)));
  return out;
}

std::vector<Doc> DocStore::query(const Query& q) {
  Stmt s(db_, kListSql);
  s.bind(1, q.parent);
  std::vector<Doc> out;
  while (s.step()) {
    // Read in place: most rows fail a filtered query on the fields it names.
    std::string_view text = s.textView(1);
    if (!q.where.empty() && !mayMatch(text, q)) continue;
    Doc d = docFromRow(q.parent + '/' + s.text(0), std::string(text), s.integer(2), s.integer(3));
    if (!matches(d, q)) continue;
    out.push_back(std::move(d));
    if (q.limit > 0 && int(out.size()) >= q.limit) break;
  }
  return out;
}

static constexpr size_t kMaxDocBytes = 1100000;  // a record of 1,044,480 bytes of JSON and its envelope
static constexpr size_t kMaxWrites = 500;

CommitResult DocStore::commit(const std::vector<Write>& writes, const std::vector<ReadCheck>& reads,
                              const Caller& caller, const WriteRule& rule) {
  return commit(std::vector<Write>(writes), reads, caller, rule);
}

CommitResult DocStore::commit(std::vector<Write>&& writes, const std::vector<ReadCheck>& reads, const Caller& caller,
                              const WriteRule& rule) {
  if (writes.size() > kMaxWrites) throw badArg("a batch holds at most 500 writes");
  for (auto& w : writes)
    if (!validDocPath(w.path)) throw badArg("invalid document path");

  // Everything the batch reads and checks happens under the write lock, so
  // no other commit, from this server or another one, comes in between.
  Tx tx(db_);
  if (db_.isPostgres()) {
    // One lock for every server's commits. The last commit time is read by a later statement:
    // a statement's snapshot is taken when it starts, so one that waited for the lock could
    // still see the time from before the commit it waited for.
    Stmt lock(db_, "SELECT pg_advisory_xact_lock(7301001)");
    lock.run();
  }
  int64_t seq = 0;  // SQLite: the last number the log handed out
  {
    // Kept prepared on SQLite; on PostgreSQL a statement is named per connection, which may be opened anew.
    const char* sql = "SELECT key, value FROM meta WHERE key IN ('last_commit_ms', 'last_seq')";
    std::optional<Stmt> once;
    if (!db_.isPostgres() && !seqStmt_) seqStmt_ = std::make_unique<Stmt>(db_, sql);
    Stmt& m = db_.isPostgres() ? once.emplace(db_, sql) : *seqStmt_;
    m.reset();
    while (m.step()) {
      if (m.text(0) == "last_seq") seq = std::stoll(m.text(1));
      else lastCommitMs_ = std::max<int64_t>(lastCommitMs_, std::stoll(m.text(1)));
    }
  }
  // One commit time for the whole batch, after every earlier one: a reader
  // that has seen time T asks for "after T" and misses nothing committed later.
  int64_t now = std::max(clock(), lastCommitMs_ + 1);

  for (auto& r : reads) {
    auto d = get(r.path);
    int64_t have = d ? d->updateMs : 0;
    if (have != r.updateTime) throw ApiError{409, "aborted", "Transaction read changed; retry."};
  }

  // The batch's documents, once each in first-written order: before and after the batch, and the stored text.
  std::vector<Touched> touched;
  std::unordered_map<std::string_view, size_t> index;
  touched.reserve(writes.size());
  index.reserve(writes.size());
  for (auto& w : writes)
    if (!index.count(w.path)) {
      touched.emplace_back().path = w.path;
      index.emplace(touched.back().path, touched.size() - 1);  // `touched` never moves: reserved above
    }
  // Every document of the batch is read before any is written, a few statements for the lot.
  if (db_.isPostgres()) {
    // Over the network every statement is a round trip.
    std::vector<std::string> paths;
    for (auto& t : touched) paths.push_back(t.path);
    auto fetched = getMany(paths);
    for (auto& t : touched) t.before = std::move(fetched[t.path]);
  } else {
    readBefore(touched, index);
  }
  for (auto& t : touched) t.after = t.before;
  for (auto& w : writes) {
    size_t k = index.find(w.path)->second;
    touched[k].after = apply(w, &w.data, touched[k].after, now);
  }

  for (auto& t : touched) {
    if (t.after) t.text = dump(t.after->data);
    if (t.text.size() > kMaxDocBytes) throw badArg("document too large: " + t.path);
  }

  auto find = [&](const std::string& p) -> const Touched* {
    auto it = index.find(p);
    return it == index.end() ? nullptr : &touched[it->second];
  };
  Batch batch;
  batch.now = now;
  batch.before = [&](const std::string& p) -> std::optional<Doc> {
    auto* t = find(p);
    return t ? t->before : get(p);
  };
  batch.after = [&](const std::string& p) -> std::optional<Doc> {
    auto* t = find(p);
    return t ? t->after : get(p);
  };
  if (!caller.server)
    for (auto& t : touched)
      if (!rule(caller, t.path, t.before, t.after, batch)) throw denied();

  CommitResult res;
  res.commitMs = now;
  if (db_.isPostgres()) {
    res.seq = writeMany(touched, now);
  } else {
    // Prepared once per store and reused by every commit.
    if (!upStmt_) {
      upStmt_ = std::make_unique<Stmt>(
          db_,
          "INSERT INTO docs(parent, id, data, create_ms, update_ms) VALUES(?,?,?,?,?) "
          "ON CONFLICT(parent, id) DO UPDATE SET data=excluded.data, update_ms=excluded.update_ms");
      delStmt_ = std::make_unique<Stmt>(db_, "DELETE FROM docs WHERE parent=? AND id=?");
      logStmt_ = std::make_unique<Stmt>(db_, "INSERT INTO changes(parent, seq, ids, commit_ms) VALUES(?,?,?,?)");
    }
    Stmt& up = *upStmt_;
    Stmt& del = *delStmt_;
    Stmt& log = *logStmt_;
    // A commit that failed half-way may have left them mid-statement.
    up.reset();
    del.reset();
    log.reset();
    // The ids changed in each collection, collections in first-written order.
    std::vector<std::pair<std::string, std::string>> logRows;
    std::unordered_map<std::string_view, size_t> rowOf;
    std::vector<const Touched*> kept;
    kept.reserve(touched.size());
    for (auto& t : touched)
      if (t.after) kept.push_back(&t);
    upsert(kept);
    for (auto& t : touched) {
      std::string_view p(t.path);
      size_t slash = p.rfind('/');
      std::string_view parent = p.substr(0, slash), id = p.substr(slash + 1);
      // Bound without copies: the texts live in `touched` until the statement is reset.
      if (!t.after) {
        del.bindView(1, parent).bindView(2, id);
        del.run();
        del.reset();
      }
      auto [it, fresh] = rowOf.emplace(parent, logRows.size());
      if (fresh) logRows.emplace_back(std::string(parent), std::string(id));
      else (logRows[it->second].second += '/') += id;
    }
    for (auto& [parent, ids] : logRows) {
      log.bind(1, parent).bind(2, ++seq).bind(3, ids).bind(4, now);
      log.run();
      log.reset();
    }
    res.seq = seq;
  }
  {
    if (db_.isPostgres()) {
      putMeta(db_, "last_commit_ms", now);
    } else {
      if (!metaStmt_)
        metaStmt_ = std::make_unique<Stmt>(
            db_, "INSERT INTO meta(key, value) VALUES('last_commit_ms', ?), ('last_seq', ?) "
                 "ON CONFLICT(key) DO UPDATE SET value=excluded.value");
      metaStmt_->reset();
      metaStmt_->bind(1, std::to_string(now)).bind(2, std::to_string(seq));
      metaStmt_->run();
      metaStmt_->reset();
    }
    // Servers sharing the database read the log when this arrives, after the commit.
    if (db_.isPostgres() && res.seq) db_.exec("NOTIFY tallora_commits");
    if (!res.seq) res.seq = lastSeq();
    tx.commit();
  }
  lastCommitMs_ = now;
  res.changes.reserve(touched.size());
  for (auto& t : touched) {
    // A write that leaves a missing document missing changes nothing a listener sees.
    if (!t.before && !t.after) continue;
    res.changes.push_back(Change{std::move(t.path), std::move(t.before), std::move(t.after)});
  }
  return res;
}

// Rows several to a statement: each statement costs more than a row in it.
constexpr int kRowsPerStatement = 50;

static std::string manyRowsSql(const char* head, const char* row, const char* tail) {
  std::string sql = head;
  for (int k = 0; k < kRowsPerStatement; ++k) (sql += k ? "," : "") += row;
  return sql + tail;
}

void DocStore::readBefore(std::vector<Touched>& touched, const std::unordered_map<std::string_view, size_t>& index) {
  if (!readManyStmt_) {
    std::string ids;
    for (int k = 0; k < kRowsPerStatement; ++k) (ids += k ? "," : "") += "?" + std::to_string(k + 2);
    std::string sql = "SELECT id, data, create_ms, update_ms FROM docs WHERE parent=?1 AND id IN (" + ids + ")";
    readManyStmt_ = std::make_unique<Stmt>(db_, sql.c_str());
  }
  Stmt& s = *readManyStmt_;
  // Documents of one collection together, in chunks; ids left over in a chunk are bound as NULL, which matches nothing.
  std::unordered_map<std::string_view, std::vector<size_t>> byParent;
  for (size_t k = 0; k < touched.size(); ++k) {
    std::string_view p(touched[k].path);
    byParent[p.substr(0, p.rfind('/'))].push_back(k);
  }
  std::string path;
  for (auto& [parent, ks] : byParent)
    for (size_t from = 0; from < ks.size(); from += kRowsPerStatement) {
      s.reset();
      s.bindView(1, parent);
      for (size_t j = 0; j < size_t(kRowsPerStatement); ++j) {
        if (from + j >= ks.size()) break;
        std::string_view p(touched[ks[from + j]].path);
        s.bindView(int(j) + 2, p.substr(parent.size() + 1));
      }
      while (s.step()) {
        path.assign(parent);
        (path += '/') += s.text(0);
        auto it = index.find(path);
        if (it == index.end()) continue;
        touched[it->second].before = docFromRow(path, s.text(1), s.integer(2), s.integer(3));
      }
    }
  s.reset();
}

void DocStore::upsert(const std::vector<const Touched*>& rows) {
  static const char* kOne =
      "INSERT INTO docs(parent, id, data, create_ms, update_ms) VALUES(?,?,?,?,?) "
      "ON CONFLICT(parent, id) DO UPDATE SET data=excluded.data, update_ms=excluded.update_ms";
  if (!upManyStmt_)
    upManyStmt_ = std::make_unique<Stmt>(
        db_, manyRowsSql("INSERT INTO docs(parent, id, data, create_ms, update_ms) VALUES", "(?,?,?,?,?)",
                         " ON CONFLICT(parent, id) DO UPDATE SET data=excluded.data, update_ms=excluded.update_ms")
                 .c_str());
  auto bindRow = [](Stmt& s, int first, const Touched& t) {
    std::string_view p(t.path);
    size_t slash = p.rfind('/');
    // Bound without copies: the texts live in `touched` until the statement is reset.
    s.bindView(first, p.substr(0, slash)).bindView(first + 1, p.substr(slash + 1)).bindView(first + 2, t.text);
    s.bind(first + 3, t.after->createMs).bind(first + 4, t.after->updateMs);
  };
  size_t i = 0;
  for (; i + kRowsPerStatement <= rows.size(); i += kRowsPerStatement) {
    Stmt& s = *upManyStmt_;
    s.reset();
    for (int k = 0; k < kRowsPerStatement; ++k) bindRow(s, 5 * k + 1, *rows[i + size_t(k)]);
    s.run();
    s.reset();
  }
  if (i < rows.size()) {
    if (!upStmt_) upStmt_ = std::make_unique<Stmt>(db_, kOne);
    Stmt& s = *upStmt_;
    for (; i < rows.size(); ++i) {
      s.reset();
      bindRow(s, 1, *rows[i]);
      s.run();
      s.reset();
    }
  }
}

// A text array as PostgreSQL reads it; bound as one value, never part of the statement.
static std::string pgArray(const std::vector<std::string>& items) {
  size_t n = 2;
  for (auto& i : items) n += i.size() + 3;
  std::string out;
  out.reserve(n);
  out += '{';
  for (size_t k = 0; k < items.size(); ++k) {
    if (k) out += ',';
    out += '"';
    for (char c : items[k]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  out += '}';
  return out;
}

std::map<std::string, std::optional<Doc>> DocStore::getMany(const std::vector<std::string>& paths) {
  std::map<std::string, std::optional<Doc>> out;
  for (auto& p : paths) out[p] = std::nullopt;
  std::vector<std::string> unique;
  for (auto& [p, _] : out) unique.push_back(p);
  Stmt s(db_, "SELECT path, data, create_ms, update_ms FROM docs WHERE path = ANY(?::text[])");
  s.bind(1, pgArray(unique));
  while (s.step()) {
    std::string p = s.text(0);
    out[p] = docFromRow(p, s.text(1), s.integer(2), s.integer(3));
  }
  return out;
}

int64_t DocStore::writeMany(const std::vector<Touched>& touched, int64_t now) {
  std::vector<std::string> upPath, upParent, upId, upData, upCreate, upUpdate, gone, logPath, logParent;
  for (auto& t : touched) {
    const std::string& p = t.path;
    const std::string& text = t.text;
    auto& a = t.after;
    if (a) {
      upPath.push_back(p);
      upParent.push_back(parentOf(p));
      upId.push_back(idOf(p));
      upData.push_back(text);
      upCreate.push_back(std::to_string(a->createMs));
      upUpdate.push_back(std::to_string(a->updateMs));
    } else {
      gone.push_back(p);
    }
    logPath.push_back(p);
    logParent.push_back(parentOf(p));
  }
  if (!upPath.empty()) {
    Stmt up(db_,
            "INSERT INTO docs(path, parent, id, data, create_ms, update_ms) "
            "SELECT * FROM unnest(?::text[], ?::text[], ?::text[], ?::text[], ?::bigint[], ?::bigint[]) "
            "ON CONFLICT(path) DO UPDATE SET data=excluded.data, update_ms=excluded.update_ms");
    up.bind(1, pgArray(upPath)).bind(2, pgArray(upParent)).bind(3, pgArray(upId)).bind(4, pgArray(upData));
    up.bind(5, pgArray(upCreate)).bind(6, pgArray(upUpdate));
    up.run();
  }
  if (!gone.empty()) {
    Stmt del(db_, "DELETE FROM docs WHERE path = ANY(?::text[])");
    del.bind(1, pgArray(gone));
    del.run();
  }
  int64_t seq = 0;
  if (!logPath.empty()) {
    Stmt log(db_,
             "INSERT INTO changes(commit_ms, path, parent) "
             "SELECT ?::bigint, u.p, u.q FROM unnest(?::text[], ?::text[]) WITH ORDINALITY AS u(p, q, o) ORDER BY u.o "
             "RETURNING seq");
    log.bind(1, now).bind(2, pgArray(logPath)).bind(3, pgArray(logParent));
    while (log.step()) seq = std::max(seq, log.integer(0));
  }
  return seq;
}

int64_t DocStore::lastSeq() {
  Stmt s(db_, db_.isPostgres() ? "SELECT COALESCE(MAX(seq), 0) FROM changes"
                               : "SELECT COALESCE(MAX(CAST(value AS INTEGER)), 0) FROM meta WHERE key='last_seq'");
  s.step();
  int64_t fromLog = s.integer(0);
  int64_t floor = logFloor(db_);
  return std::max(fromLog, floor);
}

std::optional<std::vector<std::string>> DocStore::changedSince(int64_t seq, const std::string& target, bool isDoc) {
  int64_t floor = logFloor(db_);
  if (seq < floor) return std::nullopt;
  std::vector<std::string> out;
  if (db_.isPostgres()) {
    Stmt s(db_, isDoc ? "SELECT DISTINCT path FROM changes WHERE seq>? AND path=? ORDER BY path"
                      : "SELECT DISTINCT path FROM changes WHERE seq>? AND parent=? ORDER BY path");
    s.bind(1, seq).bind(2, target);
    while (s.step()) out.push_back(s.text(0));
    return out;
  }
  const std::string parent = isDoc ? parentOf(target) : target;
  Stmt s(db_, "SELECT ids FROM changes WHERE parent=? AND seq>?");
  s.bind(1, parent).bind(2, seq);
  std::set<std::string> paths;
  while (s.step())
    for (auto& id : splitPath(s.text(0))) {
      std::string p = parent + "/" + id;
      if (!isDoc || p == target) paths.insert(std::move(p));
    }
  out.assign(paths.begin(), paths.end());
  return out;
}

void DocStore::trimLog(int64_t olderThanMs) {
  Tx tx(db_);
  Stmt m(db_, "SELECT COALESCE(MAX(seq), 0) FROM changes WHERE commit_ms < ?");
  m.bind(1, olderThanMs);
  m.step();
  int64_t upTo = m.integer(0);
  if (upTo > 0) {
    Stmt d(db_, "DELETE FROM changes WHERE seq <= ?");
    d.bind(1, upTo);
    d.run();
    putMeta(db_, "log_floor", upTo);
  }
  tx.commit();
}

}  // namespace ts
