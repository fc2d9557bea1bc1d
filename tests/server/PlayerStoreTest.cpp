// Player saves write only what differs from the row the database holds: the outcome is always the
// saved row as it stands, whatever copies were saved before it, and a rollback is never covered
// up by what was read before it. Display states only rise; pet uids are never reused.
#include "ContentReader.hpp"
#include "Database.hpp"
#include "PlayerStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velmora::server;

namespace {

struct ServerPlayerStore : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(db.migrate(VELMORA_SERVER_SQL).empty());
        ASSERT_TRUE(loaded.content);
        store.emplace(db, *loaded.content, key);
        uid = store->createPlayer(0, "Saver", 0, loaded.content->kinds.front().id, 1000).uid;
    }
    std::int64_t column(const char* name) {
        SQLite::Statement st(db.raw(), std::string("SELECT ") + name + " FROM players WHERE uid = ?");
        st.bind(1, uid);
        return st.executeStep() ? st.getColumn(0).getInt64() : -1;
    }
    Database db{":memory:"};
    ContentResult loaded = loadContent(VELMORA_SERVER_CONTENT);
    std::vector<std::uint8_t> key = std::vector<std::uint8_t>(32, 7);
    std::optional<PlayerStore> store;
    std::string uid;
};

}  // namespace

TEST_F(ServerPlayerStore, ASaveLeavesTheSavedRowWhateverWasSavedBefore) {
    store->forgetRows();
    PlayerRow a = *store->playerByUid(uid);
    PlayerRow b = a;
    b.gold = a.gold + 50;
    b.diamond = a.diamond + 3;
    store->savePlayer(b);
    EXPECT_EQ(column("gold"), a.gold + 50);
    // An older copy saved after it puts back its own values, as a whole-row save would.
    a.level += 1;
    store->savePlayer(a);
    EXPECT_EQ(column("gold"), a.gold);
    EXPECT_EQ(column("diamond"), a.diamond);
    EXPECT_EQ(column("level"), a.level);
    // A last-seen time written between a copy's reading and its save is overwritten by the save.
    store->touch(uid, 5000);
    PlayerRow c = *store->playerByUid(uid);
    c.gold += 1;
    store->touch(uid, 6000);
    store->savePlayer(c);
    EXPECT_EQ(column("exit_time"), 5000);
}

TEST_F(ServerPlayerStore, AfterARollbackTheNextSaveWritesEveryColumn) {
    store->forgetRows();
    PlayerRow p = *store->playerByUid(uid);
    db.exec("SAVEPOINT call");
    PlayerRow changed = p;
    changed.gold += 100;
    store->savePlayer(changed);
    db.exec("ROLLBACK TO call");
    db.exec("RELEASE call");
    store->forgetRows();
    // The rolled-back gold is not known any more: saving the same row again writes it.
    store->savePlayer(changed);
    EXPECT_EQ(column("gold"), p.gold + 100);
    // A row changed outside the store between batches is overwritten whole by the next save.
    db.exec("UPDATE players SET diamond = 999 WHERE uid = ?", uid);
    store->forgetRows();
    store->savePlayer(changed);
    EXPECT_EQ(column("diamond"), changed.diamond);
}

TEST_F(ServerPlayerStore, DisplayStatesOnlyRise) {
    const int kind = loaded.content->kinds.back().id;
    struct Step {
        int raiseTo, expected;
    };
    // A new row, a rise, a lower state that leaves it, and the same state again.
    const Step steps[] = {{1, 1}, {2, 2}, {1, 2}, {2, 2}};
    for (const Step& step : steps) {
        store->raiseSpecies(uid, kind, step.raiseTo);
        store->raiseMap(uid, 7, step.raiseTo);
        auto species = store->speciesStates(uid);
        auto it = std::find_if(species.begin(), species.end(), [&](const auto& s) { return s.first == kind; });
        ASSERT_NE(it, species.end());
        EXPECT_EQ(it->second, step.expected) << "species raised to " << step.raiseTo;
        auto maps = store->mapStates(uid);
        auto m = std::find_if(maps.begin(), maps.end(), [](const auto& s) { return s.first == 7; });
        ASSERT_NE(m, maps.end());
        EXPECT_EQ(m->second, step.expected) << "map raised to " << step.raiseTo;
    }
}

TEST_F(ServerPlayerStore, PetUidsFollowTheRowNumberAndAreNeverReused) {
    const int kind = loaded.content->kinds.front().id;
    PetRow first = store->addPet(uid, kind, 1, -1);
    EXPECT_EQ(first.uid.size(), 7u);
    EXPECT_EQ(store->pet(uid, first.uid)->kind, kind);
    // The newest pet goes (sold or merged): the next one still gets a new uid.
    db.exec("DELETE FROM pets WHERE uid = ?", first.uid);
    PetRow second = store->addPet(uid, kind, 1, -1);
    EXPECT_EQ(std::stoll(second.uid), std::stoll(first.uid) + 1);
    SQLite::Statement st(db.raw(), "SELECT id FROM pets WHERE uid = ?");
    st.bind(1, second.uid);
    ASSERT_TRUE(st.executeStep());
    EXPECT_EQ(st.getColumn(0).getInt64() + 1000000, std::stoll(second.uid));
}
