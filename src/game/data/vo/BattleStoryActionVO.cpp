/*
 * Reads one action element into its type and one attribute map per item.
 */
#include "game/data/vo/BattleStoryActionVO.hpp"

namespace velmora {

void BattleStoryActionVO::load(pugi::xml_node element) {
    m_type = rt::xml::attribute(element, "type");
    m_items.clear();
    for (pugi::xml_node node : rt::xml::children(element, "item")) {
        auto item = std::make_shared<std::map<std::string, std::string>>();
        // emplace keeps the first value if an attribute name repeats within an item.
        for (pugi::xml_attribute a : node.attributes()) item->emplace(a.name(), a.value());
        m_items.push_back(std::move(item));
    }
}

}  // namespace velmora
