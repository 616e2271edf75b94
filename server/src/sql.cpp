#include "sql.hpp"

#include <libpq-fe.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace ts {

std::string pgPlaceholders(const char* sql) {
  std::string out;
  int next = 0;
  bool quoted = false;
  for (const char* p = sql; *p; ++p) {
    if (*p == '\'') quoted = !quoted;
    if (*p != '?' || quoted) {
      out += *p;
      continue;
    }
    out += '$';
    if (std::isdigit(static_cast<unsigned char>(p[1]))) {
      while (std::isdigit(static_cast<unsigned char>(p[1]))) out += *++p;
    } else {
      out += std::to_string(++next);
    }
  }
  return out;
}

// ---- statements ----

Stmt::Stmt(Sql& db, const char* sql) : db_(db) {
  if (db.pg_) {
    sql_ = sql;
    name_ = db.preparedName(sql);
    return;
  }
  st_ = db.takeIdle(sql);
  if (!st_ && sqlite3_prepare_v2(db.db_, sql, -1, &st_, nullptr) != SQLITE_OK) throw SqlError(sqlite3_errmsg(db.db_));
}

Stmt::~Stmt() {
  if (st_) db_.giveBack(st_);
  if (res_) PQclear(res_);
}

static void slot(std::vector<std::string>& v, std::vector<char>& present, std::vector<int>& formats, int i) {
  if (int(v.size()) < i) {
    v.resize(size_t(i));
    present.resize(size_t(i), 0);
    formats.resize(size_t(i), 0);
  }
}

Stmt& Stmt::bind(int i, const std::string& v) {
  if (!db_.pg_) {
    sqlite3_bind_text(st_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  slot(values_, present_, formats_, i);
  values_[size_t(i - 1)] = v;
  present_[size_t(i - 1)] = 1;
  formats_[size_t(i - 1)] = 0;
  return *this;
}

Stmt& Stmt::bindView(int i, std::string_view v) {
  if (!db_.pg_) {
    sqlite3_bind_text(st_, i, v.data(), int(v.size()), SQLITE_STATIC);
    return *this;
  }
  return bind(i, std::string(v));
}

Stmt& Stmt::bind(int i, int64_t v) {
  if (!db_.pg_) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  return bind(i, std::to_string(v));
}

Stmt& Stmt::bindBlob(int i, const std::string& bytes) {
  if (!db_.pg_) {
    sqlite3_bind_blob64(st_, i, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
  }
  bind(i, bytes);
  formats_[size_t(i - 1)] = 1;
  return *this;
}

Stmt& Stmt::bindNull(int i) {
  if (!db_.pg_) {
    sqlite3_bind_null(st_, i);
    return *this;
  }
  slot(values_, present_, formats_, i);
  present_[size_t(i - 1)] = 0;
  return *this;
}

bool Stmt::step() {
  if (!db_.pg_) {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SqlError(sqlite3_errmsg(db_.db_));
  }
  if (!res_) {
    std::vector<const char*> vals(values_.size());
    std::vector<int> lens(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) {
      vals[i] = present_[i] ? values_[i].data() : nullptr;
      lens[i] = int(values_[i].size());
    }
    // A reading outside any transaction may simply be asked again on a
    // connection that came back; anything else fails the request.
    bool mayRepeat = PQtransactionStatus(db_.pg_) == PQTRANS_IDLE && sql_.rfind("SELECT ", 0) == 0;
    for (int attempt = 0;; ++attempt) {
      res_ = PQexecPrepared(db_.pg_, name_.c_str(), int(vals.size()), vals.data(), lens.data(), formats_.data(), 0);
      auto st = PQresultStatus(res_);
      if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) break;
      std::string msg = PQresultErrorMessage(res_);
      PQclear(res_);
      res_ = nullptr;
      if (db_.checkConnection() && mayRepeat && attempt == 0) {
        name_ = db_.preparedName(sql_.c_str());
        continue;
      }
      throw SqlError(msg);
    }
    const char* n = PQcmdTuples(res_);
    db_.pgChanges_ = n && *n ? std::strtoll(n, nullptr, 10) : 0;
    row_ = -1;
  }
  return ++row_ < PQntuples(res_);
}

void Stmt::reset() {
  if (!db_.pg_) {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    return;
  }
  if (res_) PQclear(res_);
  res_ = nullptr;
  row_ = -1;
  std::fill(present_.begin(), present_.end(), 0);
}

std::string_view Stmt::textView(int c) const {
  if (!db_.pg_) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(st_, c))) : std::string_view();
  }
  return std::string_view(PQgetvalue(res_, row_, c), size_t(PQgetlength(res_, row_, c)));
}

std::string Stmt::text(int c) const { return std::string(textView(c)); }

std::string Stmt::blob(int c) const {
  if (!db_.pg_) {
    auto* p = static_cast<const char*>(sqlite3_column_blob(st_, c));
    return p ? std::string(p, size_t(sqlite3_column_bytes(st_, c))) : std::string();
  }
  size_t n = 0;
  unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(res_, row_, c)), &n);
  if (!raw) throw SqlError("cannot read stored bytes");
  std::string out(reinterpret_cast<char*>(raw), n);
  PQfreemem(raw);
  return out;
}

int64_t Stmt::integer(int c) const {
  if (!db_.pg_) return sqlite3_column_int64(st_, c);
  const char* v = PQgetvalue(res_, row_, c);
  if (v[0] == 't' && v[1] == 0) return 1;  // booleans come as t and f
  if (v[0] == 'f' && v[1] == 0) return 0;
  return std::strtoll(v, nullptr, 10);
}

bool Stmt::isNull(int c) const {
  if (!db_.pg_) return sqlite3_column_type(st_, c) == SQLITE_NULL;
  return PQgetisnull(res_, row_, c) != 0;
}

// ---- connections ----

Sql::Sql(const std::string& file, bool durable) : durable_(durable) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open database";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqlError(msg);
  }
  sqlite3_busy_timeout(db_, 5000);
  exec("PRAGMA journal_mode=WAL");
  // FULL: a commit acknowledged to a client survives a power cut (NORMAL may lose the last ones in WAL mode).
  exec(durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  exec("PRAGMA foreign_keys=ON");
}

std::unique_ptr<Sql> Sql::postgres(const std::string& url) {
  std::unique_ptr<Sql> s(new Sql());
  s->pg_ = PQconnectdb(url.c_str());
  if (!s->pg_ || PQstatus(s->pg_) != CONNECTION_OK) {
    // libpq's message names the host and the failure, never the password.
    std::string msg = s->pg_ ? PQerrorMessage(s->pg_) : "out of memory";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    throw SqlError("cannot connect to PostgreSQL: " + msg);
  }
  s->exec("SET client_min_messages = warning");
  // Plans made for the values at hand: "seq > ?" reads a few new rows, never the whole log.
  s->exec("SET plan_cache_mode = force_custom_plan");
  return s;
}

// ---- checkpoints on a thread of their own ----

struct Sql::Checkpointer {
  sqlite3* db = nullptr;  // its own connection: a connection serves one thread at a time
  std::mutex m;
  std::condition_variable cv;
  bool wanted = false, stop = false;
  std::atomic<uint64_t> done{0};
  std::thread thread;

  void run() {
    for (;;) {
      {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return wanted || stop; });
        if (stop) return;  // closing the last connection copies what is left
        wanted = false;
      }
      // Passive: copies what no reader still needs and never waits for a lock.
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      done++;
    }
  }
};

// SQLite's own default: a copy once the log holds this many pages.
constexpr int kCheckpointFrames = 1000;
// Past this the log is copied in place: the thread is not keeping up.
constexpr int kInlineCheckpointFrames = 16 * kCheckpointFrames;

int Sql::onWalCommit(void* self, sqlite3* db, const char* name, int frames) {
  auto* c = static_cast<Sql*>(self)->checkpointer_.get();
  if (frames >= kInlineCheckpointFrames) {
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  } else if (frames >= kCheckpointFrames) {
    std::lock_guard<std::mutex> l(c->m);
    c->wanted = true;
    c->cv.notify_one();
  }
  return SQLITE_OK;
}

void Sql::checkpointAside() {
  if (pg_ || checkpointer_) return;
  auto c = std::make_unique<Checkpointer>();
  const char* file = sqlite3_db_filename(db_, "main");
  if (sqlite3_open_v2(file, &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    std::string msg = c->db ? sqlite3_errmsg(c->db) : "cannot open database";
    sqlite3_close(c->db);
    throw SqlError(msg);
  }
  // The copy syncs the log before and the database after, as a commit's copy does.
  sqlite3_exec(c->db, durable_ ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  checkpointer_ = std::move(c);
  checkpointer_->thread = std::thread([c = checkpointer_.get()] { c->run(); });
  // Takes the place of SQLite's own copy after a commit.
  sqlite3_wal_hook(db_, &Sql::onWalCommit, this);
}

uint64_t Sql::checkpointsAside() const { return checkpointer_ ? checkpointer_->done.load() : 0; }

Sql::~Sql() {
  if (checkpointer_) {
    sqlite3_wal_hook(db_, nullptr, nullptr);
    {
      std::lock_guard<std::mutex> l(checkpointer_->m);
      checkpointer_->stop = true;
      checkpointer_->cv.notify_one();
    }
    checkpointer_->thread.join();
    sqlite3_close(checkpointer_->db);
  }
  for (auto& [sql, sts] : idle_)
    for (auto* st : sts) sqlite3_finalize(st);
  if (db_) sqlite3_close(db_);
  if (pg_) PQfinish(pg_);
}

void Sql::exec(const char* sql) {
  if (pg_) {
    // Opening a transaction changes nothing yet: on a lost connection it is simply tried again.
    bool mayRepeat = PQtransactionStatus(pg_) == PQTRANS_IDLE && std::strcmp(sql, "BEGIN") == 0;
    for (int attempt = 0;; ++attempt) {
      PGresult* r = PQexec(pg_, sql);
      auto st = PQresultStatus(r);
      if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
        PQclear(r);
        return;
      }
      std::string msg = PQresultErrorMessage(r);
      PQclear(r);
      if (checkConnection() && mayRepeat && attempt == 0) continue;
      throw SqlError(msg);
    }
  }
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "sqlite error";
    sqlite3_free(err);
    throw SqlError(msg);
  }
}

int64_t Sql::changes() const { return pg_ ? pgChanges_ : sqlite3_changes64(db_); }

int64_t Sql::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

// Preparing a statement costs more than most runs of it; the server runs a
// small set of texts over and over. A text built with a varying number of
// values could make many, so only so many texts are kept.
constexpr size_t kIdleTexts = 256, kIdlePerText = 4;

sqlite3_stmt* Sql::takeIdle(const char* sql) {
  auto it = idle_.find(sql);
  if (it == idle_.end() || it->second.empty()) return nullptr;
  sqlite3_stmt* st = it->second.back();
  it->second.pop_back();
  return st;
}

void Sql::giveBack(sqlite3_stmt* st) {
  // Unbound, so no text bound in place is read after its owner has gone.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  auto it = idle_.find(sqlite3_sql(st));
  if (it == idle_.end() && idle_.size() < kIdleTexts) it = idle_.emplace(sqlite3_sql(st), std::vector<sqlite3_stmt*>()).first;
  if (it == idle_.end() || it->second.size() >= kIdlePerText) {
    sqlite3_finalize(st);
    return;
  }
  it->second.push_back(st);
}

void Sql::begin() { exec(pg_ ? "BEGIN" : "BEGIN IMMEDIATE"); }

const std::string& Sql::preparedName(const char* sql) {
  auto it = prepared_.find(sql);
  if (it != prepared_.end()) return it->second;
  std::string name = "s" + std::to_string(++names_);
  // Preparing changes nothing, but a transaction lost with the connection must fail its request.
  bool idle = PQtransactionStatus(pg_) == PQTRANS_IDLE;
  PGresult* r = PQprepare(pg_, name.c_str(), pgPlaceholders(sql).c_str(), 0, nullptr);
  if (PQresultStatus(r) != PGRES_COMMAND_OK) {
    std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    bool back = checkConnection() && idle;
    if (!back) throw SqlError(msg);
    r = PQprepare(pg_, name.c_str(), pgPlaceholders(sql).c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      msg = PQresultErrorMessage(r);
      PQclear(r);
      throw SqlError(msg);
    }
  }
  PQclear(r);
  return prepared_.emplace(sql, std::move(name)).first->second;
}

// A connection lost to a database restart comes back for the next request;
// the statements prepared on it are gone with it.
bool Sql::checkConnection() {
  if (PQstatus(pg_) == CONNECTION_OK) return false;
  PQreset(pg_);
  prepared_.clear();
  if (PQstatus(pg_) != CONNECTION_OK) return false;
  PGresult* r = PQexec(pg_, "SET client_min_messages = warning; SET plan_cache_mode = force_custom_plan");
  PQclear(r);
  return true;
}

}  // namespace ts
