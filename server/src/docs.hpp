// The document store: typed documents in SQLite, atomic commits with
// server times, queries, and the change log that feeds listeners.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json.hpp"
#include "sql.hpp"

namespace ts {

struct Doc {
  std::string path;
  Val data;
  int64_t createMs = 0;
  int64_t updateMs = 0;
};

using FieldPath = std::vector<std::string>;

struct Where {
  FieldPath field;
  std::string op;  // "==", ">", "array-contains"
  Val value;
};

struct Query {
  std::string parent;  // a collection path
  std::vector<Where> where;
  int limit = 0;       // 0 = none
};

struct Write {
  enum Op { Set, Update, Delete } op = Set;
  std::string path;
  Val data;                                      // Set
  bool merge = false;                            // Set
  std::vector<std::pair<FieldPath, Val>> fields; // Update
  std::optional<bool> exists;                    // precondition
  std::optional<int64_t> updateTime;             // precondition
};

struct ReadCheck {
  std::string path;
  int64_t updateTime = 0;  // 0: the document did not exist when read
};

struct Change {
  std::string path;
  std::optional<Doc> before, after;
};

struct Caller {
  std::string uid;  // empty: nobody signed in
  bool anonymous = false;
  std::string email;
  bool emailVerified = false;
  bool server = false;  // writes made by the server itself bypass the rules
};

// What a rule sees of the batch: every document before and after it.
struct Batch {
  std::function<std::optional<Doc>(const std::string&)> before;
  std::function<std::optional<Doc>(const std::string&)> after;
  int64_t now = 0;
};

using WriteRule = std::function<bool(const Caller&, const std::string& path, const std::optional<Doc>& before,
                                     const std::optional<Doc>& after, const Batch&)>;

struct CommitResult {
  int64_t commitMs = 0;
  int64_t seq = 0;
  std::vector<Change> changes;
};

bool validDocPath(const std::string& path);
bool validCollectionPath(const std::string& path);
std::vector<std::string> splitPath(const std::string& path);
std::string parentOf(const std::string& docPath);
std::string idOf(const std::string& docPath);
bool matches(const Doc& d, const Query& q);
int64_t nowMs();
// Test servers only (with the dev outbox): the clock runs this much further ahead.
void advanceClock(int64_t ms);

class DocStore {
 public:
  explicit DocStore(Sql& db);
  std::optional<Doc> get(const std::string& path);
  std::vector<Doc> list(const std::string& parent);
  std::vector<Doc> query(const Query& q);
  // Throws ApiError: invalid-argument, not-found, already-exists,
  // failed-precondition, aborted, permission-denied.
  CommitResult commit(const std::vector<Write>& writes, const std::vector<ReadCheck>& reads, const Caller& caller,
                      const WriteRule& rule);
  // The same, taking the writes' data over instead of copying it.
  CommitResult commit(std::vector<Write>&& writes, const std::vector<ReadCheck>& reads, const Caller& caller,
                      const WriteRule& rule);
  int64_t lastSeq();
  // Paths changed after seq under parent (or the one path), or nullopt when
  // the log no longer reaches back that far.
  std::optional<std::vector<std::string>> changedSince(int64_t seq, const std::string& parent, bool isDoc);
  void trimLog(int64_t olderThanMs);
  int64_t lastCommitMs() const { return lastCommitMs_; }
  // A clock seam for tests of monotone commit times.
  std::function<int64_t()> clock = nowMs;

  // Many documents in one statement (PostgreSQL).
  std::map<std::string, std::optional<Doc>> getMany(const std::vector<std::string>& paths);

 private:
  // One document of a batch being committed.
  struct Touched {
    std::string path;
    std::optional<Doc> before, after;
    std::string text;  // the stored text of after
  };
  int64_t writeMany(const std::vector<Touched>& touched, int64_t now);
  // SQLite: each touched document as stored, several to a statement; index: path -> place in touched.
  void readBefore(std::vector<Touched>& touched, const std::unordered_map<std::string_view, size_t>& index);
  void upsert(const std::vector<const Touched*>& rows);
  Sql& db_;
  int64_t lastCommitMs_ = 0;
  std::unique_ptr<Stmt> getStmt_;
  std::unique_ptr<Stmt> upStmt_, delStmt_, logStmt_, metaStmt_, seqStmt_;
  std::unique_ptr<Stmt> readManyStmt_, upManyStmt_;
};

Doc docFromRow(const std::string& path, const std::string& data, int64_t c, int64_t u);
// Applies one write to the current state of its document.
std::optional<Doc> applyWrite(const Write& w, const std::optional<Doc>& cur, int64_t now);

}  // namespace ts
