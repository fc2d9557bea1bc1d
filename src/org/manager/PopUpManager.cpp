#include "org/manager/PopUpManager.hpp"

#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/utils/ClassUtil.hpp"
#include "rt/base/Log.hpp"

namespace velmora {

void PopUpManager::initialize() { show(PopUpType::Game_Start_POP); }

std::shared_ptr<PopUpBase> PopUpManager::show(const std::string& type, const IVOPtr& payload) {
    auto& screen = m_cache[type];
    if (!screen) {
        auto factory = ClassUtil::getClassByPackage(type);
        if (!factory) {
            m_cache.erase(type);
            return nullptr;
        }
        screen = (*factory)();
        if (!screen) {
            m_cache.erase(type);
            return nullptr;
        }
        screen->setType(type);
        screen->setName(ClassUtil::getClassName(type));
    }
    auto keep = screen;
    if (auto old = current(); old && old != keep && old->parent()) old->parent()->removeChild(old.get());
    currPop = type;
    if (GlobalManager::exists() && GlobalManager::instance().popLayer1) {
        GlobalManager::instance().popLayer1->addChild(keep);
    }
    keep->updata(payload);
    return keep;
}

std::shared_ptr<PopUpBase> PopUpManager::current() const {
    auto it = m_cache.find(currPop);
    return it == m_cache.end() ? nullptr : it->second;
}

}  // namespace velmora
