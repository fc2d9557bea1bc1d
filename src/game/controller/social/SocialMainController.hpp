#pragma once
#include <memory>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

class BackBar_CP;
class BitmapReuse;
class ColorNumber_CP;
class SocialMain_POP;
class StrokeText_CP;

// The friends hub's controller: at the first opening it keeps the screen, adds the title bar
// (without a back button) and outlines the three button labels; at every opening it shows the
// friend-count reward panel, draws the invitation and new-friend badges from the player record
// and wires the buttons to the friend list, the search and the invitations. Dropped by the
// teardown before a language switch.
class SocialMainController : public Singleton<SocialMainController> {
public:
    explicit SocialMainController(Token);
    ~SocialMainController();

    void inil(const std::shared_ptr<SocialMain_POP>& screen);

    // A count badge on a hub button: the number in digit set 2 at the button's top left corner
    // and the "new" picture right of it.
    struct Badge {
        std::shared_ptr<ColorNumber_CP> number;
        std::shared_ptr<BitmapReuse> icon;
        bool shown() const { return number != nullptr; }
    };
    const Badge& invitationBadge() const { return m_invitationBadge; }
    const Badge& newFriendBadge() const { return m_newFriendBadge; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }
    // The outlined labels of the three buttons, in the order friends, add, confirm.
    const std::vector<std::shared_ptr<StrokeText_CP>>& labels() const { return m_labels; }

private:
    void drawBadge(Badge& badge, const std::shared_ptr<rt::MovieClip>& on, int count);
    static void clearBadge(Badge& badge);

    std::weak_ptr<SocialMain_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    int m_work = 0;
    Badge m_invitationBadge, m_newFriendBadge;
    std::vector<std::shared_ptr<StrokeText_CP>> m_labels;
};

}  // namespace velmora
