/*
 * Checks how quests react to triggers, by comparing the exact sequence of events that QuestManager
 * sends out. A test builds conditions, groups them into quests, adds these to the manager and
 * fires a trigger, which is offered to the conditions registered for its type. A condition that
 * matches announces itself, and its quest then checks its other conditions against current values
 * before it completes. Completion is itself a trigger, so one quest can set off another. The
 * fixture turns events into short text lines, which makes their order easy to compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lib/data/ZMemberTable.hpp"
#include "lib/quest/QuestEvent.hpp"
#include "lib/quest/QuestManager.hpp"
#include "lib/quest/QuestObject.hpp"
#include "lib/quest/conditions/FuzeFireCondition.hpp"
#include "lib/quest/conditions/ItemChangeCondition.hpp"
#include "lib/quest/conditions/PropChangeCondition.hpp"
#include "lib/quest/conditions/QuestCompleteCondition.hpp"
#include "lib/quest/triggers/ItemChangeTrigger.hpp"
#include "lib/quest/triggers/PropChangeTrigger.hpp"
#include "rt/base/WorldRegistry.hpp"

using namespace velmora;

namespace {

// An application object with a readable "level" and "gold".
class Player : public ZObject {
public:
    DataValue level = 1;
    DataValue gold = 0;
    const ZMemberTable& memberTable() const override {
        // Built on the first call and shared by the Player objects. It has to be static because a
        // reference to it is returned.
        static const ZMemberTable table(
            "tests.Player",
            {ZMember::variable<Player>("level", [](const Player& p) { return p.level; }, nullptr),
             ZMember::variable<Player>("gold", [](const Player& p) { return p.gold; }, nullptr)});
        return table;
    }
};

// Records every manager event as "<name> <quest id>[ <condition tag>]".
class QuestEngineTest : public ::testing::Test {
protected:
    // The reset runs before the listeners are added, so that they sit on the manager the test is
    // going to use.
    void SetUp() override {
        rt::WorldRegistry::resetAll();
        for (const char* name : {QuestEvent::QUEST_CONDTION, QuestEvent::QUEST_COMPLETE, QuestEvent::QUEST_UPDATE})
            QuestManager::instance().addEventListener(name, [this](rt::Event& e) {
                auto& q = static_cast<QuestEvent&>(e);
                // Tags are found by comparing addresses. A condition that was not tagged, or an
                // event without one, leaves just the name and the quest id.
                std::string line = e.type() + " " + (q.quest() ? std::to_string(q.quest()->id()) : "-");
                for (const auto& [c, tag] : tags)
                    if (c == q.condtion().get()) line += " " + tag;
                log.push_back(line);
            });
    }
    void TearDown() override { rt::WorldRegistry::resetAll(); }

    // Makes a condition on a member of target and remembers its tag, so that its events can be
    // recognised in log. It reacts to a trigger with the same target, name and operator text.
    std::shared_ptr<PropChangeCondition> prop(const std::shared_ptr<Player>& target, const char* name, DataValue v,
                                              const char* op, std::string tag) {
        auto c = std::make_shared<PropChangeCondition>(std::make_shared<PropertyData>(target, name, v, op));
        tags.emplace_back(c.get(), std::move(tag));
        return c;
    }
    std::shared_ptr<QuestObject> quest(int id, IQuestFuze::Conditions conditions) {
        auto q = std::make_shared<QuestObject>(id, "quest " + std::to_string(id));
        q->setConditions(std::move(conditions));
        return q;
    }
    // Constructing the trigger with data fires it at once, so the events are in log when this
    // returns. The value passed is what the trigger claims, and the player itself is not changed.
    static void propTrigger(const std::shared_ptr<Player>& target, const char* name, DataValue v, const char* op) {
        PropChangeTrigger t(std::make_shared<PropertyData>(target, name, v, op));
    }

    QuestManager& mgr() { return QuestManager::instance(); }
    std::vector<std::string> log;
    // Holds plain pointers that are compared and not followed, so a tag does not keep its
    // condition alive.
    std::vector<std::pair<const IQuestCondition*, std::string>> tags;
    std::shared_ptr<Player> player = std::make_shared<Player>();
};

using Log = std::vector<std::string>;

TEST_F(QuestEngineTest, PropertyConditionCompletesOnAMatchingTrigger) {
    auto level = prop(player, "level", 10, ">=", "level");
    auto q = quest(1, {level});
    mgr().addQuest(q);

    propTrigger(player, "level", 12, ">");  // another operator text: not this condition's trigger
    EXPECT_TRUE(log.empty());
    // Progress that was not written yet is NaN, which differs from a real value of 0.
    EXPECT_TRUE(std::isnan(level->progresses()->at(0)->done)) << "nothing written";

    propTrigger(player, "level", 12, ">=");
    EXPECT_EQ(log, (Log{"questCondtion 1 level", "questComplete 1"}));
    EXPECT_TRUE(q->isFinish());
    const auto progress = q->progresses();
    ASSERT_EQ(progress.size(), 1u);
    // Comes from the trigger, as the player's own level is still 1. The total of 10 is the target
    // of the condition.
    EXPECT_EQ(progress[0]->done, 12);
    EXPECT_EQ(progress[0]->total, 10);

    // Done: the condition still announces itself, the quest does not complete again.
    log.clear();
    propTrigger(player, "level", 15, ">=");
    EXPECT_EQ(log, (Log{"questCondtion 1 level"}));
}

// The condition that was triggered is judged by the trigger's value, the others by what the player
// holds now. That is why the player is updated before each trigger here.
TEST_F(QuestEngineTest, TwoConditionsRecheckFromCurrentValues) {
    auto a = prop(player, "level", 5, ">=", "A");
    auto b = prop(player, "gold", 100, ">=", "B");
    auto q = quest(1, {a, b});
    mgr().addQuest(q);

    player->level = 6;
    propTrigger(player, "level", 6, ">=");
    // A passes with 6 >= 5. B is then read from the player, where gold is 0 and below 100, and a
    // condition that fails the re-check does not announce itself.
    EXPECT_EQ(log, (Log{"questCondtion 1 A"})) << "B's target does not hold: nothing completes";
    EXPECT_FALSE(q->isFinish());
    EXPECT_EQ(b->progresses()->at(0)->done, 0) << "the re-check wrote B's current value";

    log.clear();
    player->gold = 150;
    propTrigger(player, "gold", 150, ">=");
    // The triggered condition comes first, then the re-checked one, then the completion.
    EXPECT_EQ(log, (Log{"questCondtion 1 B", "questCondtion 1 A", "questComplete 1"}));

    // A condition whose target lost its hold stops the next quest.
    auto c = prop(player, "level", 50, ">=", "C");
    auto d = prop(player, "gold", 100, ">=", "D");
    mgr().addQuest(quest(2, {c, d}));
    log.clear();
    propTrigger(player, "gold", 150, ">=");
    // Quest 1 is finished, so B announces itself and A is not checked again. In quest 2, D passes
    // with 150 >= 100, but C fails since the level is 6 and not 50, so there is no completion.
    EXPECT_EQ(log, (Log{"questCondtion 1 B", "questCondtion 2 D"}));
}

// The completion of quest 1 is announced before quest 2 hears of it, so listeners see the quests
// finish in the order in which they depend on each other.
TEST_F(QuestEngineTest, CompletionCascadesInOrder) {
    auto first = quest(1, {prop(player, "level", 3, ">=", "L")});
    auto wait = std::make_shared<QuestCompleteCondition>(first);
    tags.emplace_back(wait.get(), "waits-on-1");
    auto second = quest(2, {wait});
    mgr().addQuest(first);
    mgr().addQuest(second);
    propTrigger(player, "level", 3, ">=");
    EXPECT_EQ(log, (Log{"questCondtion 1 L", "questComplete 1", "questCondtion 2 waits-on-1", "questComplete 2"}));
    EXPECT_TRUE(second->isFinish());
}

TEST_F(QuestEngineTest, ItemTriggersAndWaitingTriggers) {
    auto q = quest(7, {std::make_shared<ItemChangeCondition>(std::make_shared<ItemData>(3, 1))});
    mgr().addQuest(q);
    ItemChangeTrigger waiting;  // without data: nothing until trigger()
    EXPECT_TRUE(log.empty());
    // Both numbers differ from those of the condition, 99 and 5 against 3 and 1, and the quest
    // still completes. No questCondtion line appears, unlike with a property condition.
    waiting.trigger(std::make_shared<ItemData>(99, 5, "potion"));
    EXPECT_EQ(log, (Log{"questComplete 7"}));
    EXPECT_EQ(std::static_pointer_cast<ItemData>(waiting.triggerData())->name, "potion");
}

TEST_F(QuestEngineTest, RemovedQuestsNoLongerReact) {
    auto q = quest(4, {prop(player, "level", 1, ">=", "L")});
    mgr().addQuest(q);
    EXPECT_EQ(mgr().getQuest(4), q);
    mgr().removeQuest(q);
    EXPECT_EQ(mgr().getQuest(4), nullptr);
    EXPECT_TRUE(mgr().getAllQuests().empty());
    // The value 5 would satisfy the condition, so silence shows that removal also took it away
    // from the triggers.
    propTrigger(player, "level", 5, ">=");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(q->isFinish());
}

// A group wrapped in a FuzeFireCondition acts as one condition of the quest. Its own conditions
// report under the id of that quest, as the sub-gold line with id 5 shows.
TEST_F(QuestEngineTest, SubFuzeMustHoldAndFiresIntoItsHolder) {
    auto sub = std::make_shared<QuestFuze>();
    sub->setConditions({prop(player, "gold", 10, ">=", "sub-gold")});
    auto own = prop(player, "level", 2, ">=", "own-level");
    auto q = quest(5, {own, std::make_shared<FuzeFireCondition>(sub)});
    mgr().addQuest(q);
    EXPECT_EQ(sub->fireQuest(), q);
    EXPECT_EQ(sub->fireTarget(), q) << "a sub-group fires into the group that holds it";

    player->level = 2;
    propTrigger(player, "level", 2, ">=");
    // The level passes with 2 >= 2, but gold is still 0 and the group needs 10.
    EXPECT_EQ(log, (Log{"questCondtion 5 own-level"})) << "the sub-group's check fails";
    EXPECT_FALSE(q->isFinish());

    // The sub-group's own trigger passes it, and the quest re-checks its other conditions.
    log.clear();
    player->gold = 10;
    propTrigger(player, "gold", 10, ">=");
    EXPECT_EQ(log, (Log{"questCondtion 5 sub-gold", "questCondtion 5 own-level", "questComplete 5"}));
    EXPECT_TRUE(q->isFinish());

    // A nested group passing while the quest's own condition fails completes nothing.
    auto sub2 = std::make_shared<QuestFuze>();
    sub2->setConditions({prop(player, "gold", 20, ">=", "sub2-gold")});
    auto q2 = quest(6, {prop(player, "level", 99, ">=", "q6-level"), std::make_shared<FuzeFireCondition>(sub2)});
    mgr().addQuest(q2);
    log.clear();
    player->gold = 20;
    propTrigger(player, "gold", 20, ">=");
    EXPECT_FALSE(q2->isFinish());
    // Gold of 20 matches the conditions of both groups. Quest 5 is already finished and just
    // announces, while quest 6 stops because the level is 2 and 99 is needed.
    EXPECT_EQ(log, (Log{"questCondtion 5 sub-gold", "questCondtion 6 sub2-gold"}));

    EXPECT_EQ(q2->progresses().size(), 2u) << "one entry per property condition, an empty one for the group";
    // The entries line up with the conditions by index, so code that walks them has to expect a
    // null for a nested group.
    EXPECT_EQ(q2->progresses()[1], nullptr);
}

TEST_F(QuestEngineTest, ListenerRemovingAQuestMidTriggerIsSkipped) {
    auto q1 = quest(1, {prop(player, "level", 1, ">=", "one")});
    auto q2 = quest(2, {prop(player, "level", 1, ">=", "two")});
    auto q3 = quest(3, {prop(player, "level", 1, ">=", "three")});
    mgr().addQuest(q1);
    mgr().addQuest(q2);
    mgr().addQuest(q3);
    // Completing quest 1 removes quest 2 and adds a fourth: the walk goes on without quest 2
    // and does not visit the newcomer.
    auto q4 = quest(4, {prop(player, "level", 1, ">=", "four")});
    // Runs after the fixture's listener, which was added earlier, so the completion is logged
    // before the list of quests changes. Quest 4 would match the trigger too, which makes its
    // absence from log meaningful.
    mgr().addEventListener(QuestEvent::QUEST_COMPLETE, [&](rt::Event& e) {
        if (static_cast<QuestEvent&>(e).quest() == q1) {
            mgr().removeQuest(q2);
            mgr().addQuest(q4);
        }
    });
    propTrigger(player, "level", 1, ">=");
    EXPECT_EQ(log, (Log{"questCondtion 1 one", "questComplete 1", "questCondtion 3 three", "questComplete 3"}));
    EXPECT_FALSE(q2->isFinish());
    EXPECT_FALSE(q4->isFinish());
}

// Each quest needs the other to finish first, so neither can. That the trigger returns at all is
// part of the check, as following the waits without a stop would recurse forever.
TEST_F(QuestEngineTest, CircleOfWaitsEnds) {
    auto a = std::make_shared<QuestObject>(1);
    auto b = std::make_shared<QuestObject>(2);
    auto own = prop(player, "level", 1, ">=", "a-level");
    a->setConditions({own, std::make_shared<QuestCompleteCondition>(b)});
    b->setConditions({std::make_shared<QuestCompleteCondition>(a)});
    mgr().addQuest(a);
    mgr().addQuest(b);
    propTrigger(player, "level", 1, ">=");  // a waits on b, which waits on a: the check ends
    EXPECT_FALSE(a->isFinish());
    EXPECT_FALSE(b->isFinish());
    EXPECT_EQ(log, (Log{"questCondtion 1 a-level"}));
}

// The manager and its box may refer to a quest while it is added, but must let go on removal. The
// weak pointer expires once the local q is gone, which proves that no owner is left.
TEST_F(QuestEngineTest, BoxKeepsNoQuestAlive) {
    std::weak_ptr<QuestObject> gone;
    {
        auto q = quest(9, {prop(player, "level", 1, ">=", "x")});
        gone = q;
        QuestManager::instance().addQuest(q);
        EXPECT_EQ(mgr().box().count(QuestTrigger::TYPE_PROP_CHANGE), 1u);
        mgr().removeQuest(q);
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(mgr().box().count(QuestTrigger::TYPE_PROP_CHANGE), 0u);
    propTrigger(player, "level", 1, ">=");
    EXPECT_TRUE(log.empty());

    // This quest was not added to the manager, and the update is announced all the same.
    mgr().questUpdate(quest(3, {}));
    EXPECT_EQ(log, (Log{"questUpdate 3"}));
}

TEST_F(QuestEngineTest, PropertyDataReadsThroughTheMemberTable) {
    player->level = 8;
    PropertyData d(player, "level", 1);
    EXPECT_EQ(d.propRealValue(), DataValue(8));
    PropertyData missing(player, "mana", 1);
    EXPECT_EQ(missing.propRealValue(), DataValue(0)) << "none reads as 0";
    // The values 1 and 99 differ, yet the two match: compare looks at target, name and operator
    // and leaves the value out. The next two lines change the operator and the target in turn, and
    // another Player with the same member does not match.
    EXPECT_TRUE(d.compare(PropertyData(player, "level", 99)));
    EXPECT_FALSE(d.compare(PropertyData(player, "level", 1, ">")));
    EXPECT_FALSE(d.compare(PropertyData(std::make_shared<Player>(), "level", 1)));
}

}  // namespace
