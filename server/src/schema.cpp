#include "schema.hpp"

namespace ts {

static const char* kSqliteSchema = R"SQL(
CREATE TABLE IF NOT EXISTS users(
  uid TEXT PRIMARY KEY, anonymous INTEGER NOT NULL, email TEXT UNIQUE, email_verified INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL, password_hash TEXT, disabled INTEGER NOT NULL DEFAULT 0, delete_at_ms INTEGER);
CREATE TABLE IF NOT EXISTS sessions(
  id TEXT PRIMARY KEY, uid TEXT NOT NULL, refresh_hash TEXT UNIQUE NOT NULL, device_id TEXT,
  auth_time_ms INTEGER NOT NULL, created_ms INTEGER NOT NULL, last_used_ms INTEGER NOT NULL,
  revoked INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS sessions_uid ON sessions(uid);
CREATE TABLE IF NOT EXISTS oob_codes(
  code_hash TEXT PRIMARY KEY, purpose TEXT NOT NULL, email TEXT NOT NULL, uid TEXT, new_email TEXT,
  continue_url TEXT, created_ms INTEGER NOT NULL, expires_ms INTEGER NOT NULL, used_ms INTEGER);
CREATE TABLE IF NOT EXISTS devices(
  uid TEXT NOT NULL, id TEXT NOT NULL, name TEXT NOT NULL, platform TEXT NOT NULL,
  first_ms INTEGER NOT NULL, last_ms INTEGER NOT NULL, revoked_ms INTEGER, PRIMARY KEY(uid, id));
CREATE TABLE IF NOT EXISTS blobs(
  path TEXT PRIMARY KEY, uid TEXT NOT NULL, sha256 TEXT NOT NULL, size INTEGER NOT NULL,
  content_type TEXT NOT NULL, created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS outbox(
  id INTEGER PRIMARY KEY AUTOINCREMENT, to_addr TEXT NOT NULL, purpose TEXT NOT NULL, lang TEXT NOT NULL,
  subject TEXT NOT NULL, body TEXT NOT NULL, link TEXT NOT NULL, created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS rate(key TEXT NOT NULL, window_start INTEGER NOT NULL, count INTEGER NOT NULL,
  PRIMARY KEY(key, window_start));
)SQL";

// The same tables with 64-bit numbers; stored files and unfinished uploads
// live in the database, where every server reaches them.
static const char* kPostgresSchema = R"SQL(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS docs(
  path TEXT COLLATE "C" PRIMARY KEY, parent TEXT COLLATE "C" NOT NULL, id TEXT COLLATE "C" NOT NULL, data TEXT NOT NULL,
  create_ms BIGINT NOT NULL, update_ms BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS docs_parent ON docs(parent, id);
CREATE TABLE IF NOT EXISTS changes(
  seq BIGSERIAL PRIMARY KEY, commit_ms BIGINT NOT NULL, path TEXT COLLATE "C" NOT NULL, parent TEXT COLLATE "C" NOT NULL);
CREATE INDEX IF NOT EXISTS changes_parent ON changes(parent, seq);
CREATE INDEX IF NOT EXISTS changes_path ON changes(path, seq);
CREATE TABLE IF NOT EXISTS users(
  uid TEXT PRIMARY KEY, anonymous BIGINT NOT NULL, email TEXT UNIQUE, email_verified BIGINT NOT NULL DEFAULT 0,
  created_ms BIGINT NOT NULL, password_hash TEXT, disabled BIGINT NOT NULL DEFAULT 0, delete_at_ms BIGINT);
CREATE TABLE IF NOT EXISTS sessions(
  id TEXT PRIMARY KEY, uid TEXT NOT NULL, refresh_hash TEXT UNIQUE NOT NULL, device_id TEXT,
  auth_time_ms BIGINT NOT NULL, created_ms BIGINT NOT NULL, last_used_ms BIGINT NOT NULL,
  revoked BIGINT NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS sessions_uid ON sessions(uid);
CREATE TABLE IF NOT EXISTS oob_codes(
  code_hash TEXT PRIMARY KEY, purpose TEXT NOT NULL, email TEXT NOT NULL, uid TEXT, new_email TEXT,
  continue_url TEXT, created_ms BIGINT NOT NULL, expires_ms BIGINT NOT NULL, used_ms BIGINT);
CREATE TABLE IF NOT EXISTS devices(
  uid TEXT NOT NULL, id TEXT NOT NULL, name TEXT NOT NULL, platform TEXT NOT NULL,
  first_ms BIGINT NOT NULL, last_ms BIGINT NOT NULL, revoked_ms BIGINT, PRIMARY KEY(uid, id));
CREATE TABLE IF NOT EXISTS blobs(
  path TEXT PRIMARY KEY, uid TEXT NOT NULL, sha256 TEXT NOT NULL, size BIGINT NOT NULL,
  content_type TEXT NOT NULL, created_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS blob_bytes(path TEXT PRIMARY KEY, uid TEXT NOT NULL, data BYTEA NOT NULL);
CREATE TABLE IF NOT EXISTS uploads(path TEXT PRIMARY KEY, uid TEXT NOT NULL, data BYTEA NOT NULL);
CREATE TABLE IF NOT EXISTS outbox(
  id BIGSERIAL PRIMARY KEY, to_addr TEXT NOT NULL, purpose TEXT NOT NULL, lang TEXT NOT NULL,
  subject TEXT NOT NULL, body TEXT NOT NULL, link TEXT NOT NULL, created_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS rate(key TEXT NOT NULL, window_start BIGINT NOT NULL, count BIGINT NOT NULL,
  PRIMARY KEY(key, window_start));
)SQL";

// Documents and the change log. A document is found by its collection and id
// (its path is derived, never stored twice). The log holds one row per
// collection a commit touched, kept in the order it is read (collection, then
// sequence number), with the ids of the changed documents joined by "/",
// which no id contains.
static const char* kSqliteDocTables = R"SQL(
CREATE TABLE docs(
  parent TEXT NOT NULL, id TEXT NOT NULL, data TEXT NOT NULL, create_ms INTEGER NOT NULL, update_ms INTEGER NOT NULL,
  path TEXT GENERATED ALWAYS AS (parent || '/' || id) VIRTUAL, PRIMARY KEY(parent, id));
CREATE TABLE changes(
  parent TEXT NOT NULL, seq INTEGER NOT NULL, ids TEXT NOT NULL, commit_ms INTEGER NOT NULL,
  PRIMARY KEY(parent, seq)) WITHOUT ROWID;
)SQL";

// Data folders written before: documents keyed by path with a second index,
// and a log numbered by an autoincrementing key with two more indexes. Their
// rows move into the tables above in one transaction.
static void migrateSqliteDocTables(Sql& db) {
  db.exec(R"SQL(
ALTER TABLE docs RENAME TO docs_old;
ALTER TABLE changes RENAME TO changes_old;
)SQL");
  db.exec(kSqliteDocTables);
  db.exec(R"SQL(
INSERT INTO docs(parent, id, data, create_ms, update_ms) SELECT parent, id, data, create_ms, update_ms FROM docs_old;
INSERT INTO changes(parent, seq, ids, commit_ms) SELECT parent, seq, substr(path, length(parent) + 2), commit_ms FROM changes_old;
INSERT INTO meta(key, value)
  SELECT 'last_seq', MAX(COALESCE((SELECT MAX(seq) FROM changes_old), 0),
                         COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'changes'), 0),
                         COALESCE((SELECT CAST(value AS INTEGER) FROM meta WHERE key = 'log_floor'), 0))
  WHERE 1 ON CONFLICT(key) DO UPDATE SET value = excluded.value;
DROP TABLE docs_old;
DROP TABLE changes_old;
DELETE FROM sqlite_sequence WHERE name = 'changes';
)SQL");
}

static void createSqliteSchema(Sql& db) {
  db.exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  Tx tx(db);  // one process migrates; another opening the folder at the same time waits for it
  std::string format;
  {
    Stmt f(db, "SELECT value FROM meta WHERE key = 'format'");
    if (f.step()) format = f.text(0);
  }
  if (format != "2") {
    Stmt t(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'docs'");
    if (t.step()) {
      t.reset();
      migrateSqliteDocTables(db);
    } else {
      db.exec(kSqliteDocTables);
    }
    db.exec("INSERT INTO meta(key, value) VALUES('format', '2') ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  }
  db.exec(kSqliteSchema);
  tx.commit();
}

void createSchema(Sql& db) {
  if (!db.isPostgres()) return createSqliteSchema(db);
  // Servers starting together: one creates the tables, the others wait for it.
  Tx tx(db);
  db.exec("SELECT pg_advisory_xact_lock(7301000)");
  db.exec(kPostgresSchema);
  tx.commit();
}

}  // namespace ts
