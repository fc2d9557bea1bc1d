#pragma once
#include <optional>

#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"
#include "rt/data/Xml.hpp"

namespace velmora {

// The sprite-sheet effects engine. Start-up hands it the effects description of the language;
// the engine itself arrives with the effects and keeps the description until then.
class BlittingManager : public Singleton<BlittingManager>, public IManager {
public:
    explicit BlittingManager(Token) {}
    void initialize() override {}
    void initEffects(const rt::XmlDocument& description) { m_description = description; }
    const std::optional<rt::XmlDocument>& description() const { return m_description; }

private:
    std::optional<rt::XmlDocument> m_description;
};

}  // namespace velmora
