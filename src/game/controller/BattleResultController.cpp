/*
 * Plays a battle's rewards out as a chain of steps, each started by the end of the one before: a
 * finished tween, an ended effect or a tap on the stage. update stores the record and starts the
 * coin count; updateExp and upgradeOne then alternate once per reported level, and the bonus
 * lines, gems, eggs and befriend question follow before leave opens the map. The steps share
 * m_record and several read it unchecked, so stopping a result means closing each route by which a
 * step could still be called. initialize has to run before update, because it supplies the screen
 * and the bar's full width.
 */
#include "game/controller/BattleResultController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleResultVO.hpp"
#include "game/effect/Blitting.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/ShadowText_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/result/component/DropPet.hpp"
#include "org/module/ui/result/pop/BattleResult_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/HtmlText.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {

constexpr double kCountSeconds = 1.0;
constexpr int kEggsPerRow = 5;
constexpr double kEggStep = 109;

// Goes through the argument-filling lookup just when there are arguments to fill in.
std::string text(std::string_view id, const std::vector<std::string>& args = {}) {
    return args.empty() ? LanguageManager::instance().getValueById(id) : LanguageManager::instance().getTextByID(id, args);
}

// The cast drops the fraction, so 12.9 gives "+12".
std::string plus(double value) { return "+" + std::to_string(static_cast<long long>(value)); }

// Accepts null, and leaves a piece that is already on the screen where it is instead of adding it
// again.
void put(BattleResult_POP& screen, const std::shared_ptr<rt::DisplayObject>& piece) {
    if (piece && piece->parent() != &screen) screen.addChild(piece);
}
// Does nothing for null or for a piece without a parent, so a step can call it without knowing
// whether the piece was ever put up.
void takeOff(const std::shared_ptr<rt::DisplayObject>& piece) {
    if (piece && piece->parent()) piece->parent()->removeChild(piece.get());
}
bool shown(const std::shared_ptr<rt::DisplayObject>& piece) { return piece && piece->parent() != nullptr; }

}  // namespace

BattleResultController::BattleResultController(Token) {}

BattleResultController::~BattleResultController() {
    *m_alive = false;
    // The tap handlers capture a bare this and are not wrapped by guarded, so disarming here is
    // what keeps a later tap from reaching a destroyed controller.
    onTap(nullptr);
    rt::Tween::killTweensOf(rt::TweenTarget::ofValue(m_shownExp));
    rt::Tween::killTweensOf(rt::TweenTarget::ofValue(m_shownMoney));
    takeOff(m_levelUpEffect);
}

// Wraps a callback so that it does nothing once the destructor has cleared *m_alive. It holds the
// flag weakly and checks just the controller's lifetime, not whether a result is still playing;
// that second case is handled in screenRemoved.
std::function<void()> BattleResultController::guarded(std::function<void()> fn) const {
    std::weak_ptr<bool> alive = m_alive;
    return [alive, fn = std::move(fn)] {
        if (auto a = alive.lock(); a && *a) fn();
    };
}

void BattleResultController::onTap(std::function<void()> handler) {
    // m_tapOn is a bare pointer, so the stage's alive token is checked before it is used. If the
    // stage is gone, its listener went with it and the fields are simply cleared.
    if (m_tapId && m_tapOn && !m_tapAlive.expired()) m_tapOn->removeEventListener(m_tapId);
    m_tapId = 0;
    m_tapOn = nullptr;
    // With no stage the handler is dropped and m_tapId stays 0, so waitingForTap reports false.
    if (!handler || !GlobalManager::exists() || !GlobalManager::instance().stage) return;
    rt::Stage* st = GlobalManager::instance().stage;
    m_tapOn = st;
    m_tapAlive = st->aliveToken();
    m_tapId = st->addEventListener(rt::MouseEvent::CLICK, [handler = std::move(handler)](rt::Event&) { handler(); });
}

// Sets the bar at once when seconds is zero or less, otherwise slides it there. If the screen is
// gone nothing happens, and the sequence still goes on, because its timing comes from the tween on
// m_shownExp and not from the bar.
void BattleResultController::setBarWidth(double width, double seconds) {
    auto screen = m_screen.lock();
    if (!screen || !screen->expBar_EB) return;
    // Keeps the bar inside its frame when the experience exceeds what the level requires: a ratio
    // of 1.3 still gives m_fullWidth.
    width = std::clamp(width, 0.0, m_fullWidth);
    rt::TweenTarget bar(screen->expBar_EB);
    // A slide still running would go on writing the width over the new value, so it is stopped
    // before either path.
    rt::Tween::killTweensOf(bar);
    if (seconds <= 0) {
        screen->expBar_EB->setWidth(width);
        return;
    }
    rt::TweenVars v;
    v.set("width", width);
    rt::Tween::to(bar, seconds, std::move(v));
}

// ---------------------------------------------------------------- 1. arrival, 2. the record

void BattleResultController::initialize(const std::shared_ptr<BattleResult_POP>& screen) {
    if (!screen) return;
    const PlayerData& p = PlayerData::instance();
    // The captions and the full width are set up once; later arrivals just reset the bar.
    if (m_firstInitialize) {
        m_firstInitialize = false;
        m_screen = screen;
        // Has to be read before the first setBarWidth below. After that the width shows how full
        // the bar is, and reading it again would shrink the bar's whole scale.
        if (screen->expBar_EB) m_fullWidth = screen->expBar_EB->width();
        if (screen->Txt_exp_EB) screen->Txt_exp_EB->setVisible(false);
        if (screen->Txt_money_EB) screen->Txt_money_EB->setVisible(false);
        if (screen->Txt_static1_EB) screen->Txt_static1_EB->setText(text("UI_0928_16"));
        if (screen->Txt_static2_EB) screen->Txt_static2_EB->setText(text("UI_0928_02"));
        if (screen->Txt_static3_EB) screen->Txt_static3_EB->setText(text("UI_0928_03"));
        if (screen->Txt_jewel_EB) screen->Txt_jewel_EB->setText(text("UI_0928_04", {"1"}));
    }
    // With 30 of 120 experience and a full width of 400 the bar starts at 100. A requirement of
    // zero gives an empty bar instead of a division by zero.
    setBarWidth(p.expRequire > 0 ? double(p.expCurrent()) / p.expRequire * m_fullWidth : 0, 0);
}

void BattleResultController::update(const std::shared_ptr<BattleResultVO>& record) {
    auto screen = m_screen.lock();
    if (!screen || !record) return;
    m_record = record;
    m_levelCount = 0;
    m_tileCount = 0;
    // Experience not yet played into the bar. updateExp takes each level's share from it and
    // expUpComplete stores what remains.
    m_leftExp = record->experience;
    if (screen->Txt_jewel_EB) screen->Txt_jewel_EB->setText(text("UI_0928_04", {std::to_string(record->diamond)}));
    if (screen->Txt_sence_EB) screen->Txt_sence_EB->setText(record->areaName);
    if (screen->Txt_level_EB) screen->Txt_level_EB->setText("\u2014\u2014" + record->levelName);
    if (screen->Txt_addfriend_EB) {
        // Cleared first, so that a result without friend points does not keep the line of the one
        // before.
        screen->Txt_addfriend_EB->setText("");
        if (record->frindPointAdd > 0)
            screen->Txt_addfriend_EB->setText(text("EVENT_1023_28", {std::to_string(record->frindPointAdd)}));
    }
    // The bonus texts are filled in here, but expUpComplete decides later which of them are put on
    // the screen.
    if (screen->Txt_addpower_EB) {
        std::string lines;
        if (record->staminaMaxAdd > 0) lines = text("UI_0928_05", {std::to_string(record->staminaMaxAdd)}) + "\n";
        if (record->frindMaxAdd > 0) lines += text("UI_0928_06", {std::to_string(record->frindMaxAdd)});
        screen->Txt_addpower_EB->setText(lines);
    }
    if (screen->Txt_money_EB) screen->Txt_money_EB->setText(std::to_string(record->money));
    if (screen->Txt_exp_EB) screen->Txt_exp_EB->setText(std::to_string(record->experience));
    if (screen->Txt_moneyadd_EB) screen->Txt_moneyadd_EB->setText("");
    if (screen->Txt_expadd_EB) screen->Txt_expadd_EB->setText("");
    if (screen->bigJewel_EB) {
        screen->bigJewel_EB->setX(290);
        screen->bigJewel_EB->setY(650);
        screen->bigJewel_EB->setScaleX(1);
        screen->bigJewel_EB->setScaleY(1);
    }
    updateMoney();
}

void BattleResultController::screenRemoved() {
    if (!m_record) return;  // the normal way out has already forgotten the record
    m_record.reset();
    // Makes the pause number held by a running level-up effect out of date, so its end callback no
    // longer calls upRankClick, which would go on to read the record just dropped.
    ++m_pause;
    onTap(nullptr);
    // Both counts lead to steps that use m_record when they finish, so they have to be killed and
    // not merely left to run out.
    rt::Tween::killTweensOf(rt::TweenTarget::ofValue(m_shownExp));
    rt::Tween::killTweensOf(rt::TweenTarget::ofValue(m_shownMoney));
    takeOff(m_levelUpEffect);
    m_levelUpEffect.reset();
    // With the list empty, a tile that finishes turning later finds no next index in turnTile, and
    // the chain ends there.
    for (auto& tile : m_tiles) tile->release();
    m_tiles.clear();
    m_turning = false;
    if (GlobalManager::exists()) GlobalManager::instance().removeClickTip();
    if (auto screen = m_screen.lock()) takeOff(screen->getEgg_PN);
}

// ---------------------------------------------------------------- 3. coins

void BattleResultController::updateMoney() {
    PlayerData& p = PlayerData::instance();
    const int money = m_record->money;
    p.totalExp += m_record->experience;
    *m_shownMoney = 0;
    rt::TweenVars v;
    v.set("value", money);
    v.onUpdate = guarded([this, money] {
        auto screen = m_screen.lock();
        if (!screen) return;
        // Rounding once and using the same whole number in both texts keeps them adding up to the
        // reward: with 250 coins and a count at 100.7, the lines read 150 and "+100".
        const double gained = std::floor(*m_shownMoney);
        if (screen->Txt_money_EB) screen->Txt_money_EB->setText(std::to_string(static_cast<long long>(money - gained)));
        if (screen->Txt_moneyadd_EB) screen->Txt_moneyadd_EB->setText(plus(gained));
        // The stored gold is unchanged during the count, so the header shows it plus the part
        // counted so far. Adding to the stored gold here as well would count the coins twice.
        if (auto& coins = PlayerInfo_POP::instance().Txt_gold_coin_ST)
            coins->setText(std::to_string(PlayerData::instance().gold() + static_cast<long long>(gained)));
    });
    v.onComplete = guarded([this, money] {
        PlayerData& player = PlayerData::instance();
        player.setGold(player.gold() + money);
        if (GlobalManager::exists())
            BlittingManager::instance().playEffect(EffectType::coin, GlobalManager::instance().tipLayer.get(), 358, 65,
                                                   false, false, 3, {}, true);
        SoundManager::instance().playSFX(SoundType::se_animation);
        *m_shownExp = 0;
        updateExp();
    });
    rt::Tween::to(rt::TweenTarget::ofValue(m_shownMoney), kCountSeconds, std::move(v));
}

// ---------------------------------------------------------------- 4. experience, 5. level-ups

void BattleResultController::updateExpTxt() {
    auto screen = m_screen.lock();
    if (screen && screen->Txt_expadd_EB) screen->Txt_expadd_EB->setText(plus(std::floor(*m_shownExp)));
}

// Plays one stretch of the bar: up to the next level while reported levels remain, otherwise the
// final part. With 80 of 100 experience, 50 gained and one level up to a requirement of 150, the
// first round counts 20 and fills the bar, leaving 30; the second counts on to 50 and moves the
// bar to 30 / 150, a fifth of its width.
void BattleResultController::updateExp() {
    const PlayerData& p = PlayerData::instance();
    const int C = p.expCurrent();
    const int R = p.expRequire;
    const auto& levels = m_record->upgradeExpArr;
    rt::TweenVars v;
    v.onUpdate = guarded([this] { updateExpTxt(); });
    if (m_levelCount < static_cast<int>(levels.size())) {
        // What is left after this level. A negative value means the gain falls short: at 10 of 100
        // with 30 left it is -60, so step is 30 and m_leftExp becomes 0.
        const int remainder = C + m_leftExp - R;
        // A level the shown experience does not reach still comes: the bar fills with what is left.
        const int step = remainder >= 0 ? R - C : m_leftExp;
        m_leftExp = std::max(remainder, 0);
        // The target is a running total, so the "+" text climbs through the whole gain instead of
        // starting over at each level.
        v.set("value", *m_shownExp + step);
        v.onComplete = guarded([this] { upgradeOne(); });
        setBarWidth(m_fullWidth, kCountSeconds);
    } else {
        v.set("value", *m_shownExp + m_leftExp);
        v.onComplete = guarded([this] { expUpComplete(); });
        setBarWidth(R > 0 ? double(C + m_leftExp) / R * m_fullWidth : m_fullWidth, kCountSeconds);
    }
    rt::Tween::to(rt::TweenTarget::ofValue(m_shownExp), kCountSeconds, std::move(v));
}

// Applies one level to the player, then waits for either a tap or the end of the effect. The
// level's new requirement comes from upgradeExpArr at m_levelCount, which is why the counter moves
// on after the read.
void BattleResultController::upgradeOne() {
    PlayerData& p = PlayerData::instance();
    const auto& levels = m_record->upgradeExpArr;
    p.level += 1;
    p.setExpCurrent(0);
    p.expRequire = levels[static_cast<std::size_t>(m_levelCount)];
    p.setStamina(p.staminaMax);
    PlayerInfo_POP::instance().updata();
    ++m_levelCount;
    // Numbers this pause. Tap and effect both carry the number, and whichever comes first changes
    // m_pause in upRankClick, so the other is ignored and updateExp is not started twice.
    const unsigned pause = ++m_pause;
    auto screen = m_screen.lock();
    m_levelUpEffect = screen ? BlittingManager::instance().playEffect(EffectType::level_up, screen.get(), 0, 440, false,
                                                                       false, 2, guarded([this, pause] {
                                                                           if (pause == m_pause) upRankClick();
                                                                       }))
                             : nullptr;
    if (GlobalManager::exists()) GlobalManager::instance().addClickTip();
    onTap([this, pause] {
        if (pause == m_pause) upRankClick();
    });
}

void BattleResultController::upRankClick() {
    ++m_pause;  // the pause ends once: the tap and the effect's end are one
    onTap(nullptr);
    // Moved into a local before it is taken off, so the member is already empty if the removal
    // leads back into this controller.
    auto effect = std::move(m_levelUpEffect);
    m_levelUpEffect.reset();
    takeOff(effect);
    // Restarts the bar almost empty for the new level; updateExp then slides it from there.
    setBarWidth(1, 0);
    updateExp();
}

// ---------------------------------------------------------------- 6. extras, 7. the gems

void BattleResultController::expUpComplete() {
    PlayerData& p = PlayerData::instance();
    p.setExpCurrent(p.expCurrent() + m_leftExp);
    m_leftExp = 0;
    PlayerInfo_POP::instance().updateExperienceBar();
    m_levelCount = 0;
    m_tileCount = 0;
    auto screen = m_screen.lock();
    if (!screen) return;
    bool any = false;
    if (m_record->frindPointAdd > 0) {
        put(*screen, screen->Txt_addfriend_EB);
        any = true;
    }
    if (m_record->staminaMaxAdd > 0 || m_record->frindMaxAdd > 0) {
        put(*screen, screen->Txt_addpower_EB);
        any = true;
    }
    if (m_record->firstPass) {
        put(*screen, screen->bigJewel_EB);
        put(*screen, screen->Txt_jewel_EB);
        any = true;
    }
    if (screen->Txt_exp_EB) screen->Txt_exp_EB->setVisible(false);
    if (!any) {
        showDropPet();
        return;
    }
    if (GlobalManager::exists()) GlobalManager::instance().addClickTip();
    onTap([this] { jewelClick(); });
}

void BattleResultController::jewelClick() {
    onTap(nullptr);
    auto screen = m_screen.lock();
    if (!screen) return;
    // The gem line being on the screen stands for a gem reward, and it is taken off before the
    // diamonds are added, so a second pass would not add them again.
    if (shown(screen->Txt_jewel_EB)) {
        takeOff(screen->Txt_jewel_EB);
        PlayerData& p = PlayerData::instance();
        p.diamond += m_record->diamond;
        if (GlobalManager::exists())
            BlittingManager::instance().playEffect(EffectType::gem, GlobalManager::instance().tipLayer.get(), 359, 14,
                                                   false, false, 3, {}, true);
        SoundManager::instance().playSFX(SoundType::se_animation);
        if (auto& gems = PlayerInfo_POP::instance().Txt_magic_ston_ST) gems->setText(std::to_string(p.diamond));
        takeOff(screen->bigJewel_EB);
    }
    takeOff(screen->Txt_addfriend_EB);
    takeOff(screen->Txt_addpower_EB);
    showDropPet();
}

// ---------------------------------------------------------------- 8. eggs, 9. turning them

void BattleResultController::showDropPet() {
    auto screen = m_screen.lock();
    if (!screen || m_record->rewardPets.empty()) {
        resultComplete();
        return;
    }
    put(*screen, screen->getEgg_PN);
    const auto& pets = m_record->rewardPets;
    PlayerData& p = PlayerData::instance();
    for (std::size_t i = 0; i < pets.size(); ++i) {
        auto tile = ObjectPools::fetchDropPet();
        std::string egg;
        // An empty entry still gets a tile, with empty strings, so the tiles match the reward list
        // in number and order.
        if (pets[i])
            if (auto kind = p.getPetVOById(pets[i]->id)) egg = kind->eggStyle;
        tile->init(pets[i] ? pets[i]->ID_prefix() : std::string(), egg);
        // Column and row come from the index: egg 7 is in column 2 of row 1, at x 218 and y 109.
        tile->setX(double(i % kEggsPerRow) * kEggStep);
        tile->setY(double(i / kEggsPerRow) * kEggStep);
        screen->getEgg_PN->addChild(tile);
        m_tiles.push_back(tile);
    }
    const double perRow = double(std::min<std::size_t>(pets.size(), kEggsPerRow));
    // Centres the first row on x 320. Three eggs give 320 - 163.5 = 156.5; five or more give 47.5.
    screen->getEgg_PN->setX(320 - perRow * kEggStep / 2);
    m_turning = false;
    if (GlobalManager::exists()) GlobalManager::instance().addClickTip();
    onTap([this] { dropPetClick(); });
}

// Stays armed for the whole egg step: the first tap starts the turning, and a tap after every tile
// has been started ends the result. This count is checked before m_turning, so the closing tap is
// accepted while the last tile is still turning.
void BattleResultController::dropPetClick() {
    if (m_tileCount >= static_cast<int>(m_tiles.size())) {
        resultComplete();
        return;
    }
    if (m_turning) return;  // one tap turns them all, one after another
    m_turning = true;
    turnTile(0);
}

void BattleResultController::turnTile(std::size_t index) {
    if (index >= m_tiles.size()) {
        m_turning = false;
        return;
    }
    // Counts tiles started, not finished, which is the number dropPetClick compares.
    ++m_tileCount;
    m_tiles[index]->update(guarded([this, index] { turnTile(index + 1); }));
}

// ---------------------------------------------------------------- 10. the end, 11. leaving

void BattleResultController::resultComplete() {
    onTap(nullptr);
    if (GlobalManager::exists()) GlobalManager::instance().removeClickTip();
    PlayerData& p = PlayerData::instance();
    if (!p.helpON) Common_POP::instance().showtip = true;
    const auto& merc = p.mercenary;
    // The question is asked when the record is not marked as a friend's, the mercenary has a UID
    // and is not yet a friend, and the friend list has room.
    const bool offer = m_record && !m_record->isAddFriend && merc && !merc->UID.empty() && !merc->isFriend &&
                       !FriendData::instance().isFullFriends();
    if (offer) {
        // Copied, because the answer comes later and p.mercenary may have changed by then.
        const std::string uid = merc->UID;
        // The name comes from another player: escaped, it can only ever be text in the question.
        Confirm_CP::instance().show(text("UI_SOCIAL_ADD_03", {rt::HtmlText::escape(merc->name)}),
                                    guarded([this, uid] {
                                        ServerInterfaceManager::instance().callDataServer(
                                            "battleFriendInvited", {WireValue(uid)},
                                            [](const WireValue& r) { battleFriendInvitedHandler(r); });
                                        leave();
                                    }),
                                    guarded([this] { leave(); }), rt::Point{72, 540});
    }
    SoundManager::instance().playBGM(SoundType::bgmNoBattle);
    BlittingManager::instance().removeBlitData(EffectType::level_up);
    // With a question open, leaving is up to its two answers, which both call leave.
    if (!offer) leave();
}

// Static, so a reply arriving after the controller is gone does not touch it. The present total is
// passed as the fallback value.
void BattleResultController::battleFriendInvitedHandler(const WireValue& result) {
    PlayerData::instance().friendPoint = static_cast<int>(result[0].asInt(PlayerData::instance().friendPoint));
}

void BattleResultController::leave() {
    // Dropped before the map opens, so that screenRemoved, if it is called as this screen goes,
    // returns at once instead of cleaning up a second time.
    m_record.reset();
    for (auto& tile : m_tiles) tile->release();
    m_tiles.clear();
    if (auto screen = m_screen.lock()) takeOff(screen->getEgg_PN);
    PopUpManager::goToMap();
}

}  // namespace velmora
