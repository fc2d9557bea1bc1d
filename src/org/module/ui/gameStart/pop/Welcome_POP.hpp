#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"

namespace velmora {

// The greeting over the name input screen for a newly made account. Closing it opens the map, where
// the tutorial's first lesson starts, and drops the name input screen.
// Kept for the whole run; it opens growing from its centre over the shared cover on popLayer3.
class Welcome_POP : public PopUpBase {
    struct Key {};

public:
    explicit Welcome_POP(Key);
    static std::shared_ptr<Welcome_POP> make() { return std::make_shared<Welcome_POP>(Key{}); }
    static Welcome_POP& instance() { return DialogSlot<Welcome_POP>::get(); }
    static bool exists() { return DialogSlot<Welcome_POP>::made(); }
    static void destroy() { DialogSlot<Welcome_POP>::destroy(); }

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
