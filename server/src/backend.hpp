// Everything the server holds, behind one object: one database (a SQLite
// file of its own, or a PostgreSQL database shared with other servers).
// Commits are handed to `publish` in commit order, also those made through
// other servers on the same database.
#pragma once
#include <functional>
#include <memory>

#include "auth.hpp"
#include "docs.hpp"
#include "mail.hpp"
#include "settings.hpp"
#include "sql.hpp"
#include "storage.hpp"

namespace ts {

class Backend {
 public:
  explicit Backend(const Settings& s);
  const Settings& settings() const { return s_; }
  Sql& db() { return *db_; }
  DocStore& docs() { return *docs_; }
  Auth& auth() { return *auth_; }
  OutboxMailer& mail() { return *mail_; }
  Storage& storage() { return *storage_; }

  // The writes are taken over: their data moves into the documents.
  CommitResult commit(std::vector<Write> writes, const std::vector<ReadCheck>& reads, const Caller& c);
  Val callFunction(const std::string& name, const Identity& who, const Val& data);
  void purgeAccount(const std::string& uid);
  void hourly();
  // The hourly jobs, run by one server of those sharing a database each hour.
  void hourlyOnce();
  // Publishes what other servers committed since the last commit seen.
  void catchUp(const CommitResult* own = nullptr);
  // Tells the other servers that a session may have ended.
  void announceRevocation();

  std::function<void(const CommitResult&)> publish = [](const CommitResult&) {};

 private:
  Val registerDevice(const Identity& who, const Val& d);
  Val removeDevice(const Identity& who, const Val& d);
  Val requestAccountDeletion(const Identity& who);
  Val restoreAccount(const Identity& who);
  Val shareFile(const Identity& who, const Val& d);

  Settings s_;
  std::unique_ptr<Sql> db_;
  std::unique_ptr<DocStore> docs_;
  std::unique_ptr<OutboxMailer> mail_;
  std::unique_ptr<Auth> auth_;
  std::unique_ptr<Storage> storage_;
  int64_t seenSeq_ = 0;
};

std::string loadOrCreateKey(const std::string& dataDir);
std::string loadOrCreateKeyFile(const std::string& file);

}  // namespace ts
