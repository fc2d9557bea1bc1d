// The database file: migrations apply once and in order, and accounts, players and sessions survive
// a restart of the server.
#include "ServerHarness.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace fs = std::filesystem;

namespace {

fs::path tempDir(const std::string& tag) {
    fs::path dir = fs::temp_directory_path() / ("velmora_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(ServerDatabase, MigrationsApplyOnceInNumberOrder) {
    fs::path sql = tempDir("sql");
    std::ofstream(sql / "002_more.sql") << "ALTER TABLE t ADD COLUMN b INTEGER NOT NULL DEFAULT 7;";
    std::ofstream(sql / "001_first.sql") << "CREATE TABLE t (a INTEGER);";
    std::ofstream(sql / "notes.txt") << "not a migration";
    fs::path file = sql / "db.sqlite";
    {
        Database db(file.string());
        EXPECT_TRUE(db.migrate(sql).empty());
        EXPECT_EQ(db.schemaVersion(), 2);
        db.exec("INSERT INTO t (a) VALUES (?)", 1);
    }
    {
        Database db(file.string());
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
        EXPECT_EQ(errors[0].rfind("003_broken.sql", 0), 0u);
        EXPECT_EQ(db.schemaVersion(), 2);
    }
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
        ASSERT_EQ(tutorial.kind, RpcBatchCodec::Reply::Kind::Results) << tutorial.error.toString();
        EXPECT_EQ(tutorial.results[0][1][0].asInt(), 1);
        // NPC players are seeded once, not again at each start.
        int npcs = s.server().service().withDatabase([](Database& db) {
            SQLite::Statement& st = db.prepare("SELECT COUNT(*) FROM players WHERE is_npc = 1");
            st.executeStep();
            return st.getColumn(0).getInt();
        });
        EXPECT_EQ(npcs, static_cast<int>(s.server().service().content().npcs.size()));
    }
    fs::remove_all(dir);
}
