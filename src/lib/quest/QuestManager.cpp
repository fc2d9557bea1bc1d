/*
 * Owns the quests, passes their conditions to the box and reports quest changes as events. The
 * single instance lives in a static slot, created on first use and emptied by destroy() or a world
 * reset. Quests are held strongly here and conditions only weakly in the box, so adding and
 * removing must update both.
 */
#include "lib/quest/QuestManager.hpp"

#include <algorithm>

#include "lib/quest/QuestEvent.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora {

namespace {
std::unique_ptr<QuestManager>& slot() {
    static std::unique_ptr<QuestManager> s;
    return s;
}
}  // namespace

QuestManager::QuestManager(Token) : m_box(std::make_unique<QuestFuzeBox>(QuestFuzeBox::Token{})) {}

// Takes the entry out of the registry, so no later reset calls back for a manager that is gone.
QuestManager::~QuestManager() { rt::WorldRegistry::remove(this); }

QuestManager& QuestManager::instance() {
    auto& s = slot();
    if (!s) {
        s = std::make_unique<QuestManager>(Token{});
        rt::WorldRegistry::add(s.get(), "QuestManager", rt::WorldRegistry::Kind::Drop, [] { destroy(); });
    }
    return *s;
}

bool QuestManager::exists() { return slot() != nullptr; }

void QuestManager::destroy() {
    // The slot is emptied before the manager is destroyed, so exists() already answers false while
    // its destructor runs.
    auto dead = std::move(slot());
    dead.reset();
}

void QuestManager::addQuest(const std::shared_ptr<QuestObject>& quest) {
    if (!quest) return;
    m_quests.push_back(quest);
    m_box->addFuze(quest);
}

void QuestManager::removeQuest(const std::shared_ptr<QuestObject>& quest) {
    if (!quest) return;
    // Unregistering comes first, so the quest's conditions stop receiving triggers even if it
    // isn't in the list.
    m_box->removeFuze(quest);
    auto it = std::find(m_quests.begin(), m_quests.end(), quest);
    if (it != m_quests.end()) m_quests.erase(it);
}

std::shared_ptr<QuestObject> QuestManager::getQuest(int id) const {
    for (const auto& q : m_quests)
        if (q->id() == id) return q;
    return nullptr;
}

void QuestManager::questComplete(const std::shared_ptr<QuestObject>& quest) {
    // The event lives on the stack, which suffices because listeners run inside dispatchEvent().
    QuestEvent e(QuestEvent::QUEST_COMPLETE, quest);
    dispatchEvent(e);
}

void QuestManager::questUpdate(const std::shared_ptr<QuestObject>& quest) {
    QuestEvent e(QuestEvent::QUEST_UPDATE, quest);
    dispatchEvent(e);
}

void QuestManager::questCondtion(const std::shared_ptr<QuestObject>& quest, const std::shared_ptr<IQuestCondition>& condition) {
    QuestEvent e(QuestEvent::QUEST_CONDTION, quest, condition);
    dispatchEvent(e);
}

}  // namespace velmora
