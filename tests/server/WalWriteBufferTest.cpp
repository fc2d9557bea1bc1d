// The WAL writes of a commit are gathered into one write: what a commit wrote is read back whole by
// other connections and after a checkpoint, what a rollback left in memory never shows, and a
// process killed at any moment leaves every commit it finished and none it had not.
#include "Database.hpp"
#include "WalWriteBuffer.hpp"

#include "TempFolder.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace velmora::server;
using velmora::server::test::TempFolder;

namespace {

std::int64_t scalar(Database& db, const std::string& sql) {
    SQLite::Statement st(db.raw(), sql);
    return st.executeStep() ? st.getColumn(0).getInt64() : -1;
}

// Rows 0..n-1 of `size` bytes each, every byte the row's number.
void insertRows(Database& db, int from, int n, int size) {
    for (int i = from; i < from + n; ++i)
        db.exec("INSERT INTO t (n, body) VALUES (?, ?)", i, std::vector<std::uint8_t>(static_cast<std::size_t>(size),
                                                                                   static_cast<std::uint8_t>(i)));
}

// Rows whose body is not all their own number (torn or mixed pages).
std::int64_t damagedRows(Database& db) {
    std::int64_t bad = 0;
    SQLite::Statement st(db.raw(), "SELECT n, body FROM t");
    while (st.executeStep()) {
        const int n = st.getColumn(0).getInt();
        const SQLite::Column body = st.getColumn(1);
        const auto* p = static_cast<const std::uint8_t*>(body.getBlob());
        for (int i = 0; i < body.getBytes(); ++i)
            if (p[i] != static_cast<std::uint8_t>(n)) {
                ++bad;
                break;
            }
    }
    return bad;
}

struct ServerWalWrites : ::testing::Test {
    TempFolder folder{"walgather"};
    std::string path = folder.path() + "/w.db";
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        Database db(path);
        db.raw().exec("CREATE TABLE t (n INTEGER PRIMARY KEY, body BLOB NOT NULL)");
    }
};

TEST_F(ServerWalWrites, ACommitOfManyPagesGoesOutInOneWriteAndReadsBackWhole) {
    ASSERT_TRUE(WalWriteBuffer::install());
    Database writer(path);
    Database reader(path);
    EXPECT_EQ(scalar(reader, "SELECT COUNT(*) FROM t"), 0);  // the reader's WAL view exists before the commit
    const long long before = WalWriteBuffer::writesToFile();
    {
        SQLite::Transaction tx(writer.raw(), SQLite::TransactionBehavior::IMMEDIATE);
        insertRows(writer, 0, 60, 3000);  // about 60 pages, 120 frame pieces
        tx.commit();
    }
    // SQLite alone makes 120 writes of it; gathered, the default layer takes about 124 KB at a time.
    EXPECT_LE(WalWriteBuffer::writesToFile() - before, 6);
    EXPECT_EQ(scalar(reader, "SELECT COUNT(*) FROM t"), 60);
    EXPECT_EQ(damagedRows(reader), 0);
    // Copied back into the database file and read by a connection opened afterwards.
    reader.raw().exec("PRAGMA wal_checkpoint(TRUNCATE)");
    Database later(path);
    EXPECT_EQ(scalar(later, "SELECT COUNT(*) FROM t"), 60);
    EXPECT_EQ(damagedRows(later), 0);
    EXPECT_EQ(scalar(later, "SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok'"), 0);
}

TEST_F(ServerWalWrites, FramesOfARolledBackTransactionNeverShow) {
    Database writer(path);
    // A small page cache makes the large transaction write frames before its end.
    writer.raw().exec("PRAGMA cache_size = 8");
    Database reader(path);
    insertRows(writer, 0, 3, 3000);
    {
        SQLite::Transaction tx(writer.raw(), SQLite::TransactionBehavior::IMMEDIATE);
        insertRows(writer, 100, 80, 3000);
        EXPECT_EQ(scalar(writer, "SELECT COUNT(*) FROM t"), 83);  // read back through the frames written
        EXPECT_EQ(scalar(reader, "SELECT COUNT(*) FROM t"), 3);
        // no commit: rolled back on leaving the scope
    }
    insertRows(writer, 3, 2, 3000);
    EXPECT_EQ(scalar(reader, "SELECT COUNT(*) FROM t"), 5);
    EXPECT_EQ(scalar(reader, "SELECT MAX(n) FROM t"), 4);
    EXPECT_EQ(damagedRows(reader), 0);
    Database later(path);
    EXPECT_EQ(scalar(later, "SELECT COUNT(*) FROM t"), 5);
}

// The files as they stand right after a commit are what a process killed then leaves: a copy of
// them must hold the commit. Here the transaction writes some pages early and writes them again
// before it ends, so SQLite rewrites those frames in place and then their checksums, after the
// commit's last frame.
TEST_F(ServerWalWrites, TheFilesRightAfterACommitHoldItEvenWhenItRewroteItsFrames) {
    Database writer(path);
    writer.raw().exec("PRAGMA cache_size = 8");
    insertRows(writer, 0, 40, 2500);
    {
        SQLite::Transaction tx(writer.raw(), SQLite::TransactionBehavior::IMMEDIATE);
        for (int round = 1; round <= 3; ++round)
            writer.exec("UPDATE t SET body = ? WHERE n < 40",
                        std::vector<std::uint8_t>(2500, static_cast<std::uint8_t>(round)));
        insertRows(writer, 40, 1, 2500);
        tx.commit();
    }
    const std::string copy = folder.path() + "/copy.db";
    for (const char* suffix : {"", "-wal"})
        std::filesystem::copy_file(path + suffix, copy + suffix, std::filesystem::copy_options::overwrite_existing);
    Database recovered(copy);
    EXPECT_EQ(scalar(recovered, "SELECT COUNT(*) FROM t"), 41);
    EXPECT_EQ(scalar(recovered, "SELECT COUNT(*) FROM t WHERE n < 40 AND hex(substr(body, 1, 1)) = '03'"), 40);
    EXPECT_EQ(scalar(recovered, "SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok'"), 0);
}

// A child commits numbered transactions (some large enough to write frames early) and reports each
// commit once it returned; it is killed at a different moment each round. Afterwards every reported
// commit is there, complete, and nothing else but possibly the one commit under way when it died.
TEST_F(ServerWalWrites, AKilledWriterLeavesEveryFinishedCommitAndNoHalfCommit) {
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            try {
                Database db(path);
                db.raw().exec("PRAGMA cache_size = 8");
                for (int k = 0;; ++k) {
                    const int from = static_cast<int>(scalar(db, "SELECT COALESCE(MAX(n) + 1, 0) FROM t"));
                    const int rows = k % 5 == 4 ? 40 : 2;
                    SQLite::Transaction tx(db.raw(), SQLite::TransactionBehavior::IMMEDIATE);
                    insertRows(db, from, rows, 2500);
                    tx.commit();
                    const int last = from + rows - 1;
                    if (write(fds[1], &last, sizeof last) != sizeof last) _exit(2);
                }
            } catch (...) {
                _exit(3);
            }
        }
        close(fds[1]);
        int reported = -1, last = -1;
        for (int i = 0; i < 20 + 7 * round && read(fds[0], &last, sizeof last) == sizeof last; ++i) reported = last;
        usleep(static_cast<useconds_t>(200 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(fds[0], &last, sizeof last) == sizeof last) reported = last;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        ASSERT_GE(reported, 0);

        Database after(path);
        EXPECT_EQ(scalar(after, "SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok'"), 0);
        const std::int64_t count = scalar(after, "SELECT COUNT(*) FROM t");
        const std::int64_t top = scalar(after, "SELECT MAX(n) FROM t");
        EXPECT_GE(top, reported) << "round " << round;
        EXPECT_EQ(count, top + 1) << "round " << round;  // no gap: whole commits only
        EXPECT_LE(top - reported, 40) << "round " << round;  // at most the commit under way
        EXPECT_EQ(damagedRows(after), 0) << "round " << round;
    }
}

}  // namespace
