// Re-sent batches across a hard kill of the server program: the stored reply is sealed with the key
// file beside the database, so after a restart a re-send is answered with it and grants nothing.
#include "ServerChild.hpp"
#include "WireClient.hpp"

#include "Rows.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

// An empty uid means that creating the player failed. The head is sent with each later data call,
// also after the restarts.
struct Player {
    std::string uid;
    Head head;
};

// Registers the device, then passes the two texts of that reply on to quickPlay, which creates the
// player. The EXPECT checks do not stop the function, so the size checks return early before a
// missing result is indexed.
Player newPlayer(WireClient& c, const std::string& device, const std::string& name) {
    Player p;
    auto reg = c.login({call("quickRegist", {"ipad", "ios 5.0.1", device, "1.0.0", "", "", "", ""})});
    EXPECT_EQ(reg.kind, RpcBatchCodec::Reply::Kind::Results) << reg.failure;
    if (reg.results.size() != 1) return p;
    auto made = c.login({call("quickPlay", {name, 0, 1, reg.results[0][0].text(), reg.results[0][1].text()})});
    EXPECT_EQ(made.kind, RpcBatchCodec::Reply::Kind::Results) << made.failure;
    if (made.results.size() != 1) return p;
    const WireValue& r = made.results[0];
    p.head = {r[0].text(), r[3][RecordField::uid].text(), r[2].text()};
    p.uid = p.head.uid;
    return p;
}

// Keeps only the permission bits. A missing file gives -1, which cannot be mistaken for a mode.
int modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

}  // namespace

TEST(ServerRestart, ReSentBatchesAfterAKillGetTheirStoredRepliesAndGrantNothing) {
    TempFolder dir("velmora_restart_");
    const std::string db = dir.path() + "/game.db";
    ServerChild child({"--port", "0", "--db", db});
    ASSERT_GT(child.port(), 0);
    std::string summonT, endT, battleKey;
    RpcBatchCodec::Reply summon, end;
    Player p;
    {
        WireClient c(child.port());
        p = newPlayer(c, "device-restart-1", "Resender");
        ASSERT_FALSE(p.uid.empty());
        // The t is drawn by hand and kept, because a re-send must carry the same t, head and call
        // as the first sending.
        summonT = c.nextT();
        summon = c.data({call("petEggDiamondDrop")}, p.head, summonT);
        ASSERT_EQ(summon.results.size(), 1u);
        ASSERT_FALSE(summon.results[0].isError()) << summon.results[0].error().msg();
        auto start = c.data({call("battleStart", {1, 1, 1, "-1", -1, "-1"})}, p.head);
        ASSERT_EQ(start.results.size(), 1u);
        ASSERT_FALSE(start.results[0].isError());
        const std::size_t bouts = static_cast<std::size_t>(start.results[0][0].asInt());
        // The battle key's place depends on the bout count in the first value: with 3 bouts it is
        // at index 2 * 3 + 1 = 7.
        battleKey = start.results[0][2 * bouts + 1].text();
        endT = c.nextT();
        end = c.data({call("battleEnd", {battleKey})}, p.head, endT);
        ASSERT_EQ(end.results.size(), 1u);
        ASSERT_FALSE(end.results[0].isError()) << end.results[0].error().msg();
    }
    EXPECT_EQ(modeOf(db + ".key"), 0600);

    // Opens the database file anew for each query and closes it again, and is called only while
    // the server is down. No matching row gives -1.
    auto stored = [&db, &p](const char* sql) {
        SQLite::Database d(db, SQLite::OPEN_READONLY);
        SQLite::Statement st(d, sql);
        st.bind(1, p.uid);
        return st.executeStep() ? st.getColumn(0).getInt() : -1;
    };
    child.killHard();
    // These baselines are read after the kill, so they show what had reached the file, not what
    // the server held in memory.
    const int gems = stored("SELECT diamond FROM players WHERE uid = ?");
    const int pets = stored("SELECT COUNT(*) FROM pets WHERE owner = ?");
    const int gold = stored("SELECT gold FROM players WHERE uid = ?");
    // A missing row would give -1 before and after, and the later comparisons would pass without
    // proving anything.
    ASSERT_GE(gems, 0);

    // Twice: once right after the kill, once after a second kill with nothing in between.
    for (int round = 0; round < 2; ++round) {
        child.start();
        ASSERT_GT(child.port(), 0);
        // The program picks a new port at each start, so each round needs a new client.
        WireClient c(child.port());
        auto summonAgain = c.data({call("petEggDiamondDrop")}, p.head, summonT);
        auto endAgain = c.data({call("battleEnd", {battleKey})}, p.head, endT);
        ASSERT_EQ(summonAgain.results.size(), 1u) << summonAgain.failure;
        EXPECT_EQ(summonAgain.results[0], summon.results[0]) << "round " << round;
        ASSERT_EQ(endAgain.results.size(), 1u) << endAgain.failure;
        EXPECT_FALSE(endAgain.results[0].isError()) << "a re-sent battle end is answered with its win";
        EXPECT_EQ(endAgain.results[0], end.results[0]) << "round " << round;
        // Killed before the rows are read, so anything granted by the re-sends and saved would
        // show up in the counts.
        child.killHard();
        EXPECT_EQ(stored("SELECT diamond FROM players WHERE uid = ?"), gems) << "gems charged again";
        EXPECT_EQ(stored("SELECT COUNT(*) FROM pets WHERE owner = ?"), pets) << "a second pet";
    }
    // By now the battle end has been re-sent twice, so a repeated gold reward would show here.
    EXPECT_EQ(stored("SELECT gold FROM players WHERE uid = ?"), gold);
}
