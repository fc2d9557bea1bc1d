#pragma once
#include <memory>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

class BackBar_CP;
class OtherMain_POP;
class StrokeText_CP;

// The "More" menu's controller: the title bar, the six outlined labels (made once per
// controller) and the buttons' actions, wired again at every opening. Dropped at a language
// switch; its labels go with it, and the next controller outlines the new language's texts.
class OthersMainController : public Singleton<OthersMainController> {
public:
    // The support mail's address (a build setting: -DVELMORA_SUPPORT_MAIL="...").
    static const char* supportAddress();

    explicit OthersMainController(Token);
    ~OthersMainController();

    // At every opening of the menu.
    void inil(const std::shared_ptr<OtherMain_POP>& screen);

    // The buttons' actions.
    void clickNews();
    void clickSetting();
    void clickRename();
    // A mailto link to the support address, no subject and no body.
    void clickSupport();
    // The forum address of the remote configuration in the browser; nothing without one.
    void clickBBS();
    // Asks, then forgets the saved login and wipes the device store; the menu stays.
    void clearCache();
    // Operations no control of this version reaches: back to the title, the credits roll and the
    // sign-in calendar.
    void clickTitle();
    void clickTeams();
    void clickCalendar();
    void clickHelp() {}
    void clickHomepage() {}
    void clickCor() {}

    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }
    // The outlined labels, in button order (empty before the first set-up).
    const std::vector<std::shared_ptr<StrokeText_CP>>& stkArray() const { return m_stkArray; }
    bool work() const { return m_work != 0; }

private:
    void wipeStore();

    std::weak_ptr<OtherMain_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    int m_work = 0;
    std::vector<std::shared_ptr<StrokeText_CP>> m_stkArray;
};

}  // namespace velmora
