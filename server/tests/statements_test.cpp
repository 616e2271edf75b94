// Statements of one text are taken up again after use: whatever the last
// user left (rows unread, values bound, a failed run, a changed table) must
// not reach the next one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "harness.hpp"
#include "sql.hpp"

namespace {

// Each test works on its own database file with the rows a=1, b=2, c=3, so statements kept by one
// test cannot help or harm another.
class Statements : public ::testing::Test {
 protected:
  void SetUp() override {
    if (th::onPostgres()) GTEST_SKIP() << "SQLite keeps its statements; PostgreSQL names them";
    // The process id and the test name together keep test processes running side by side out of
    // each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("tallora-stmt-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    db_ = std::make_unique<ts::Sql>((dir_ / "t.db").string(), false);
    db_->exec("CREATE TABLE t(k TEXT PRIMARY KEY, v INTEGER)");
    db_->exec("INSERT INTO t VALUES('a',1),('b',2),('c',3)");
  }
  // This also runs after a skip in SetUp, when db_ is still null and dir_ empty. The database is
  // closed first, so its file is no longer open when the folder goes.
  void TearDown() override {
    db_.reset();
    std::filesystem::remove_all(dir_);
  }
  // The statement lives only inside this call, so each call is one complete user of the text:
  // bind, read to the end, give back. Without bind the parameters stay as the statement came.
  std::vector<std::string> keys(const char* sql, std::function<void(ts::Stmt&)> bind = nullptr) {
    ts::Stmt s(*db_, sql);
    if (bind) bind(s);
    std::vector<std::string> out;
    while (s.step()) out.push_back(s.text(0));
    return out;
  }
  std::filesystem::path dir_;
  std::unique_ptr<ts::Sql> db_;
};

const char* kAll = "SELECT k FROM t ORDER BY k";
const char* kFrom = "SELECT k FROM t WHERE k >= ? ORDER BY k";
// COUNT gives one row even when nothing matches, so a parameter left NULL shows as "0", while a 2
// left over from an earlier user would show as "1".
const char* kBound = "SELECT COUNT(*) FROM t WHERE v = ?";

TEST_F(Statements, TheNextUserOfATextStartsAfresh) {
  struct Case {
    const char* name;
    std::function<void()> before;  // what an earlier user of the same text did
    const char* sql;
    std::function<void(ts::Stmt&)> bind;
    std::vector<std::string> want;
  };
  std::vector<Case> cases = {
      {"left rows unread", [&] { ts::Stmt s(*db_, kAll); ASSERT_TRUE(s.step()); }, kAll, nullptr, {"a", "b", "c"}},
      {"read to the end", [&] { keys(kAll); }, kAll, nullptr, {"a", "b", "c"}},
      {"bound a value", [&] { keys(kFrom, [](ts::Stmt& s) { s.bind(1, std::string("b")); }); }, kFrom,
       [](ts::Stmt& s) { s.bind(1, std::string("c")); }, {"c"}},
      // An unbound value is NULL: nothing from the last user's binding is left.
      {"bound a value, the next binds none", [&] { keys(kBound, [](ts::Stmt& s) { s.bind(1, int64_t(2)); }); }, kBound,
       nullptr, {"0"}},
      {"bound a text in place that is gone now",
       [&] {
         // The string dies with this lambda, after the statement that viewed it. A leftover "a"
         // would let all three keys through, where the next user's "b" must give b and c.
         std::string gone = "a";
         keys(kFrom, [&](ts::Stmt& s) { s.bindView(1, gone); });
       },
       kFrom, [](ts::Stmt& s) { s.bind(1, std::string("b")); }, {"b", "c"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    EXPECT_EQ(keys(c.sql, c.bind), c.want);
  }
}

// The outer read is still under way when keys opens the same text, so a shared cursor would be
// reset or run out. Three outer rows by three inner ones give the 9 pairs, aa to cc.
TEST_F(Statements, TwoAtOnceOfOneTextReadApart) {
  ts::Stmt outer(*db_, kAll);
  std::vector<std::string> pairs;
  while (outer.step()) {
    std::string k = outer.text(0);
    for (auto& inner : keys(kAll)) pairs.push_back(k + inner);
  }
  EXPECT_EQ(pairs.size(), 9u);
  EXPECT_EQ(pairs.front(), "aa");
  EXPECT_EQ(pairs.back(), "cc");
  // Both are kept now; the next two still read apart.
  ts::Stmt x(*db_, kAll), y(*db_, kAll);
  ASSERT_TRUE(x.step());
  ASSERT_TRUE(y.step());
  ASSERT_TRUE(y.step());
  EXPECT_EQ(x.text(0), "a");
  EXPECT_EQ(y.text(0), "b");
}

// Each statement ends with its block, so the second insert can take up the one whose run has just
// thrown.
TEST_F(Statements, AFailedRunDoesNotSpoilTheNext) {
  const char* insert = "INSERT INTO t(k, v) VALUES(?, ?)";
  {
    ts::Stmt s(*db_, insert);
    s.bind(1, std::string("a")).bind(2, int64_t(9));
    EXPECT_THROW(s.run(), ts::SqlError);  // the key is taken
  }
  {
    ts::Stmt s(*db_, insert);
    s.bind(1, std::string("d")).bind(2, int64_t(4));
    EXPECT_NO_THROW(s.run());
  }
  EXPECT_EQ(keys(kAll), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// The star was expanded to two columns at first use. After the ALTER it must cover three, so
// column 2 is the new note with its default, and the first row is b because a is deleted.
TEST_F(Statements, AKeptStatementSeesTheTableAsItIsNow) {
  const char* star = "SELECT * FROM t ORDER BY k";
  {
    ts::Stmt s(*db_, star);
    ASSERT_TRUE(s.step());
  }
  db_->exec("ALTER TABLE t ADD COLUMN note TEXT DEFAULT 'n'");
  db_->exec("DELETE FROM t WHERE k = 'a'");
  ts::Stmt s(*db_, star);
  ASSERT_TRUE(s.step());
  EXPECT_EQ(s.text(0), "b");
  EXPECT_EQ(s.text(2), "n");
}

TEST_F(Statements, ManyTextsAreServedWhetherKeptOrNot) {
  // More texts than are kept: each still answers rightly, kept or prepared anew.
  for (int round = 0; round < 2; ++round)
    for (int n = 0; n < 400; ++n) {
      // Each number makes a text of its own, and the second round asks for all 400 again. The
      // table has three rows, so text n answers n + 3.
      std::string sql = "SELECT " + std::to_string(n) + " + COUNT(*) FROM t";
      ts::Stmt s(*db_, sql.c_str());
      ASSERT_TRUE(s.step());
      ASSERT_EQ(s.integer(0), n + 3);
    }
}

}  // namespace
