/*
 * Prepares the friends hub and refreshes its badges whenever it is opened. inil does the lasting
 * work once, under m_work, then redraws the badges from PlayerData and rewires the buttons, so
 * counts changed on the other social screens show up on return. drawBadge and clearBadge manage
 * the two Badge members: numbers are borrowed from ObjectPools and have to go back there, while
 * icons are created and destroyed here.
 */
#include "game/controller/social/SocialMainController.hpp"

#include "game/data/PlayerData.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/socialMain/component/MakeFriend_CP.hpp"
#include "org/module/ui/socialMain/pop/SocialMain_POP.hpp"
#include "org/utils/ButtonUtil.hpp"

namespace velmora {

namespace {
// The badge's place on its button: the number ends at x 34, the picture follows it.
constexpr double kBadgeX = 34, kBadgeY = 6;
}  // namespace

SocialMainController::SocialMainController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getTextByID("GUIDE_05"));
}

// The badges go first so that their pooled numbers are returned; the labels and the title bar are
// then released from a screen that may live on.
SocialMainController::~SocialMainController() {
    clearBadge(m_invitationBadge);
    clearBadge(m_newFriendBadge);
    for (const auto& label : m_labels) label->destory();
    m_labels.clear();
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
}

// The screen is taken from the first call that passes one; later calls work on the stored
// m_screen, whatever they pass. If that screen is gone, nothing is drawn or wired.
void SocialMainController::inil(const std::shared_ptr<SocialMain_POP>& screen) {
    if (m_work == 0 && screen) {
        m_work = 1;
        m_screen = screen;
        m_backBar->back_DB->setVisible(false);
        screen->addChild(m_backBar);
        const std::pair<std::shared_ptr<rt::MovieClip>, const char*> buttons[] = {
            {screen->friend_DB, "MENU_SOCIAL_01"},
            {screen->add_DB, "MENU_SOCIAL_02"},
            {screen->confirm_DB, "MENU_SOCIAL_03"}};
        for (const auto& [button, id] : buttons) {
            // A missing button or text field skips only that label, so m_labels can hold fewer
            // than three entries.
            if (!button) continue;
            button->setMouseEnabled(true);
            auto field = std::dynamic_pointer_cast<rt::TextField>(button->getChildByName("_txt"));
            if (!field) continue;
            field->setText(LanguageManager::instance().getTextByID(id));
            auto label = StrokeText_CP::create(field, false);
            label->drawStroke(true);
            // The outline centres itself on the 126 px menu button; move it onto this button's
            // face (its first child) instead.
            if (const auto& stroke = label->stroke(); stroke && button->numChildren() > 0) {
                // Measured in the button's own coordinates, so both centres compare directly. With
                // a face 100 wide and ink from 43 with width 40, the centres are 50 and 63, and
                // the label moves 13 to the left.
                const rt::Rect ink = stroke->getBounds(button.get());
                label->setX(label->x() + button->getChildAt(0)->width() / 2 - (ink.x + ink.width / 2));
            }
            m_labels.push_back(label);
        }
    }
    auto shown = m_screen.lock();
    if (!shown) return;
    MakeFriend_CP::instance().show(shown);
    const auto& pd = PlayerData::instance();
    drawBadge(m_invitationBadge, shown->confirm_DB, pd.userFriendInvitedCount());
    drawBadge(m_newFriendBadge, shown->friend_DB, pd.userFriendNewCount());
    ButtonUtil::createButton(shown->friend_DB, [] { PopUpManager::socialMainToFriendList(); });
    ButtonUtil::createButton(shown->add_DB, [] { PopUpManager::socialMainToFriendAdd(); });
    ButtonUtil::createButton(shown->confirm_DB, [] { PopUpManager::socialMainToFriendConfirm(); });
}

// A count of zero or less, or a missing button, removes the badge. Otherwise the existing number
// and icon are reused, so repeated openings do not add more of them.
void SocialMainController::drawBadge(Badge& badge, const std::shared_ptr<rt::MovieClip>& on, int count) {
    if (count <= 0 || !on) {
        clearBadge(badge);
        return;
    }
    if (!badge.number) badge.number = ObjectPools::fetchCNmber();
    badge.number->setNumber(count, 2);
    // The width depends on the digits, so it is read after setNumber. A number 20 wide starts at x
    // 14 and ends at 34, where the icon begins.
    badge.number->setX(kBadgeX - badge.number->width());
    badge.number->setY(kBadgeY);
    if (!badge.icon) {
        badge.icon = std::make_shared<BitmapReuse>("newIcon");
        badge.icon->setName("newIcon");
    }
    badge.icon->setX(kBadgeX);
    badge.icon->setY(kBadgeY - 4);
    on->addChild(badge.icon);
    on->addChild(badge.number);
}

// Works on an empty or half-filled badge too. The number leaves its parent before it goes back to
// the pool, so the next borrower does not get one still shown on this button.
void SocialMainController::clearBadge(Badge& badge) {
    if (badge.number) {
        if (auto* p = badge.number->parent()) p->removeChild(badge.number.get());
        ObjectPools::storeCNmber(badge.number);
        badge.number.reset();
    }
    if (badge.icon) {
        if (auto* p = badge.icon->parent()) p->removeChild(badge.icon.get());
        badge.icon->destroy();
        badge.icon.reset();
    }
}

}  // namespace velmora
