// Batches side by side on a file database: a batch sent at once over many connections is applied
// once and every sender gets the same reply; a reading batch is answered while the write slot is
// taken, a changing one waits for it.
#include "ServerHarness.hpp"
#include "TempFolder.hpp"

#include "Rows.hpp"

#include <atomic>
#include <chrono>
#include <thread>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

struct Made {
    std::string uid;
    Head head;
    std::string accountId, securityKey;
};

Made makePlayer(WireClient& c, const std::string& device, const std::string& name) {
    Made m;
    auto reg = c.login({call("quickRegist", Device{device}.quickRegistArgs())});
    if (reg.results.size() != 1) return m;
    auto made = c.login({call("quickPlay", {name, 0, 1, reg.results[0][0].text(), reg.results[0][1].text()})});
    if (made.results.size() != 1 || made.results[0].isError()) return m;
    m.head = {made.results[0][0].text(), made.results[0][3][RecordField::uid].text(), made.results[0][2].text()};
    m.uid = m.head.uid;
    m.accountId = reg.results[0][0].text();
    m.securityKey = reg.results[0][1].text();
    return m;
}

// Players "<name>0".."<name>n-1" on devices "device-<tag>-0"..; a player that could not be made
// has an empty uid.
std::vector<Made> makePlayers(WireClient& c, int n, const std::string& tag, const std::string& name) {
    std::vector<Made> made;
    for (int i = 0; i < n; ++i)
        made.push_back(makePlayer(c, "device-" + tag + "-" + std::to_string(i), name + std::to_string(i)));
    return made;
}

// A server on a database file in `dir`.
ServerOptions onFile(const TempFolder& dir) {
    ServerOptions o;
    o.dbPath = dir.path() + "/game.db";
    return o;
}

int stored(ServerHarness& s, const std::string& sql, const std::string& uid) {
    return s.server().service().withDatabase([&](Database& db) {
        SQLite::Statement st(db.raw(), sql);
        st.bind(1, uid);
        return st.executeStep() ? st.getColumn(0).getInt() : -1;
    });
}

}  // namespace

TEST(ServerParallel, OneBatchSentAtOnceOverManyConnectionsIsAppliedOnce) {
    TempFolder dir("velmora_parallel_");
    ServerHarness s(onFile(dir));
    // Several players at once, each with one batch sent eight times side by side.
    const std::vector<Made> players = makePlayers(s.client(), 4, "par", "Par");
    for (const Made& p : players) ASSERT_FALSE(p.uid.empty());
    std::vector<int> gems, pets;
    for (const Made& p : players) {
        gems.push_back(stored(s, "SELECT diamond FROM players WHERE uid = ?", p.uid));
        pets.push_back(stored(s, "SELECT COUNT(*) FROM pets WHERE owner = ?", p.uid));
    }
    const auto body = [&](const Made& p) { return WireClient::body(p.head, {call("petEggDiamondDrop")}); };
    std::vector<std::vector<RpcBatchCodec::Reply>> replies(players.size(), std::vector<RpcBatchCodec::Reply>(8));
    std::vector<std::thread> senders;
    std::atomic<int> ready{0};
    for (std::size_t p = 0; p < players.size(); ++p)
        for (std::size_t k = 0; k < 8; ++k)
            senders.emplace_back([&, p, k] {
                WireClient c(s.port());
                const auto b = body(players[p]);
                ++ready;
                while (ready.load() < 32) std::this_thread::yield();
                replies[p][k] = c.postRaw("/vmr/gamedata.py", b, "1767225700000");
            });
    for (auto& t : senders) t.join();
    for (std::size_t p = 0; p < players.size(); ++p) {
        ASSERT_EQ(replies[p][0].results.size(), 1u) << replies[p][0].failure;
        ASSERT_FALSE(replies[p][0].results[0].isError());
        for (std::size_t k = 1; k < 8; ++k) EXPECT_EQ(replies[p][k].results, replies[p][0].results) << "player " << p;
        EXPECT_EQ(stored(s, "SELECT diamond FROM players WHERE uid = ?", players[p].uid),
                  gems[p] - s.server().service().content().gemSummon.cost);
        EXPECT_EQ(stored(s, "SELECT COUNT(*) FROM pets WHERE owner = ?", players[p].uid), pets[p] + 1);
    }
}

TEST(ServerParallel, ReadingBatchesTakeNoWriteSlot) {
    TempFolder dir("velmora_parallel_read_");
    ServerHarness s(onFile(dir));
    Made p = makePlayer(s.client(), "device-par-read", "Reader");
    ASSERT_FALSE(p.uid.empty());
    // The changing batch is another player's: one player's own batches are applied in turn, so a
    // writer of the same player could hold the reader back by design.
    Made w = makePlayer(s.client(), "device-par-write", "Writer");
    ASSERT_FALSE(w.uid.empty());

    std::atomic<bool> held{false}, readAnswered{false}, writeAnswered{false};
    bool readWhileHeld = false, writeWhileHeld = true;
    std::thread holder([&] {
        s.server().service().withDatabase([&](Database&) {
            held = true;
            // Only a bound for a failing run: the read is answered at once when it takes no write slot.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!readAnswered && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            readWhileHeld = readAnswered;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            writeWhileHeld = writeAnswered;
            return 0;
        });
    });
    while (!held) std::this_thread::yield();
    std::thread writer([&] {
        WireClient c(s.port());
        auto r = c.data({call("recoverStamina")}, w.head);
        writeAnswered = true;
        EXPECT_EQ(r.results.size(), 1u);
    });
    WireClient c(s.port());
    auto r = c.data({call("getFriendPoint")}, p.head);
    readAnswered = true;
    holder.join();
    writer.join();
    ASSERT_EQ(r.results.size(), 1u) << r.failure;
    EXPECT_FALSE(r.results[0].isError());
    EXPECT_TRUE(readWhileHeld) << "a reading batch waited for the write slot";
    EXPECT_FALSE(writeWhileHeld) << "a changing batch ran beside a held write slot";
}

// Batches of several players applied in one write group: a refused call that had already moved a
// pet is undone alone (its batch's next call and the other players' batches stay, each applied
// once), and every batch of the group is answered from its stored reply when it comes again.
TEST(ServerParallel, ARefusedCallThatChangedRowsIsUndoneAloneInItsGroup) {
    TempFolder dir("velmora_parallel_group_");
    ServerHarness s(onFile(dir));
    const std::vector<Made> players = makePlayers(s.client(), 3, "group", "Group");
    for (const Made& p : players) ASSERT_FALSE(p.uid.empty());
    Made opener = makePlayer(s.client(), "device-group-opener", "Opener");
    ASSERT_FALSE(opener.uid.empty());
    const std::string leader = s.server().service().withDatabase([&](Database& db) {
        SQLite::Statement st(db.raw(), "SELECT uid FROM pets WHERE owner = ? AND position = 0");
        st.bind(1, players[0].uid);
        return st.executeStep() ? st.getColumn(0).getString() : std::string();
    });
    ASSERT_FALSE(leader.empty());
    std::vector<int> gems, pets;
    for (const Made& p : players) {
        gems.push_back(stored(s, "SELECT diamond FROM players WHERE uid = ?", p.uid));
        pets.push_back(stored(s, "SELECT COUNT(*) FROM pets WHERE owner = ?", p.uid));
    }
    // The first player's batch: the leader moved to slot 1 and a pet it does not own put in slot 0
    // (refused after the leader's row was written), then an egg bought with gems.
    std::vector<std::vector<std::uint8_t>> bodies = {
        WireClient::body(players[0].head, {call("petBattlePostion", {WireValue::array({leader, 1, "0000001", 0})}),
                                           call("petEggDiamondDrop")}),
        WireClient::body(players[1].head, {call("petEggDiamondDrop")}),
        WireClient::body(players[2].head, {call("petEggDiamondDrop")}),
    };
    const std::string t = "1767225800000";

    // While the write slot is held the writer waits with the opener's batch, and the three others
    // queue up behind it: they are applied together once the slot is free.
    std::vector<RpcBatchCodec::Reply> replies(bodies.size());
    std::vector<std::thread> senders;
    s.server().service().withDatabase([&](Database&) {
        senders.emplace_back([&] { WireClient(s.port()).data({call("recoverStamina")}, opener.head); });
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        for (std::size_t i = 0; i < bodies.size(); ++i)
            senders.emplace_back([&, i] { replies[i] = WireClient(s.port()).postRaw("/vmr/gamedata.py", bodies[i], t); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 0;
    });
    for (auto& th : senders) th.join();

    const int cost = s.server().service().content().gemSummon.cost;
    ASSERT_EQ(replies[0].results.size(), 2u) << replies[0].failure;
    EXPECT_TRUE(replies[0].results[0].isError());
    EXPECT_FALSE(replies[0].results[1].isError());
    EXPECT_EQ(stored(s, "SELECT position FROM pets WHERE uid = ?", leader), 0) << "the refused move was kept";
    for (std::size_t p = 0; p < players.size(); ++p) {
        ASSERT_EQ(replies[p].results.size(), p == 0 ? 2u : 1u) << replies[p].failure;
        EXPECT_FALSE(replies[p].results[replies[p].results.size() - 1].isError());
        EXPECT_EQ(stored(s, "SELECT diamond FROM players WHERE uid = ?", players[p].uid), gems[p] - cost) << "player " << p;
        EXPECT_EQ(stored(s, "SELECT COUNT(*) FROM pets WHERE owner = ?", players[p].uid), pets[p] + 1) << "player " << p;
    }
    for (std::size_t p = 0; p < players.size(); ++p) {
        auto again = WireClient(s.port()).postRaw("/vmr/gamedata.py", bodies[p], t);
        EXPECT_EQ(again.results, replies[p].results) << "player " << p;
        EXPECT_EQ(stored(s, "SELECT diamond FROM players WHERE uid = ?", players[p].uid), gems[p] - cost) << "player " << p;
    }
}

// A login on another device that is committed before a batch of the old key is applied retires
// that key: here the batch arrives while the login waits for the held write slot, before the
// login's commit, and is applied after it.
TEST(ServerParallel, ALoginCommittedFirstRetiresTheKeyOfABatchThatArrivedBeforeIt) {
    TempFolder dir("velmora_parallel_session_");
    ServerHarness s(onFile(dir));
    Made p = makePlayer(s.client(), "device-par-session", "Session");
    ASSERT_FALSE(p.uid.empty());
    const int stamina = stored(s, "SELECT stamina FROM players WHERE uid = ?", p.uid);
    const int battles = stored(s, "SELECT COUNT(*) FROM battles WHERE owner = ?", p.uid);

    RpcBatchCodec::Reply relog, stale;
    std::vector<std::thread> senders;
    s.server().service().withDatabase([&](Database&) {
        senders.emplace_back([&] {
            relog = WireClient(s.port()).login({call("quickPlayerLogin", {p.uid, p.accountId, p.securityKey, "1"})});
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        senders.emplace_back([&] {
            stale = WireClient(s.port()).data({call("battleStart", {1, 1, 1, "-1", -1, "-1"})}, p.head);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 0;
    });
    for (auto& th : senders) th.join();

    ASSERT_EQ(relog.results.size(), 1u) << relog.failure;
    ASSERT_FALSE(relog.results[0].isError());
    EXPECT_EQ(stale.kind, RpcBatchCodec::Reply::Kind::BatchError);
    EXPECT_EQ(stale.error.id(), ZRPCError::FORCE_LogOut);
    EXPECT_EQ(stored(s, "SELECT stamina FROM players WHERE uid = ?", p.uid), stamina) << "the stale batch was applied";
    EXPECT_EQ(stored(s, "SELECT COUNT(*) FROM battles WHERE owner = ?", p.uid), battles);
    // The new key works.
    Head fresh{relog.results[0][0].text(), p.uid, relog.results[0][2].text()};
    auto now = s.data({call("battleStart", {1, 1, 1, "-1", -1, "-1"})}, fresh);
    ASSERT_EQ(now.results.size(), 1u) << now.failure;
    EXPECT_FALSE(now.results[0].isError());
}

// The writer keeps the session keys it checked: a session ended beside it (here through the test
// access to the database) refuses the next batch of its key.
TEST(ServerParallel, ASessionEndedBesideTheWriterRefusesItsNextBatch) {
    TempFolder dir("velmora_parallel_session_kept_");
    ServerHarness s(onFile(dir));
    Made p = makePlayer(s.client(), "device-par-session-kept", "Ended");
    ASSERT_FALSE(p.uid.empty());
    auto live = s.data({call("battleStart", {1, 1, 1, "-1", -1, "-1"})}, p.head);
    ASSERT_EQ(live.results.size(), 1u) << live.failure;
    s.server().service().withDatabase(
        [&](Database& db) { return db.exec("DELETE FROM sessions WHERE uid = ?", p.uid); });
    auto ended = s.data({call("battleStart", {1, 1, 1, "-1", -1, "-1"})}, p.head);
    EXPECT_EQ(ended.kind, RpcBatchCodec::Reply::Kind::BatchError);
    EXPECT_EQ(ended.error.id(), ZRPCError::FORCE_LogOut);
}

// The writer keeps the rows it read from batch to batch: a change made beside it (here through the
// test access to the database) is seen by the next batch.
TEST(ServerParallel, AChangeBesideTheWriterIsSeenByItsNextBatch) {
    TempFolder dir("velmora_parallel_kept_");
    ServerOptions o = onFile(dir);
    o.debugGrants = true;
    ServerHarness s(o);
    Made p = makePlayer(s.client(), "device-par-kept", "Kept");
    ASSERT_FALSE(p.uid.empty());
    auto first = s.login({call("addPlayerMoney", {p.uid, 5})}, p.head);
    ASSERT_EQ(first.results.size(), 1u) << first.failure;
    ASSERT_FALSE(first.results[0].isError());
    s.server().service().withDatabase(
        [&](Database& db) { return db.exec("UPDATE players SET gold = 12345 WHERE uid = ?", p.uid); });
    auto second = s.login({call("addPlayerMoney", {p.uid, 5})}, p.head);
    ASSERT_EQ(second.results.size(), 1u) << second.failure;
    EXPECT_EQ(second.results[0][0].asInt(), 12350);
    EXPECT_EQ(stored(s, "SELECT gold FROM players WHERE uid = ?", p.uid), 12350);
}
