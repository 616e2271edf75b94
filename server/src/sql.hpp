// The storage layer every part of the server goes through: one connection,
// prepared statements with bound parameters, RAII transactions. Behind it sits
// either one SQLite file (one server) or a PostgreSQL database that several
// servers share. Statements are written once with `?` or `?N` placeholders;
// values are only ever bound, never spliced into the text.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace ts {

struct SqlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Engine { Sqlite, Postgres };

class Sql;

class Stmt {
 public:
  Stmt(Sql& db, const char* sql);
  ~Stmt();
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt& bind(int i, const std::string& v);
  // Not copied on SQLite: the text must stay as it is until the statement is reset.
  Stmt& bindView(int i, std::string_view v);
  Stmt& bind(int i, int64_t v);
  Stmt& bindBlob(int i, const std::string& bytes);
  Stmt& bindNull(int i);
  Stmt& bindOpt(int i, const std::optional<std::string>& v) { return v ? bind(i, *v) : bindNull(i); }
  Stmt& bindOpt(int i, const std::optional<int64_t>& v) { return v ? bind(i, *v) : bindNull(i); }
  bool step();  // true while a row is ready
  void run() { while (step()) {} }
  void reset();
  std::string text(int c) const;
  // The same text in place: valid until the statement steps, resets or ends.
  std::string_view textView(int c) const;
  std::string blob(int c) const;
  int64_t integer(int c) const;
  bool isNull(int c) const;
  std::optional<std::string> optText(int c) const { return isNull(c) ? std::nullopt : std::optional(text(c)); }
  std::optional<int64_t> optInt(int c) const { return isNull(c) ? std::nullopt : std::optional(integer(c)); }

 private:
  Sql& db_;
  sqlite3_stmt* st_ = nullptr;
  // PostgreSQL: the prepared name, bound values, and the result being read.
  std::string name_;
  std::string sql_;
  std::vector<std::string> values_;
  std::vector<char> present_;
  std::vector<int> formats_;
  pg_result* res_ = nullptr;
  int row_ = -1;
};

class Sql {
 public:
  // durable: every commit reaches the disk before it returns (the server always runs so;
  // the benchmark compares it with the lighter setting).
  explicit Sql(const std::string& file, bool durable = true);
  // A PostgreSQL connection string or URL.
  static std::unique_ptr<Sql> postgres(const std::string& url);
  ~Sql();
  Sql(const Sql&) = delete;
  Sql& operator=(const Sql&) = delete;
  Engine engine() const { return pg_ ? Engine::Postgres : Engine::Sqlite; }
  bool isPostgres() const { return pg_ != nullptr; }
  sqlite3* raw() const { return db_; }
  pg_conn* pg() const { return pg_; }
  void exec(const char* sql);
  int64_t changes() const;
  // SQLite: the row id of the last row inserted on this connection.
  int64_t lastInsertId() const;
  // Opens a write transaction: SQLite takes its write lock at once.
  void begin();
  // SQLite: the write-ahead log is copied into the database by a thread of
  // its own, so no commit waits for that copy and its sync. Should the thread
  // fall far behind, a commit copies it as before.
  void checkpointAside();
  // How many copies the thread has made so far.
  uint64_t checkpointsAside() const;

 private:
  Sql() = default;
  friend class Stmt;
  const std::string& preparedName(const char* sql);
  // True when the connection was lost and has been opened again.
  bool checkConnection();
  sqlite3* db_ = nullptr;
  pg_conn* pg_ = nullptr;
  int64_t pgChanges_ = 0;
  std::unordered_map<std::string, std::string> prepared_;  // statement text -> prepared name
  uint64_t names_ = 0;
  // SQLite: statements no Stmt holds, reset and unbound, by their text, for the next Stmt of the same text.
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>> idle_;
  bool durable_ = true;
  struct Checkpointer;
  std::unique_ptr<Checkpointer> checkpointer_;
  static int onWalCommit(void* self, sqlite3* db, const char* name, int frames);
  sqlite3_stmt* takeIdle(const char* sql);
  void giveBack(sqlite3_stmt* st);
};

class Tx {
 public:
  explicit Tx(Sql& db) : db_(db) { db_.begin(); }
  ~Tx() {
    if (!done_) try { db_.exec("ROLLBACK"); } catch (...) {}
  }
  void commit() { db_.exec("COMMIT"); done_ = true; }

 private:
  Sql& db_;
  bool done_ = false;
};

// `?` and `?N` placeholders as PostgreSQL's `$N`.
std::string pgPlaceholders(const char* sql);

}  // namespace ts
