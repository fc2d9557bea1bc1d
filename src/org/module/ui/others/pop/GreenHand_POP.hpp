#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"

namespace velmora {

// The window that marks the end of the tutorial. Closing it hands over to the tutorial's last
// speech.
// Kept for the whole run; it opens growing from its centre over the shared cover on popLayer3.
class GreenHand_POP : public PopUpBase {
    struct Key {};

public:
    explicit GreenHand_POP(Key);
    static std::shared_ptr<GreenHand_POP> make() { return std::make_shared<GreenHand_POP>(Key{}); }
    static GreenHand_POP& instance() { return DialogSlot<GreenHand_POP>::get(); }
    static bool exists() { return DialogSlot<GreenHand_POP>::made(); }
    static void destroy() { DialogSlot<GreenHand_POP>::destroy(); }

    // The argument is ignored. A second show while shown changes nothing.
    void show(bool ignored = false);
    void hide(rt::Event* event = nullptr);
    bool shown() const { return parent() != nullptr; }

    std::shared_ptr<rt::MovieClip> close_DB;
    const ViewFieldTable& fieldTable() const override;

protected:
    void addStageEvent(rt::Event* event) override;

private:
    rt::Point m_place;
    double m_fullHeight = 0;
};

}  // namespace velmora
