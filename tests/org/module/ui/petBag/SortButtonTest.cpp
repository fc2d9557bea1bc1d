// The sort button: the five orders with their ties, the groups and their order in the handed
// list, taps cycling the order across screens, and the button itself on the shipped layout.
#include <gtest/gtest.h>

#include "../common/HubTestStage.hpp"
#include "game/bag/BagCell.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"

namespace velmora {
namespace {

// Builds owned pets, wraps each in a bag tile and hands the tiles to the one shared sort button,
// then reads the list that comes back through a callback. initial sorts and calls back at once,
// and nextOrder or a tap on the button calls back again with the list in the next order. The
// fixture keeps the latest list in last and counts the calls. The chosen order lives in the
// singleton rather than in a screen, so it outlives a call to initial and has to be dropped
// between tests.
struct OwnedPet {
    const char* uid;
    int kind, level, element, atk, hp, heal;
};

class SortButton : public ::testing::Test {
protected:
    testing::HubStage hub;
    std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
    Sort_CP::Cells last;
    int calls = 0;

    void SetUp() override { hub.stage->addChild(screen); }
    // Without this the next test would start in the order this one ended with, and the button
    // would keep a callback that points into a fixture already gone.
    void TearDown() override { Sort_CP::destroy(); }

    // The tile gets only the uid, the kind and the team mark. The level, attack and other ranked
    // values stay in the PetVO, so the pet must also be put in PlayerData under the same uid.
    std::shared_ptr<BagCell> pet(const OwnedPet& s, bool team = false) {
        auto vo = std::make_shared<PetVO>();
        vo->setID_prefix(s.kind);
        vo->setUID(s.uid);
        vo->lvCurrent = s.level;
        vo->element = s.element;
        vo->atkCurrent = s.atk;
        vo->hpCurrent = s.hp;
        vo->healCurrent = s.heal;
        PlayerData::instance().addPetOwn(vo);
        auto cell = std::make_shared<BagCell>(vo->UID());
        cell->setPetID(s.kind);
        cell->inTeam = team;
        return cell;
    }
    Sort_CP::Callback keep() {
        return [this](const Sort_CP::Cells& list) {
            last = list;
            ++calls;
        };
    }
    // Tiles without a pet have no uid and appear under their type, so one expected list can name
    // both "204" and "lock".
    std::vector<std::string> uids() const {
        std::vector<std::string> out;
        for (const auto& c : last) out.push_back(c->petUID.empty() ? c->type : c->petUID);
        return out;
    }
};

TEST_F(SortButton, EachOrderRanksByItsValueAndTiesByKind) {
    // uid, kind, level, element, atk, hp, heal
    Sort_CP::Cells cells{pet({"101", 9, 10, 3, 500, 900, 40}), pet({"102", 2, 25, 1, 300, 900, 90}),
                         pet({"103", 5, 10, 0, 700, 400, 90}), pet({"104", 1, 3, 4, 300, 1200, 10})};
    auto& sort = Sort_CP::instance();
    sort.initial(screen, cells, keep());
    const std::vector<std::vector<std::string>> expected{
        {"102", "103", "101", "104"},  // level, highest first; 103 (kind 5) before 101 (kind 9)
        {"103", "102", "101", "104"},  // element, fire first
        {"103", "101", "104", "102"},  // attack; 104 (kind 1) before 102 (kind 2)
        {"104", "102", "101", "103"},  // HP; 102 (kind 2) before 101 (kind 9)
        {"102", "103", "101", "104"},  // heal; 102 (kind 2) before 103 (kind 5)
    };
    for (int order = 0; order < Sort_CP::ORDER_COUNT; ++order) {
        // initial has already delivered order 0, so the step is taken only from order 1 on.
        if (order > 0) sort.nextOrder();
        ASSERT_EQ(sort.orderIndex(), order);
        EXPECT_EQ(uids(), expected[static_cast<std::size_t>(order)]) << "order " << order;
        EXPECT_EQ(sort.Txt_sort_EB->text(), sort.orderName(order));
    }
}

TEST_F(SortButton, GroupsComeDeleteCoveredTeamReservesRest) {
    auto del = std::make_shared<BagCell>();
    del->setIsDel(true);
    del->type = "del";
    auto coveredLow = pet({"201", 3, 1, 0, 0, 0, 0}, true);
    auto coveredHigh = pet({"202", 4, 50, 0, 0, 0, 0}, true);
    coveredLow->setIsCovered(true);
    coveredHigh->setIsCovered(true);
    auto teamLow = pet({"203", 3, 2, 0, 0, 0, 0}, true), teamHigh = pet({"204", 3, 9, 0, 0, 0, 0}, true);
    auto reserveLow = pet({"205", 3, 4, 0, 0, 0, 0}), reserveHigh = pet({"206", 3, 8, 0, 0, 0, 0});
    auto empty = std::make_shared<BagCell>(), lock = std::make_shared<BagCell>();
    empty->type = "empty";
    lock->type = "lock";
    // The covered tiles are also marked as team, and covered wins. 201 at level 1 stays ahead of
    // 202 at level 50, so the level order does not reach that group, while team and reserves are
    // ranked: 204 (9) before 203 (2), 206 (8) before 205 (4).
    Sort_CP::instance().initial(screen,
                                {lock, reserveLow, coveredLow, teamLow, empty, del, reserveHigh, coveredHigh, teamHigh},
                                keep());
    EXPECT_EQ(calls, 1) << "initial hands the sorted list at once";
    EXPECT_EQ(uids(), (std::vector<std::string>{"del", "201", "202", "204", "203", "206", "205", "lock", "empty"}));

    // Marks set after initial do not move a tile to another group.
    reserveLow->setIsCovered(true);
    Sort_CP::instance().nextOrder();
    EXPECT_EQ(last.size(), 9u);
    // Had the new mark on 205 been read, three covered tiles would fill indexes 1 to 3 and index 5
    // would hold a team pet.
    EXPECT_EQ(last[5]->petUID, "206");
}

TEST_F(SortButton, AListWithoutPetsComesBackAsGiven) {
    Sort_CP::Cells cells;
    for (const char* t : {"empty", "lock", "sale", "sale"}) {
        cells.push_back(std::make_shared<BagCell>());
        cells.back()->type = t;
    }
    Sort_CP::instance().initial(screen, cells, keep());
    // Compares pointers, so even the two "sale" tiles changing places would fail.
    EXPECT_EQ(last, cells);
}

TEST_F(SortButton, TheOrderLastChosenCarriesToTheNextScreenUntilDropped) {
    auto other = std::make_shared<rt::Sprite>();
    hub.stage->addChild(other);
    auto& sort = Sort_CP::instance();
    EXPECT_EQ(sort.orderIndex(), 0);
    EXPECT_EQ(sort.orderName(0), LanguageManager::instance().getValueById("UI_PET_SORT_01"));
    sort.initial(screen, {pet({"301", 1, 5, 2, 1, 1, 1})}, keep());
    // Taps on the button itself, through the stage.
    for (int i = 0; i < 3; ++i) hub.tap(*sort.Sort_DB);
    EXPECT_EQ(sort.orderIndex(), 3);
    // One call from initial and one for each of the three taps.
    EXPECT_EQ(calls, 4);
    sort.initial(other, {pet({"302", 1, 5, 2, 1, 1, 1})}, keep(), 440, 180);
    EXPECT_EQ(sort.parent(), other.get()) << "the one button moves to the new screen";
    EXPECT_DOUBLE_EQ(sort.y(), 180);
    EXPECT_EQ(sort.orderIndex(), 3) << "the next list starts in HP order";
    EXPECT_EQ(sort.Txt_sort_EB->text(), LanguageManager::instance().getValueById("UI_PET_SORT_04"));
    for (int i = 0; i < 5; ++i) sort.nextOrder();
    EXPECT_EQ(sort.orderIndex(), 3) << "five taps bring the order back";

    // Taken off its screen, a tap puts it back first.
    other->removeChild(&sort);
    // Called directly, because a button that is off the stage cannot be reached by a tap.
    sort.nextOrder();
    EXPECT_EQ(sort.parent(), other.get());

    Sort_CP::destroy();
    EXPECT_EQ(other->numChildren(), 0) << "dropping the button takes it off its screen";
    EXPECT_EQ(Sort_CP::instance().orderIndex(), 0);
}

}  // namespace
}  // namespace velmora
