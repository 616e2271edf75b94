// Stored files under "u/<uid>/<sha256>.<kind>": resumable uploads whose
// bytes must hash to the name, and reads allowed to the owner and to the
// receiver of a live file offer.
#pragma once
#include <optional>
#include <string>

#include "docs.hpp"
#include "json.hpp"
#include "settings.hpp"
#include "sql.hpp"

namespace ts {

struct BlobName {
  std::string uid, hash, kind;
};
std::optional<BlobName> parseBlobPath(const std::string& path);

struct BlobMeta {
  std::string path, contentType;
  int64_t size = 0, createdMs = 0;
};

constexpr int64_t kMaxFileBytes = 10485760;

class Storage {
 public:
  Storage(Sql& db, DocStore& docs, const Settings& s);
  // One chunk starting at offset of a file of total bytes. Answers the bytes
  // received so far; the metadata once the file is complete.
  Val put(const Caller& c, const std::string& path, const std::string& contentType, int64_t offset, int64_t total,
          const std::string& bytes);
  int64_t received(const Caller& c, const std::string& path);
  BlobMeta meta(const Caller& c, const std::string& path);
  std::string bytes(const Caller& c, const std::string& path);
  void remove(const Caller& c, const std::string& path);
  void removeAllOf(const std::string& uid);
  std::optional<BlobMeta> find(const std::string& path);

 private:
  bool mayRead(const Caller& c, const BlobName& n);
  int64_t partSize(const std::string& path);
  Val putInDb(const BlobName& n, const std::string& path, const std::string& contentType, int64_t offset,
              int64_t total, const std::string& bytes);
  std::string filePath(const std::string& path) const;
  std::string partPath(const std::string& path) const;
  Sql& db_;
  DocStore& docs_;
  const Settings& s_;
};

Val metaJson(const BlobMeta& m);

}  // namespace ts
