/*
 * Routes a trigger to the conditions registered under its type and lets the group of each met
 * condition check the rest. addFuze() fills the tables and links sub-groups to their holder, which
 * later carries a passing sub-group's fire upwards; removeFuze() walks the same tree to clear the
 * entries.
 */
#include "lib/quest/QuestFuzeBox.hpp"

#include <algorithm>

#include "lib/quest/QuestObject.hpp"
#include "lib/quest/conditions/FuzeFireCondition.hpp"

namespace velmora {

void QuestFuzeBox::trigger(const QuestTrigger& t) {
    if (t.type() < 0 || t.type() >= QuestTrigger::TYPE_COUNT) return;
    Table& table = m_tables[static_cast<std::size_t>(t.type())];
    // A snapshot in registration order: listeners may add or remove quests during the walk.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<IQuestCondition>>> snapshot;
    // The snapshot holds strong references, so a condition stays alive during the walk even if its
    // quest is removed.
    snapshot.reserve(table.size());
    for (const auto& [key, e] : table)
        if (auto c = e.condition.lock()) snapshot.emplace_back(e.order, std::move(c));
    std::sort(snapshot.begin(), snapshot.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, c] : snapshot) {
        auto it = table.find(c.get());
        // The order is compared too: a condition removed and added again during the walk, say from
        // 4 to 9, waits for the next trigger.
        if (it == table.end() || it->second.order != order) continue;  // unregistered meanwhile
        if (!c->checkCondition(t.triggerData().get())) continue;
        // The condition is excepted because the trigger's data has just met it; checked again
        // without data, it might fail.
        if (auto owner = c->ownerFuze()) owner->checkFire(c.get(), true);
    }
}

void QuestFuzeBox::addFuze(const std::shared_ptr<IQuestFuze>& fuze) {
    if (!fuze) return;
    // Must come before the loop, which hands this quest down to the sub-groups.
    if (!fuze->fireQuest()) {
        if (auto quest = std::dynamic_pointer_cast<QuestObject>(fuze)) fuze->setFireQuest(quest);
    }
    for (const auto& c : fuze->conditions()) {
        if (!c || c->triggerType() < 0 || c->triggerType() >= QuestTrigger::TYPE_COUNT) continue;
        m_tables[static_cast<std::size_t>(c->triggerType())][c.get()] = Entry{c, m_next++};
        c->setOwnerFuze(fuze);
        if (auto* f = dynamic_cast<FuzeFireCondition*>(c.get()); f && f->targetFuze()) {
            const auto& sub = f->targetFuze();
            // Set before the recursion, so the sub-group already has its quest when its own
            // conditions are registered.
            sub->setFireQuest(fuze->fireQuest());
            sub->setFireTarget(fuze);
            addFuze(sub);
        }
    }
}

void QuestFuzeBox::removeFuze(const std::shared_ptr<IQuestFuze>& fuze) {
    if (!fuze) return;
    for (const auto& c : fuze->conditions()) {
        if (!c || c->triggerType() < 0 || c->triggerType() >= QuestTrigger::TYPE_COUNT) continue;
        m_tables[static_cast<std::size_t>(c->triggerType())].erase(c.get());
        if (auto* f = dynamic_cast<FuzeFireCondition*>(c.get()); f && f->targetFuze()) removeFuze(f->targetFuze());
    }
}

std::size_t QuestFuzeBox::count(int triggerType) const {
    if (triggerType < 0 || triggerType >= QuestTrigger::TYPE_COUNT) return 0;
    std::size_t n = 0;
    // Entries of destroyed conditions stay in the table until erased, so they are left out of the
    // count.
    for (const auto& [key, e] : m_tables[static_cast<std::size_t>(triggerType)])
        if (!e.condition.expired()) ++n;
    return n;
}

}  // namespace velmora
