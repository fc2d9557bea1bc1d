#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/data/vo/BattleStoryVO.hpp"
#include "org/core/Singleton.hpp"
#include "rt/data/Xml.hpp"

namespace velmora {

// The story file (xml/BattleStory.xml) in memory. Stories are parsed lazily: a lookup parses the
// first `story` element of that id and keeps it. Loading a document (start-up, and again after a
// language switch) replaces the document and forgets the stories parsed from the one before, so
// every story comes from the file of the current language.
class BattleStoryData : public Singleton<BattleStoryData> {
public:
    explicit BattleStoryData(Token) {}

    void load(const rt::XmlDocument& document);
    bool hasDocument() const { return _xml.has_value(); }
    // The story of that id, or null (nothing is kept for an id without a story, so a later
    // lookup searches the document again).
    std::shared_ptr<BattleStoryVO> getStoryByID(const std::string& id);

private:
    void addStoryItem(const std::shared_ptr<BattleStoryVO>& vo);

    std::optional<rt::XmlDocument> _xml;
    std::map<std::string, std::shared_ptr<BattleStoryVO>> _storys;
};

}  // namespace velmora
