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

// The writer's store keeps rows from batch to batch: every read gives what the database holds,
// after its own saves, a change made beside it on the connection, a rolled-back savepoint and a
// rolled-back transaction alike; pet row numbers stay new after inserts beside it and rollbacks.
TEST_F(ServerPlayerStore, KeptRowsReadAsTheDatabaseHoldsThem) {
    store->keepRowsAcrossBatches();
    auto batch = [&] {
        store->startBatch();
        return *store->playerByUid(uid);
    };
    auto expectAsStored = [&](const char* what) {
        PlayerRow p = batch();
        EXPECT_EQ(p.gold, column("gold")) << what;
        EXPECT_EQ(p.diamond, column("diamond")) << what;
        EXPECT_EQ(p.exitTime, column("exit_time")) << what;
    };
    PlayerRow p = batch();
    p.gold += 11;
    store->savePlayer(p);
    store->touch(uid, 7000);
    expectAsStored("after its own save and touch");

    db.exec("UPDATE players SET diamond = 999, gold = gold + 1 WHERE uid = ?", uid);
    expectAsStored("after a change beside the store");

    db.exec("SAVEPOINT call");
    p = batch();
    p.gold += 100;
    store->savePlayer(p);
    db.exec("ROLLBACK TO call");
    db.exec("RELEASE call");
    store->forgetRows();
    expectAsStored("after a rolled-back savepoint");

    {
        SQLite::Transaction tx(db.raw());
        p = batch();
        p.diamond += 5;
        store->savePlayer(p);
        store->touch(uid, 9000);
    }
    expectAsStored("after a rolled-back transaction");

    const int kind = loaded.content->kinds.front().id;
    PetRow first = store->addPet(uid, kind, 1, -1);
    const std::int64_t besideRow = std::stoll(first.uid) - 1000000 + 5;
    db.exec("INSERT INTO pets (id, uid, owner, kind, level, exp_total, atk, hp, heal) VALUES (?, ?, ?, ?, 1, 0, 1, 1, 1)",
            besideRow, std::to_string(1000000 + besideRow), uid, kind);
    PetRow second = store->addPet(uid, kind, 1, -1);
    EXPECT_EQ(std::stoll(second.uid), std::stoll(first.uid) + 6) << "a row number inserted beside the store";
    {
        SQLite::Transaction tx(db.raw());
        store->addPet(uid, kind, 1, -1);
    }
    PetRow third = store->addPet(uid, kind, 1, -1);
    EXPECT_EQ(std::stoll(third.uid), std::stoll(second.uid) + 1) << "after a rolled-back insert";
}
