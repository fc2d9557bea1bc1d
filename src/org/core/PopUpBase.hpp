#pragma once
#include <string>

#include "org/interfaces/ICommand.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

// Base of every screen, panel and component. `init` runs on every arrival on the stage and
// `updata` receives each opening's payload. The view binding of the layouts builds on this.
class PopUpBase : public rt::Sprite {
public:
    PopUpBase() = default;
    explicit PopUpBase(std::string type) : m_type(std::move(type)) {}
    virtual void init() {}
    virtual void updata(const IVOPtr& payload) { (void)payload; }
    // The class path the screen was created under (its PopUpType value).
    const std::string& type() const { return m_type; }
    void setType(std::string t) { m_type = std::move(t); }

private:
    std::string m_type;
};

}  // namespace velmora
