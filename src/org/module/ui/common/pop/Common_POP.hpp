#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "org/core/BitmapReuse.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

class Blitting;

// The hub bar at the foot of the main screens: the menu buttons, the assistant figure (also the
// way home; taps on its transparent parts reach what lies behind), the news ticker, the new-pet
// and friend badges, looping guide glows on buttons with something waiting and the info strip.
// The bar has two positions 100 px apart: raised (shows down_DB) and lowered (shows up_DB).
class Common_POP : public PopUpBase {
    struct Key {};

public:
    explicit Common_POP(Key);
    static std::shared_ptr<Common_POP> make() { return std::make_shared<Common_POP>(Key{}); }
    static Common_POP& instance() { return DialogSlot<Common_POP>::get(); }
    static bool exists() { return DialogSlot<Common_POP>::made(); }
    static void destroy() { DialogSlot<Common_POP>::destroy(); }

    // The daily free draw: due unless a draw was made on the same calendar date (year, month and
    // day, in the device's calendar) of the server time; with the double gift a draw is due again
    // 12 hours after the last. Times: the last draw in ms, now in s.
    static bool canSummonAt(double lastSummonTimeMs, int accumulateDay, bool isDoubleGift, std::int64_t nowSeconds);

    // Adds the bar as the lowest child of popLayer2 with a fade-in when it is not there, shows or
    // hides the assistant, redraws the badges, and raises a lowered bar on the home screen.
    void show(bool withHelper = false);
    // Removes the glows and fades the bar out, then takes it off its layer.
    void hide();
    void showHelper();
    void hideHelper();
    void setInfoByType(const std::string& type, const std::vector<std::string>& texts = {},
                       const std::vector<std::shared_ptr<rt::DisplayObject>>& pictures = {});
    void hideInfo();
    // The bar and its children take input or not (while the merge result is up).
    void setInput(bool on);

    void summonClick(rt::Event* e = nullptr);
    void exploreClick(rt::Event* e = nullptr);
    void dungonClick(rt::Event* e = nullptr);
    void inviteClick(rt::Event* e = nullptr);
    void petClick(rt::Event* e = nullptr);
    void shopClick(rt::Event* e = nullptr);
    void otherClick(rt::Event* e = nullptr);
    void socialClick(rt::Event* e = nullptr);
    void pvpClick(rt::Event* e = nullptr);
    void moveUpClick(rt::Event* e = nullptr);
    void moveDownClick(rt::Event* e = nullptr);
    // Off the home screen a raised bar is lowered, on it a lowered bar raised; nothing during a motion.
    void applyStageRule();

    void checkNewPets();
    void checkFriends();
    void updateHomeBt();
    void removeEffectByName(const std::string& name);

    bool raised() const { return m_raised; }
    bool helperVisible() const { return helper && helper->visible(); }
    // The badge pieces of a button ("pet_DB" or "social_DB"); null when no badge is shown.
    std::shared_ptr<ColorNumber_CP> badgeNumber(const std::string& button) const;
    std::shared_ptr<rt::DisplayObject> badgeIcon(const std::string& button) const;
    // The assistant's tap test at a stage point: true on a fully opaque pixel of the part tapped.
    static bool opaqueAt(rt::DisplayObject& part, double stageX, double stageY);

    // A tip of the assistant is pending (set by the battle result and the surrender path).
    bool showtip = false;
    bool isInit = false;
    bool isMoving = false;
    std::shared_ptr<rt::MovieClip> helper;
    std::shared_ptr<BitmapReuse> homeBt;
    std::map<std::string, std::shared_ptr<Blitting>> effectDic;

    std::shared_ptr<rt::MovieClip> buttonBar_DB, textScroll_DB;
    std::shared_ptr<CommonInfo_CP> commonInfo_CP;
    std::shared_ptr<rt::MovieClip> home_DB, explore_DB, pet_DB, shop_DB, summon_DB, PVP_DB, social_DB, other_DB,
        up_DB, down_DB;
    // What the screen transitions asked of the bar, in order ("show(true)", "hide", "showHelper",
    // "hideHelper", "input off" ...), kept so the transitions can be checked against it.
    std::vector<std::string> calls;

    const ViewFieldTable& fieldTable() const override;

protected:
    void init() override;

private:
    struct Badge {
        std::shared_ptr<BitmapReuse> icon;
        std::shared_ptr<ColorNumber_CP> number;
    };
    void firstInit();
    void move(bool up, rt::Event* e);
    void badge(const std::string& button, const std::shared_ptr<rt::MovieClip>& on, int count);
    void glow(const std::string& button, const std::shared_ptr<rt::MovieClip>& on);
    void helperTap(rt::Event& e, bool click);
    void helperIn();
    void helperOut();
    void showPendingTip();
    // Refreshes the server-fed data when it has gone stale (nothing before the first login).
    void refreshData();

    bool m_raised = true;
    bool m_leaving = false;  // a hide's fade-out runs
    std::map<std::string, Badge> m_badges;
};

}  // namespace velmora
