#pragma once
#include <map>
#include <memory>
#include <string>

#include "org/core/PopUpBase.hpp"
#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"

namespace velmora {

// The screen manager: screens are created once by class path and kept; one current screen sits
// on the first layer. initialize() opens the title screen.
class PopUpManager : public Singleton<PopUpManager>, public IManager {
public:
    explicit PopUpManager(Token) {}
    void initialize() override;

    // Makes the screen of the type current (created on first use), passing the payload to updata.
    // Returns the screen, or null when the type has no class.
    std::shared_ptr<PopUpBase> show(const std::string& type, const IVOPtr& payload = nullptr);
    std::shared_ptr<PopUpBase> current() const;

    // The type (class path, a PopUpType value) of the current screen.
    std::string currPop;

private:
    std::map<std::string, std::shared_ptr<PopUpBase>> m_cache;
};

}  // namespace velmora
