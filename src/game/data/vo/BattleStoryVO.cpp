/*
 * Reads one story element, handing each action child to BattleStoryActionVO::load and keeping file
 * order; loading again replaces the earlier actions.
 */
#include "game/data/vo/BattleStoryVO.hpp"

namespace velmora {

void BattleStoryVO::load(pugi::xml_node element) {
    m_id = rt::xml::attribute(element, "id");
    m_actions.clear();
    for (pugi::xml_node node : rt::xml::children(element, "action")) {
        auto action = std::make_shared<BattleStoryActionVO>();
        action->load(node);
        m_actions.push_back(std::move(action));
    }
}

}  // namespace velmora
