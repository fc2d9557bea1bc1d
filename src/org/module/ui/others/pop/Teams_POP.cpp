#include "org/module/ui/others/pop/Teams_POP.hpp"

#include "game/controller/others/TeamsContainer.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

Teams_POP::Teams_POP() : PopUpBase(PopUpType::Teams_POP) {}

void Teams_POP::addStageEvent(rt::Event* event) {
    // The screen is kept over a language switch: the credits follow the language in force.
    const std::string lang = GlobalManagerState::language == "JP" ? "JP" : "EN";
    if (lang != m_boundLanguage) {
        if (auto layout = DialogParts::layout(lang == "JP" ? "Teams_POP_JP_view" : "Teams_POP_view")) bindView(layout);
        m_boundLanguage = lang;
    }
    PopUpBase::addStageEvent(event);
}

void Teams_POP::updata(const std::shared_ptr<IVO>&) {
    TeamsContainer::instance().init(std::static_pointer_cast<Teams_POP>(shared_from_this()));
}

}  // namespace velmora
