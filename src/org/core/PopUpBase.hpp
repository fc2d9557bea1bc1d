#pragma once
#include <memory>
#include <string>

#include "org/core/AbcView.hpp"
#include "org/interfaces/ICommand.hpp"
#include "rt/display/Shape.hpp"

namespace velmora {

// Base of every screen and of most panels and components (see AbcView for binding and the
// field table). `init` runs on every arrival on the stage and `updata` receives each opening's
// payload. Removal from the stage takes the backdrop away and stops every nested clip.
class PopUpBase : public AbcView {
public:
    PopUpBase() = default;
    explicit PopUpBase(std::string type) : m_type(std::move(type)) {}

    // Makes (once) a black backdrop at opacity 0.6 over the stage and puts it directly beneath
    // the view, both on top of the view's parent. Needs a parent.
    void createBg();

    // The class path the screen was created under (its PopUpType value).
    const std::string& type() const { return m_type; }
    void setType(std::string t) { m_type = std::move(t); }

    // Whether the screen moves in and out with the screen manager's motions.
    bool ease = false;
    // The backdrop made by createBg (null until then).
    std::shared_ptr<rt::Shape> back;

    // Stops every clip below the given one (children in index order, then theirs).
    static void stopAllChild(rt::DisplayObjectContainer& clip);

protected:
    void init() override {}
    void addStageEvent(rt::Event* event) override;
    void removeStageEvent(rt::Event* event) override;

private:
    std::string m_type;
};

}  // namespace velmora
