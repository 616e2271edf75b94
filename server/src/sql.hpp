// A thin SQLite wrapper: one connection, prepared statements, RAII transactions.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace ts {

struct SqlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql);
  ~Stmt();
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt& bind(int i, const std::string& v);
  Stmt& bind(int i, int64_t v);
  Stmt& bindNull(int i);
  Stmt& bindOpt(int i, const std::optional<std::string>& v) { return v ? bind(i, *v) : bindNull(i); }
  Stmt& bindOpt(int i, const std::optional<int64_t>& v) { return v ? bind(i, *v) : bindNull(i); }
  bool step();  // true while a row is ready
  void run() { while (step()) {} }
  void reset() { sqlite3_reset(st_); sqlite3_clear_bindings(st_); }
  std::string text(int c) const;
  int64_t integer(int c) const;
  bool isNull(int c) const;
  std::optional<std::string> optText(int c) const { return isNull(c) ? std::nullopt : std::optional(text(c)); }
  std::optional<int64_t> optInt(int c) const { return isNull(c) ? std::nullopt : std::optional(integer(c)); }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

class Sql {
 public:
  // durable: every commit reaches the disk before it returns (the server always runs so;
  // the benchmark compares it with the lighter setting).
  explicit Sql(const std::string& file, bool durable = true);
  ~Sql();
  sqlite3* raw() const { return db_; }
  void exec(const char* sql);
  int64_t changes() const { return sqlite3_changes64(db_); }

 private:
  sqlite3* db_ = nullptr;
};

class Tx {
 public:
  explicit Tx(Sql& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }
  ~Tx() {
    if (!done_) try { db_.exec("ROLLBACK"); } catch (...) {}
  }
  void commit() { db_.exec("COMMIT"); done_ = true; }

 private:
  Sql& db_;
  bool done_ = false;
};

}  // namespace ts
