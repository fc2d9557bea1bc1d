// Crash consistency: scripted players battle, summon, sell and rearrange their team while the server
// program is killed (SIGKILL) and restarted again and again. Afterwards the database passes SQLite's
// integrity check, no currency is below zero, every pet has one existing owner and every player at
// most one leader.
#include "ServerChild.hpp"
#include "WireClient.hpp"

#include "Rows.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

// Binds with the port left at 0, so the kernel picks an unused one, and reads the choice back. The
// socket is closed again so that the server program can take the port. Returns 0 when a step
// fails, which the test catches with its assertion.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// True only for a batch of one call whose single result is not an error. After it holds,
// results[0] may be indexed; a call lost to a kill counts as not done.
bool ok(const RpcBatchCodec::Reply& r) {
    return r.kind == RpcBatchCodec::Reply::Kind::Results && r.results.size() == 1 && !r.results[0].isError();
}

// One scripted player: created (again, when a kill took the creation), then a loop of play.
void play(int port, int index, const std::atomic<bool>& stop, std::atomic<int>& applied) {
    WireClient c(port);
    // 300000 microseconds to connect and one second to read, so a thread waiting on a killed
    // server soon returns and sees the stop flag.
    c.http().set_connection_timeout(0, 300000);
    c.http().set_read_timeout(1, 0);
    // One fixed device name per player: after a lost reply the same account can be found again
    // through it.
    const std::string device = "device-crash-" + std::to_string(index);
    Head head;
    // An empty uid means "no player yet" for the loop below, and a default Head carries a
    // placeholder uid instead.
    head.uid.clear();
    std::string leader;
    // A kill may hit any step, so a failed round starts again from the registration, until a
    // creation or a login has filled the head.
    while (!stop && head.uid.empty()) {
        auto reg = c.login({call("quickRegist", {"ipad", "ios", device, "1.0.0", "", "", "", ""})});
        if (!ok(reg)) continue;
        auto made = c.login({call("quickPlay", {"Crash" + std::to_string(index), 0, 1, reg.results[0][0].text(),
                                                reg.results[0][1].text()})});
        if (ok(made)) {
            head = {made.results[0][0].text(), made.results[0][3][RecordField::uid].text(), made.results[0][2].text()};
        } else {
            // The creation may have been stored although its reply was lost. The device login then
            // names the player, while "-1" means there is none and the round repeats.
            auto again = c.login({call("quickNewLogin", {"ipad", "ios", device, "velmora::1.0.0", "", "", "", ""})});
            if (ok(again) && again.results[0][1].text() != "-1") {
                auto in = c.login({call("playerLogin", {again.results[0][1].text(), again.results[0][0].text(),
                                                        again.results[0][2].text(), "1"})});
                if (ok(in)) head = {in.results[0][0].text(), again.results[0][1].text(), in.results[0][2].text()};
            }
        }
    }
    // Summoned pets not yet sold. A uid leaves the list after a sale that was answered without
    // error.
    std::vector<std::string> spare;
    while (!stop) {
        auto start = c.data({call("battleStart", {1, 1, 1, "-1", -1, "-1"})}, head);
        if (ok(start)) {
            // The reply starts with the bout count and the value battleEnd needs lies behind two
            // values per bout: with 3 bouts it is index 7.
            const std::size_t bouts = static_cast<std::size_t>(start.results[0][0].asInt());
            if (ok(c.data({call("battleEnd", {start.results[0][2 * bouts + 1].text()})}, head))) ++applied;
        }
        c.data({call("recoverStamina")}, head);
        auto summon = c.data({call("petEggDiamondDrop")}, head);
        if (ok(summon)) spare.push_back(summon.results[0][0][PetField::uid].text());
        auto info = c.data({call("tutorialPetBattlePostion")}, head);
        if (ok(info))
            for (std::size_t i = 1; i < info.results[0].size(); ++i)
                if (info.results[0][i][PetField::position].asInt() == 0) leader = info.results[0][i][PetField::uid].text();
        // The spare joins the team in slot 1, is taken out again by a team of the leader alone,
        // and is then sold. A kill can fall between these steps, which the closing queries on
        // owners and leaders cover.
        if (!leader.empty() && !spare.empty()) {
            c.data({call("petBattlePostion", {WireValue::array({leader, "0", spare.back(), "1"})})}, head);
            c.data({call("petBattlePostion", {WireValue::array({leader, "0"})})}, head);
            if (ok(c.data({call("petSell", {WireValue::array({spare.back()})})}, head))) spare.pop_back();
        }
        // Answered with a grant because the child runs with --debug-grants.
        c.login({call("addPlayerDiamond", {head.uid, 5})}, head);
    }
}

}  // namespace

TEST(ServerCrashLoop, StateStaysSoundThroughRepeatedKills) {
    TempFolder dir("velmora_crash_");
    const std::string db = dir.path() + "/game.db";
    // The port is chosen once and kept, as each player's client holds it through all restarts.
    const int port = freePort();
    ASSERT_GT(port, 0);
    ServerChild child({"--port", std::to_string(port), "--db", db, "--debug-grants"});
    ASSERT_EQ(child.port(), port);

    std::atomic<bool> stop{false};
    std::atomic<int> applied{0};
    std::vector<std::thread> players;
    for (int i = 0; i < 6; ++i) players.emplace_back([&, i] { play(port, i, stop, applied); });
    int kills = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until) {
        // The pause runs through 250, 290, 330, 370 and 410 ms, so kills meet the play at shifting
        // moments. At most ten fit into the three seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(250 + 40 * (kills % 5)));
        child.killHard();
        ++kills;
        child.start();
        ASSERT_EQ(child.port(), port) << "restart " << kills;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The flag is read at the loop heads, so players finish their round first. They are joined
    // before the last kill and before the database is opened here.
    stop = true;
    for (auto& t : players) t.join();
    child.killHard();
    EXPECT_GT(applied.load(), 10) << "the players got some play between the kills";

    // Opened for writing because SQLite may have to recover what the kill left behind before it
    // can read.
    SQLite::Database d(db, SQLite::OPEN_READWRITE);
    EXPECT_EQ(d.execAndGet("PRAGMA integrity_check").getString(), "ok");
    auto count = [&d](const char* sql) { return d.execAndGet(sql).getInt(); };
    // Guards the counts below: with an empty players table they would be zero without proving
    // anything.
    EXPECT_GE(count("SELECT COUNT(*) FROM players WHERE is_npc = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM players WHERE gold < 0 OR diamond < 0 OR friend_point < 0 OR stamina < 0 "
                    "OR pvp_stamina < 0 OR bag_size_max < 1"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pets WHERE owner NOT IN (SELECT uid FROM players)"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT uid FROM pets GROUP BY uid HAVING COUNT(*) > 1)"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT owner FROM pets WHERE position = 0 GROUP BY owner HAVING COUNT(*) > 1)"),
              0);
    // Together with the query above this means exactly one leader per real player. A player stored
    // without the first pet would show up here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM players p WHERE is_npc = 0 AND NOT EXISTS "
                    "(SELECT 1 FROM pets WHERE owner = p.uid AND position = 0)"),
              0)
        << "a player without a leader";
    std::printf("crash loop: %d kills, %d battles ended\n", kills, applied.load());
}
