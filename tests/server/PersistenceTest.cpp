// The database file: migrations apply once and in order, and accounts, players and sessions survive
// a restart of the server.
#include "ServerHarness.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace fs = std::filesystem;

namespace {

// The process id keeps test processes running side by side apart, while within one process each
// test needs its own tag, since an existing folder of the same name is wiped. A failed ASSERT
// returns before a test's closing remove_all, so leftovers are possible and are cleared here
// first.
fs::path tempDir(const std::string& tag) {
    fs::path dir = fs::temp_directory_path() / ("velmora_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(ServerDatabase, MigrationsApplyOnceInNumberOrder) {
    fs::path sql = tempDir("sql");
    // The second migration is written first and alters the table the first one creates, so
    // applying them in any order but by number would fail. Each stream is a temporary, closed at
    // the end of its statement, so the files are complete before migrate reads them.
    std::ofstream(sql / "002_more.sql") << "ALTER TABLE t ADD COLUMN b INTEGER NOT NULL DEFAULT 7;";
    std::ofstream(sql / "001_first.sql") << "CREATE TABLE t (a INTEGER);";
    std::ofstream(sql / "notes.txt") << "not a migration";
    // The database lies in the folder being scanned, so migrate has to pass over it as well as
    // over notes.txt.
    fs::path file = sql / "db.sqlite";
    {
        Database db(file.string());
        EXPECT_TRUE(db.migrate(sql).empty());
        EXPECT_EQ(db.schemaVersion(), 2);
        // Only a is given, so b takes the default 7 that the second migration declared; the next
        // connection reads it back.
        db.exec("INSERT INTO t (a) VALUES (?)", 1);
    }
    {
        Database db(file.string());
        // Running the first file again would fail because t already exists, so an empty error list
        // shows it was skipped.
        EXPECT_TRUE(db.migrate(sql).empty()) << "applied migrations are not run again";
        EXPECT_EQ(db.schemaVersion(), 2);
        SQLite::Statement& st = db.prepare("SELECT a, b FROM t");
        ASSERT_TRUE(st.executeStep());
        EXPECT_EQ(st.getColumn(1).getInt(), 7);
    }
    // A failing migration leaves the database at the last good version; duplicate numbers are refused.
    std::ofstream(sql / "003_broken.sql") << "CREATE TABLE u (; ";
    {
        Database db(file.string());
        auto errors = db.migrate(sql);
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can match only there, which makes this a "starts
        // with" test: the error must open with the file's name.
        EXPECT_EQ(errors[0].rfind("003_broken.sql", 0), 0u);
        EXPECT_EQ(db.schemaVersion(), 2);
    }
    // The broken file is still in the folder, so two files now carry the number 3.
    std::ofstream(sql / "003_other.sql") << "SELECT 1;";
    {
        Database db(file.string());
        auto errors = db.migrate(sql);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("number used twice"), std::string::npos);
    }
    fs::remove_all(sql);
}

TEST(ServerDatabase, PlayersAndSessionsSurviveARestart) {
    fs::path dir = tempDir("persist");
    // Both servers get these same options, so the second opens the file the first one left. The
    // device, the account id and the head are also declared out here to outlive the first server.
    ServerOptions o;
    o.dbPath = (dir / "server.db").string();
    Device d{"device-persist"};
    std::string uid, acc;
    Head head;
    {
        ServerHarness s(o);
        auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
        acc = reg.results[0][0].text();
        auto created = s.login({call("quickPlay", {"Keeper", 0, 9, acc, reg.results[0][1].text()})});
        ASSERT_FALSE(created.results[0].isError());
        uid = created.results[0][3][0].text();
        head = {created.results[0][0].text(), uid, created.results[0][2].text()};
    }
    {
        ServerHarness s(o);
        auto found = s.login({call("quickNewLogin", d.quickNewLoginArgs())});
        ASSERT_EQ(found.kind, RpcBatchCodec::Reply::Kind::Results);
        EXPECT_EQ(found.results[0][0].text(), acc);
        EXPECT_EQ(found.results[0][1].text(), uid);
        // The session key issued before the restart is still the live one.
        auto tutorial = s.login({call("getTutorialProgress")}, head);
        // A head whose session is gone gets a BatchError for the whole batch, so the reply's kind
        // alone tells whether the key was accepted.
        ASSERT_EQ(tutorial.kind, RpcBatchCodec::Reply::Kind::Results) << tutorial.error.toString();
        EXPECT_EQ(tutorial.results[0][1][0].asInt(), 1);
        // NPC players are seeded once, not again at each start.
        int npcs = s.server().service().withDatabase([](Database& db) {
            SQLite::Statement& st = db.prepare("SELECT COUNT(*) FROM players WHERE is_npc = 1");
            st.executeStep();
            return st.getColumn(0).getInt();
        });
        // A second seeding that added rows would push the count above the number of NPCs in the
        // content.
        EXPECT_EQ(npcs, static_cast<int>(s.server().service().content().npcs.size()));
    }
    fs::remove_all(dir);
}

// A file written by the version before battles were keyed by their key alone: the battle it holds
// open still ends with the rewards its start fixed, a battle it holds as ended stays refused, and a
// batch answered before the upgrade is answered again from its stored reply.
TEST(ServerDatabase, BattlesAndStoredRepliesOfAnOlderFileStillWork) {
    fs::path dir = tempDir("older");
    fs::path olderSql = dir / "sql";
    fs::create_directories(olderSql);
    // Builds a migration folder that stops at number 20. stoi reads the leading digits and stops
    // at the first other character, so "020_x.sql" gives 20; it throws on a name without leading
    // digits, which is why the extension is tested first.
    for (const auto& entry : fs::directory_iterator(VELMORA_SERVER_SQL))
        if (entry.path().extension() == ".sql" && std::stoi(entry.path().filename().string()) <= 20)
            fs::copy_file(entry.path(), olderSql / entry.path().filename());
    ServerOptions o;
    o.dbPath = (dir / "server.db").string();
    o.sqlDir = olderSql;
    Device d{"device-older"};
    Head head;
    std::string uid, key;
    const std::string endedKey = "0123456789abcdef0123456789abcdef";
    // The time text and the body bytes are kept so that the post after the upgrade repeats this
    // one exactly.
    const std::string startT = "1767225600500";
    std::vector<std::uint8_t> startBody;
    RpcBatchCodec::Reply started;
    int coins = 0;
    {
        ServerHarness s(o);
        ASSERT_EQ(s.server().service().withDatabase([](Database& db) { return db.schemaVersion(); }), 20);
        auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
        ASSERT_EQ(reg.results.size(), 1u) << reg.failure;
        auto created = s.login({call("quickPlay", {"Elder", 0, 1, reg.results[0][0].text(), reg.results[0][1].text()})});
        ASSERT_FALSE(created.results[0].isError());
        uid = created.results[0][3][0].text();
        head = {created.results[0][0].text(), uid, created.results[0][2].text()};
        startBody = s.body(head, {call("battleStart", {1, 1, 1, "-1", -1, "-1"})});
        started = s.postRaw("/vmr/gamedata.py", startBody, startT);
        ASSERT_EQ(started.results.size(), 1u) << started.failure;
        ASSERT_FALSE(started.results[0].isError());
        const std::size_t n = static_cast<std::size_t>(started.results[0][0].asInt());
        // The reply opens with a count n, and the battle key is found after 2n further values:
        // with n = 3 it is value 7.
        key = started.results[0][2 * n + 1].text();
        // The older version kept an ended battle's row, marked 2; an older row left open is given
        // up for the newer one.
        s.server().service().withDatabase([&](Database& db) {
            const std::int64_t now = s.server().service().nowMs();
            // This open row is a minute older than the server's present time, so the battle just
            // started is the newer of the player's two open ones.
            db.exec("INSERT INTO battles (battle_key, owner, map_id, experience, coins, state, created) "
                    "VALUES (?, ?, 1, 5, 5, 0, ?)",
                    std::string("ffffffffffffffffffffffffffffffff"), uid, now - 60000);
            return db.exec("INSERT INTO battles (battle_key, owner, map_id, experience, coins, state, created) "
                           "VALUES (?, ?, 1, 5, 5, 2, ?)",
                           endedKey, uid, now);
        });
        coins = s.server().service().withDatabase([&](Database& db) {
            SQLite::Statement& st = db.prepare("SELECT coins FROM battles WHERE battle_key = ?");
            st.bind(1, key);
            return st.executeStep() ? st.getColumn(0).getInt() : -1;
        });
        // Rules out both -1, meaning no row for the key, and 0, with which the gold check below
        // could not tell a paid battle from an unpaid one.
        ASSERT_GT(coins, 0);
    }
    // The same database file is now opened with the full set of migrations, so the ones after 20
    // run on rows that already exist.
    o.sqlDir = VELMORA_SERVER_SQL;
    ServerHarness s(o);
    EXPECT_GT(s.server().service().withDatabase([](Database& db) { return db.schemaVersion(); }), 20);
    auto gold = [&] {
        return s.server().service().withDatabase([&](Database& db) {
            SQLite::Statement& st = db.prepare("SELECT gold FROM players WHERE uid = ?");
            st.bind(1, uid);
            st.executeStep();
            return st.getColumn(0).getInt();
        });
    };
    // Read before the repeated start and the refused end, so the final sum also shows that neither
    // of them paid anything.
    const int goldBefore = gold();
    auto again = s.postRaw("/vmr/gamedata.py", startBody, startT);
    EXPECT_EQ(again.results, started.results) << "the stored reply of the older file was not used";

    auto ended = s.data({call("battleEnd", {endedKey})}, head);
    ASSERT_EQ(ended.results.size(), 1u) << ended.failure;
    // The batch itself is accepted and answered with one result; it is the call inside it that is
    // refused.
    EXPECT_TRUE(ended.results[0].isError()) << "a battle the older file holds as ended ended again";
    auto end = s.data({call("battleEnd", {key})}, head);
    ASSERT_EQ(end.results.size(), 1u) << end.failure;
    ASSERT_FALSE(end.results[0].isError());
    EXPECT_EQ(end.results[0][0][0].asInt(), coins);
    // With 100 gold before and 40 coins fixed at the start, the reply must say 40 and the player
    // must hold 140.
    EXPECT_EQ(gold(), goldBefore + coins);
    auto twice = s.data({call("battleEnd", {key})}, head);
    ASSERT_EQ(twice.results.size(), 1u) << twice.failure;
    EXPECT_TRUE(twice.results[0].isError()) << "a battle ended twice";
    // The server still has its database open here; POSIX systems allow an open file to be removed.
    fs::remove_all(dir);
}

// Reading only: a statement that would write is refused before it runs and the database keeps
// what it held; reading and savepoints go on; the connection's compiled statements stay valid (no
// statement is compiled again after a switch, as one would be after PRAGMA query_only).
TEST(ServerDatabase, ReadingOnlyRefusesWritesAndKeepsStatementsCompiled) {
    fs::path dir = tempDir("reading");
    Database db((dir / "server.db").string());
    ASSERT_TRUE(db.migrate(VELMORA_SERVER_SQL).empty());
    db.exec("INSERT INTO web_accounts (name, password_hash, created) VALUES ('reader', 'h', 1)");
    auto count = [&] {
        SQLite::Statement& st = db.prepare("SELECT COUNT(*) FROM web_accounts");
        st.executeStep();
        const int n = st.getColumn(0).getInt();
        db.releaseStatements();
        return n;
    };
    // Walks every statement the connection still holds, starting from null, and adds up how often
    // SQLite had to compile each one again by itself. The final 0 reads the counter without
    // resetting it.
    auto recompiled = [&] {
        int total = 0;
        for (sqlite3_stmt* st = sqlite3_next_stmt(db.raw().getHandle(), nullptr); st;
             st = sqlite3_next_stmt(db.raw().getHandle(), st))
            total += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
        return total;
    };
    ASSERT_EQ(count(), 1);
    struct Case {
        const char* sql;
        bool refused;
    };
    // The order matters for the last two: RELEASE needs the savepoint opened by the case before
    // it.
    const Case cases[] = {
        {"INSERT INTO web_accounts (name, password_hash, created) VALUES ('writer', 'h', 2)", true},
        {"UPDATE web_accounts SET created = 3", true},
        {"DELETE FROM web_accounts", true},
        {"SAVEPOINT call", false},
        {"RELEASE call", false},
    };
    // Repeated rounds switch the mode both ways, so statements compiled in one mode are used again
    // after later switches.
    for (int round = 0; round < 3; ++round) {
        db.setReadingOnly(true);
        for (const Case& c : cases) {
            bool refused = false;
            try {
                db.exec(c.sql);
            } catch (const SQLite::Exception& e) {
                // The low byte of an extended SQLite code is its primary code: 1032 & 0xff is 8,
                // SQLITE_READONLY. A failure for another reason leaves refused false, so it does
                // not pass as a refusal.
                refused = (e.getErrorCode() & 0xff) == SQLITE_READONLY;
            }
            EXPECT_EQ(refused, c.refused) << c.sql;
        }
        EXPECT_EQ(count(), 1);
        db.setReadingOnly(false);
        EXPECT_EQ(count(), 1);
    }
    EXPECT_EQ(recompiled(), 0);
    db.exec("UPDATE web_accounts SET created = 4");
    // The row was inserted with created = 1, so one deleted row proves that the update before it
    // took effect too and that writing works again after the last switch.
    EXPECT_EQ(db.exec("DELETE FROM web_accounts WHERE created = 4"), 1);
    fs::remove_all(dir);
}
