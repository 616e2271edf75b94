// The log is copied into the database by a thread of its own: every commit
// stays, whether the store is closed, reopened or its process is killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "harness.hpp"
#include "sql.hpp"

namespace {

namespace fs = std::filesystem;

class CheckpointsAside : public ::testing::Test {
 protected:
  void SetUp() override {
    if (th::onPostgres()) GTEST_SKIP() << "only SQLite keeps a log of its own";
    dir_ = fs::temp_directory_path() / ("tallora-ckpt-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    file_ = (dir_ / "t.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Rows of about 2 KB, `perCommit` to a transaction.
  static void write(ts::Sql& db, int from, int rows, int perCommit) {
    std::string filler(2000, 'x');
    for (int i = from; i < from + rows; i += perCommit) {
      ts::Tx tx(db);
      ts::Stmt s(db, "INSERT INTO t(k, v) VALUES(?, ?)");
      for (int k = i; k < i + perCommit && k < from + rows; ++k) {
        s.bind(1, int64_t(k)).bind(2, filler);
        s.run();
        s.reset();
      }
      tx.commit();
    }
  }
  static int64_t count(ts::Sql& db) {
    ts::Stmt s(db, "SELECT COUNT(*), COUNT(DISTINCT k) FROM t");
    EXPECT_TRUE(s.step());
    EXPECT_EQ(s.integer(0), s.integer(1));
    return s.integer(0);
  }
  static std::string integrity(ts::Sql& db) {
    ts::Stmt s(db, "PRAGMA integrity_check");
    return s.step() ? s.text(0) : "";
  }

  fs::path dir_;
  std::string file_;
};

TEST_F(CheckpointsAside, TheThreadCopiesTheLogAndNothingIsLost) {
  {
    ts::Sql db(file_, true);
    db.exec("CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)");
    db.checkpointAside();
    // Well past the pages that ask for a copy.
    write(db, 0, 3000, 50);
    // The copy runs beside the commits; give it time on a busy machine.
    for (int i = 0; i < 600 && db.checkpointsAside() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(db.checkpointsAside(), 1u);
    // Commits go on while and after it copies.
    write(db, 3000, 3000, 50);
    EXPECT_EQ(count(db), 6000);
  }
  // Closed: the log is folded in and removed, as without the thread.
  EXPECT_FALSE(fs::exists(file_ + "-wal"));
  ts::Sql again(file_, true);
  EXPECT_EQ(count(again), 6000);
  EXPECT_EQ(integrity(again), "ok");
}

TEST_F(CheckpointsAside, AKilledProcessKeepsEveryCommitItReported) {
  {
    ts::Sql db(file_, true);
    db.exec("CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)");
  }
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    ts::Sql db(file_, true);
    db.checkpointAside();
    for (int from = 0;; from += 50) {
      write(db, from, 50, 50);
      int64_t done = from + 50;
      if (::write(fds[1], &done, sizeof done) != sizeof done) ::_exit(1);
    }
  }
  ::close(fds[1]);
  // Killed somewhere past a few copies' worth of log, mid-commit or mid-copy.
  int64_t reported = 0, n = 0;
  while (reported < 5000 && ::read(fds[0], &n, sizeof n) == sizeof n) reported = n;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fds[0]);
  ASSERT_GE(reported, 5000);
  ts::Sql db(file_, true);
  EXPECT_GE(count(db), reported);
  EXPECT_EQ(integrity(db), "ok");
}

}  // namespace
