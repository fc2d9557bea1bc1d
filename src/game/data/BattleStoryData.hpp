#pragma once
#include <map>
#include <optional>
#include <string>

#include "org/core/Singleton.hpp"
#include "rt/data/Xml.hpp"

namespace velmora {

// The parsed story document. load() keeps it and parses nothing; a story is read by id on its
// first request and cached. A later load (a language switch) replaces the document while the
// stories already read stay cached.
// placeholder: the story model with its parsed lines and speakers (with the battle story screens)
class BattleStoryData : public Singleton<BattleStoryData> {
public:
    explicit BattleStoryData(Token) {}
    void load(const rt::XmlDocument& document) { m_document = document; }
    bool hasDocument() const { return m_document.has_value(); }
    // The story element's XML text for an id ("" when the document has none).
    std::string storyText(const std::string& id);

private:
    std::optional<rt::XmlDocument> m_document;
    std::map<std::string, std::string> m_cache;
};

}  // namespace velmora
