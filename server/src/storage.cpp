/*
 * Stores uploaded files and decides who may read, write or remove them. An upload comes in chunks:
 * put checks caller, type, size and quota, appends the chunk to a part, and once the part holds
 * the full total compares its SHA-256 with the hash in the path before adding a row to blobs. That
 * row is in the database in both modes; parts and finished bytes are database rows on Postgres and
 * files under the data directory otherwise. Reads go through meta, which asks mayRead, and
 * received tells an uploader at which offset to go on.
 */
#include "storage.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "crypto.hpp"
#include "errors.hpp"

namespace ts {

namespace fs = std::filesystem;

static ApiError notFound() { return {404, "storage/object-not-found", "No object at this path."}; }
static ApiError unauthorized() { return {403, "storage/unauthorized", "Not allowed."}; }
// The message is JSON text holding the received count, so a refused uploader learns from the error
// itself where its next chunk must start.
static ApiError offsetMismatch(int64_t have) {
  Map m;
  m["received"] = Val::integer(have);
  return ApiError{409, "storage/offset-mismatch", dump(Val::map(std::move(m)))};
}
static Val receivedJson(int64_t n) {
  Map m;
  m["received"] = Val::integer(n);
  return Val::map(std::move(m));
}

// The whole string must match, so the uid holds no slash, dot or underscore and the hash is 64
// lower-case hex digits. filePath and partPath build file names on that footing.
std::optional<BlobName> parseBlobPath(const std::string& path) {
  static const std::regex re(R"(^u/([A-Za-z0-9]{1,64})/([0-9a-f]{64})\.(pdf)$)");
  std::smatch m;
  if (!std::regex_match(path, m, re)) return std::nullopt;
  return BlobName{m[1], m[2], m[3]};
}

Val metaJson(const BlobMeta& m) {
  Map o;
  o["fullPath"] = Val::str(m.path);
  // With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the name.
  o["name"] = Val::str(m.path.substr(m.path.rfind('/') + 1));
  o["size"] = Val::integer(m.size);
  o["contentType"] = Val::str(m.contentType);
  o["updated"] = Val::integer(m.createdMs);
  return Val::map(std::move(o));
}

Storage::Storage(Sql& db, DocStore& docs, const Settings& s) : db_(db), docs_(docs), s_(s) {
  if (db_.isPostgres()) return;  // the bytes live in the database
  fs::create_directories(s_.dataDir + "/blobs");
  fs::create_directories(s_.dataDir + "/uploads");
  ::chmod((s_.dataDir + "/blobs").c_str(), 0700);
  ::chmod((s_.dataDir + "/uploads").c_str(), 0700);
}

// The parse result is dereferenced unchecked: the path must have passed parseBlobPath before this
// or partPath is called.
std::string Storage::filePath(const std::string& path) const {
  auto n = *parseBlobPath(path);
  return s_.dataDir + "/blobs/" + n.uid + "/" + n.hash + "." + n.kind;
}
std::string Storage::partPath(const std::string& path) const {
  auto n = *parseBlobPath(path);
  return s_.dataDir + "/uploads/" + n.uid + "_" + n.hash + "." + n.kind + ".part";
}

// An object exists when it has a row here, whatever parts are stored. Bind positions count from 1,
// result columns from 0.
std::optional<BlobMeta> Storage::find(const std::string& path) {
  Stmt s(db_, "SELECT size, content_type, created_ms FROM blobs WHERE path=?");
  s.bind(1, path);
  if (!s.step()) return std::nullopt;
  return BlobMeta{path, s.text(1), s.integer(0), s.integer(2)};
}

bool Storage::mayRead(const Caller& c, const BlobName& n) {
  if (c.uid.empty()) return false;
  if (c.uid == n.uid) return true;
  // The receiver of an offer of this file, accepted or not yet expired.
  Query q;
  q.parent = "fshares";
  q.where.push_back({{"from"}, "==", Val::str(n.uid)});
  q.where.push_back({{"hash"}, "==", Val::str(n.hash)});
  int64_t now = nowMs();
  for (auto& d : docs_.query(q)) {
    // An offer can name its receiver by uid or by address. An address counts only if it is
    // verified and not empty.
    bool toMe = getStr(d.data, "to") == c.uid ||
                (c.emailVerified && !c.email.empty() && getStr(d.data, "email") == c.email);
    if (!toMe) continue;
    auto* got = d.data.get("got");
    auto* exp = d.data.get("expiresAt");
    bool accepted = got && got->isTime();
    bool live = exp && exp->isTime() && exp->i > now;
    // An accepted offer grants reading even after expiresAt; one not accepted does so only while
    // expiresAt is later than now, so at equal times it has ended.
    if (accepted || live) return true;
  }
  return false;
}

// Answers -1 for a finished object, 0 when no part exists, and otherwise the part's length, which
// is the offset put expects next.
int64_t Storage::received(const Caller& c, const std::string& path) {
  auto n = parseBlobPath(path);
  if (!n) throw badArg("invalid storage path");
  if (c.uid != n->uid || c.anonymous) throw unauthorized();
  if (find(path)) return -1;
  if (db_.isPostgres()) return partSize(path);
  std::error_code ec;
  auto size = fs::file_size(partPath(path), ec);
  return ec ? 0 : int64_t(size);
}

Val Storage::put(const Caller& c, const std::string& path, const std::string& contentType, int64_t offset,
                 int64_t total, const std::string& bytes) {
  auto n = parseBlobPath(path);
  if (!n) throw badArg("invalid storage path");
  if (c.uid.empty() || c.uid != n->uid || c.anonymous) throw unauthorized();
  if (contentType != "application/pdf") throw ApiError{400, "storage/invalid-argument", "Only application/pdf."};
  if (total <= 0 || total > kMaxFileBytes) throw ApiError{400, "storage/invalid-argument", "Size out of range."};
  if (auto have = find(path)) {
    // A repeated last chunk gets the metadata again, so an uploader that lost the first answer can
    // simply retry.
    if (have->size == total) return metaJson(*have);  // content addressed: the same bytes are there
    throw ApiError{409, "storage/invalid-argument", "Object exists."};
  }
  {
    // The sum covers finished objects, and the announced total is added on each chunk. With a
    // quota of 100 and 70 stored, a total of 30 passes and 31 is refused before a byte is written.
    Stmt q(db_, "SELECT COALESCE(SUM(size), 0) FROM blobs WHERE uid=?");
    q.bind(1, c.uid);
    q.step();
    if (q.integer(0) + total > s_.quotaBytes) throw ApiError{403, "storage/quota-exceeded", "Quota exceeded."};
  }
  if (db_.isPostgres()) return putInDb(*n, path, contentType, offset, total, bytes);
  std::string part = partPath(path);
  std::error_code ec;
  int64_t have = int64_t(fs::file_size(part, ec));
  // On error file_size returns its largest value, so a part that does not exist yet must be set to
  // 0 by hand.
  if (ec) have = 0;
  // With 4096 bytes held and a total of 5000, a chunk must start at 4096 and may bring at most 904
  // bytes.
  if (offset != have || offset + int64_t(bytes.size()) > total) throw offsetMismatch(have);
  {
    std::ofstream f(part, std::ios::binary | std::ios::app);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushing here brings a failed write to light in the stream state tested next; the block then
    // closes the file before it is read back.
    f.flush();
    if (!f) throw ApiError{500, "storage/unknown", "Write failed."};
  }
  int64_t now = have + int64_t(bytes.size());
  if (now < total) return receivedJson(now);
  std::string all;
  {
    std::ifstream f(part, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    all = ss.str();
  }
  if (sha256hex(all) != n->hash) {
    // Dropping the part lets the upload start again at offset 0. The error code keeps a failed
    // removal from hiding the checksum error.
    fs::remove(part, ec);
    throw ApiError{400, "storage/invalid-checksum", "The bytes do not match the name."};
  }
  std::string dest = filePath(path);
  fs::create_directories(fs::path(dest).parent_path());
  // The rename needs the user's directory to exist, and the row follows it, so find reports the
  // object only once its bytes are in place.
  fs::rename(part, dest);
  BlobMeta meta{path, contentType, total, nowMs()};
  Stmt s(db_, "INSERT INTO blobs(path, uid, sha256, size, content_type, created_ms) VALUES(?,?,?,?,?,?)");
  s.bind(1, path).bind(2, n->uid).bind(3, n->hash).bind(4, total).bind(5, contentType).bind(6, meta.createdMs);
  s.run();
  return metaJson(meta);
}

int64_t Storage::partSize(const std::string& path) {
  Stmt s(db_, "SELECT length(data) FROM uploads WHERE path=?");
  s.bind(1, path);
  return s.step() ? s.integer(0) : 0;
}

// Every server may receive the next chunk: a chunk is taken only when the
// stored part still ends where it starts, checked in the same statement.
Val Storage::putInDb(const BlobName& n, const std::string& path, const std::string& contentType, int64_t offset,
                     int64_t total, const std::string& bytes) {
  if (offset + int64_t(bytes.size()) > total) throw offsetMismatch(partSize(path));
  // The first chunk creates the row or fills an empty part. If the part already holds bytes, no
  // row changes and the caller is told the present length.
  if (offset == 0) {
    Stmt s(db_,
           "INSERT INTO uploads(path, uid, data) VALUES(?,?,?) "
           "ON CONFLICT(path) DO UPDATE SET data=excluded.data WHERE length(uploads.data)=0");
    s.bind(1, path).bind(2, n.uid).bindBlob(3, bytes);
    s.run();
    if (db_.changes() != 1) throw offsetMismatch(partSize(path));
  } else {
    // Of two chunks sent for offset 4096, the second finds the part grown, matches no row and is
    // refused instead of being appended twice.
    Stmt s(db_, "UPDATE uploads SET data=data || ? WHERE path=? AND length(data)=?");
    s.bindBlob(1, bytes).bind(2, path).bind(3, offset);
    s.run();
    if (db_.changes() != 1) throw offsetMismatch(partSize(path));
  }
  int64_t now = offset + int64_t(bytes.size());
  if (now < total) return receivedJson(now);
  std::string all;
  {
    Stmt s(db_, "SELECT data FROM uploads WHERE path=?");
    s.bind(1, path);
    if (s.step()) all = s.blob(0);
  }
  // If the row has gone since the append, all is empty and fails the length test, because total is
  // above 0.
  if (int64_t(all.size()) != total || sha256hex(all) != n.hash) {
    Stmt d(db_, "DELETE FROM uploads WHERE path=?");
    d.bind(1, path);
    d.run();
    throw ApiError{400, "storage/invalid-checksum", "The bytes do not match the name."};
  }
  BlobMeta meta{path, contentType, total, nowMs()};
  // Metadata, bytes and the removal of the part take effect together at commit. A row that is
  // already there is left as it is.
  Tx tx(db_);
  Stmt s(db_, "INSERT INTO blobs(path, uid, sha256, size, content_type, created_ms) VALUES(?,?,?,?,?,?) "
              "ON CONFLICT(path) DO NOTHING");
  s.bind(1, path).bind(2, n.uid).bind(3, n.hash).bind(4, total).bind(5, contentType).bind(6, meta.createdMs);
  s.run();
  Stmt b(db_, "INSERT INTO blob_bytes(path, uid, data) VALUES(?,?,?) ON CONFLICT(path) DO NOTHING");
  b.bind(1, path).bind(2, n.uid).bindBlob(3, all);
  b.run();
  Stmt d(db_, "DELETE FROM uploads WHERE path=?");
  d.bind(1, path);
  d.run();
  tx.commit();
  return metaJson(meta);
}

BlobMeta Storage::meta(const Caller& c, const std::string& path) {
  auto n = parseBlobPath(path);
  if (!n) throw notFound();
  // Permission is tested before existence, so a caller without access gets 403 whether or not the
  // object is there.
  if (!mayRead(c, *n)) throw unauthorized();
  auto m = find(path);
  if (!m) throw notFound();
  return *m;
}

std::string Storage::bytes(const Caller& c, const std::string& path) {
  // Called for its exceptions alone: it applies the read check and confirms the row before bytes
  // are fetched.
  meta(c, path);
  if (db_.isPostgres()) {
    Stmt s(db_, "SELECT data FROM blob_bytes WHERE path=?");
    s.bind(1, path);
    if (!s.step()) throw notFound();
    return s.blob(0);
  }
  std::ifstream f(filePath(path), std::ios::binary);
  if (!f) throw notFound();
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void Storage::remove(const Caller& c, const std::string& path) {
  auto n = parseBlobPath(path);
  if (!n) throw notFound();
  if (c.uid.empty() || c.uid != n->uid) throw unauthorized();
  if (!find(path)) throw notFound();
  if (db_.isPostgres()) {
    Stmt b(db_, "DELETE FROM blob_bytes WHERE path=?");
    b.bind(1, path);
    b.run();
  } else {
    std::error_code ec;
    // The error code lets the row be deleted even when the file is already missing.
    fs::remove(filePath(path), ec);
  }
  Stmt s(db_, "DELETE FROM blobs WHERE path=?");
  s.bind(1, path);
  s.run();
}

void Storage::removeAllOf(const std::string& uid) {
  if (db_.isPostgres()) {
    for (auto* sql : {"DELETE FROM blob_bytes WHERE uid=?", "DELETE FROM uploads WHERE uid=?"}) {
      Stmt s(db_, sql);
      s.bind(1, uid);
      s.run();
    }
  }
  std::error_code ec;
  // An empty uid would name the whole blobs directory, and a slash or dots could lead out of it,
  // so such values skip the recursive delete.
  if (!db_.isPostgres() && !uid.empty() && uid.find('/') == std::string::npos && uid.find('.') == std::string::npos)
    fs::remove_all(s_.dataDir + "/blobs/" + uid, ec);
  Stmt s(db_, "DELETE FROM blobs WHERE uid=?");
  s.bind(1, uid);
  s.run();
}

}  // namespace ts
