/*
 * Answers story lookups from a cache first and from the XML document second, adding each story it
 * parses to the cache.
 */
#include "game/data/BattleStoryData.hpp"

namespace velmora {

void BattleStoryData::load(const rt::XmlDocument& document) {
    _xml = document;
    _storys.clear();
}

std::shared_ptr<BattleStoryVO> BattleStoryData::getStoryByID(const std::string& id) {
    if (auto it = _storys.find(id); it != _storys.end()) return it->second;
    // Before the first load there is no document, so each lookup gives null.
    if (!_xml) return nullptr;
    pugi::xml_node node = rt::xml::childWithAttribute(_xml->root(), "story", "id", id);
    if (!node) return nullptr;
    auto vo = std::make_shared<BattleStoryVO>();
    vo->load(node);
    addStoryItem(vo);
    return vo;
}

void BattleStoryData::addStoryItem(const std::shared_ptr<BattleStoryVO>& vo) { _storys.emplace(vo->id(), vo); }

}  // namespace velmora
