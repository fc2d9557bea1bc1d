#include "lib/quest/QuestFuze.hpp"

#include "lib/quest/conditions/FuzeFireCondition.hpp"

namespace velmora {

std::shared_ptr<IQuestCombustible> QuestFuze::fireTarget() const {
    if (m_selfTarget) return std::const_pointer_cast<QuestFuze>(shared_from_this());
    return m_fireTarget.lock();
}

void QuestFuze::setFireTarget(std::weak_ptr<IQuestCombustible> target) {
    m_selfTarget = false;
    m_fireTarget = std::move(target);
}

bool QuestFuze::checkFire(const IQuestCondition* except, bool doFire) {
    if (m_checking) return false;
    m_checking = true;
    const bool ok = combine(except, doFire);
    m_checking = false;
    return ok;
}

bool QuestFuze::combine(const IQuestCondition* except, bool doFire) {
    bool ok = true;
    // A snapshot: a listener reached from a check may change the list.
    const Conditions conditions = m_conditions;
    for (const auto& c : conditions) {
        if (!c || c.get() == except) continue;
        if (c->type() == QuestCondition::TYPE_SUFFICIENT) {
            if (c->checkCondition()) {
                ok = true;
                break;
            }
        } else if (c->type() == QuestCondition::TYPE_NECESSARY) {
            if (!c->checkCondition()) ok = false;
        }
    }
    if (ok && doFire) {
        if (auto target = fireTarget()) target->fire(this);
    }
    return ok;
}

const IQuestCondition* QuestFuze::conditionWaitingOn(const IQuestCombustible* source) const {
    for (const auto& c : m_conditions) {
        auto* f = dynamic_cast<const FuzeFireCondition*>(c.get());
        if (f && f->targetFuze() && static_cast<const IQuestCombustible*>(f->targetFuze().get()) == source) return f;
    }
    return nullptr;
}

void QuestFuze::fire(IQuestCombustible* source) {
    if (!source) return;
    const IQuestCondition* waiting = conditionWaitingOn(source);
    if (!waiting) return;
    // The group re-checks itself with the condition on S counted as met; passing, it fires into
    // its own fire target in turn, so nested groups complete their quest without outside help.
    checkFire(waiting, true);
}

std::vector<std::shared_ptr<QuestProgress>> QuestFuze::progresses() const {
    std::vector<std::shared_ptr<QuestProgress>> out;
    for (const auto& c : m_conditions) {
        auto p = c ? c->progresses() : std::nullopt;
        if (!p) {
            out.push_back(nullptr);
            continue;
        }
        out.insert(out.end(), p->begin(), p->end());
    }
    return out;
}

}  // namespace velmora
