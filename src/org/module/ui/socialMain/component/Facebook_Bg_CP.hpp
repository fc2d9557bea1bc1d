#pragma once
#include <memory>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The photo switch at the head of a list of player cards: its on button shows while photos are
// on, its off button while they are off; either flips the setting and redraws every card of the
// list it was given.
class Facebook_Bg_CP : public PopUpBase {
    struct Key {};

public:
    explicit Facebook_Bg_CP(Key);
    static std::shared_ptr<Facebook_Bg_CP> make() { return std::make_shared<Facebook_Bg_CP>(Key{}); }
    static Facebook_Bg_CP& instance() { return DialogSlot<Facebook_Bg_CP>::get(); }
    static std::shared_ptr<Facebook_Bg_CP> shared() {
        instance();
        return DialogSlot<Facebook_Bg_CP>::instance().object;
    }
    static void destroy() { DialogSlot<Facebook_Bg_CP>::destroy(); }

    std::shared_ptr<rt::MovieClip> facebook_on_DB, facebook_off_DB;
    const ViewFieldTable& fieldTable() const override;

    // The items of the list shown now: this row first, then the cards.
    std::vector<std::shared_ptr<rt::DisplayObject>> friendList;
    // Flips the photo setting, shows the other button and redraws every card of friendList.
    void clickFacebook();

protected:
    void addStageEvent(rt::Event* event) override;

private:
    void showButtons(bool on);
};

}  // namespace velmora
