#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/FriendVO.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

class Friend_Bg_CP;

// The card of one player over the current screen, under the input cover on popLayer3: the
// player's card, an action button (mode "find": invite; mode "mercenary": take the player's pet
// into the battle), the pet's details and back. Each button clears the back action, runs the
// caller's action for it and closes the card; the back key acts as Back.
class ShowFriend_CP : public PopUpBase {
    struct Key {};

public:
    explicit ShowFriend_CP(Key);
    static std::shared_ptr<ShowFriend_CP> make() { return std::make_shared<ShowFriend_CP>(Key{}); }
    static ShowFriend_CP& instance() { return DialogSlot<ShowFriend_CP>::get(); }
    static bool exists() { return DialogSlot<ShowFriend_CP>::made(); }
    static void destory() { DialogSlot<ShowFriend_CP>::destroy(); }

    std::shared_ptr<rt::MovieClip> apply_DB, confirm_DB, showInfo_DB, return_DB;
    const ViewFieldTable& fieldTable() const override;

    // actions: the action button's, the info button's and the back button's (any may be empty).
    void show(const std::shared_ptr<FriendVO>& player, std::vector<std::function<void()>> actions,
              const std::string& mode, double x = 140, double y = 260);
    void hide();
    bool shown() const { return parent() != nullptr; }
    // Times the card was shown since it was made.
    int shownCount() const { return m_shown; }
    const std::shared_ptr<Friend_Bg_CP>& win() const { return m_win; }

private:
    void step(std::size_t which);

    std::shared_ptr<Friend_Bg_CP> m_win;
    std::vector<std::function<void()>> m_actions;
    int m_shown = 0;
};

}  // namespace velmora
