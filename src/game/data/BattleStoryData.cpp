#include "game/data/BattleStoryData.hpp"

#include <sstream>

namespace velmora {

std::string BattleStoryData::storyText(const std::string& id) {
    if (auto it = m_cache.find(id); it != m_cache.end()) return it->second;
    if (!m_document) return "";
    pugi::xml_node node = rt::xml::descendantWithAttribute(m_document->root(), "story", "id", id);
    if (!node) return "";
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return m_cache[id] = out.str();
}

}  // namespace velmora
