/*
 * Draws the header from the PlayerData record and moves it on and off popLayer2. init builds the
 * outlined texts, the counters and the leader's element icon once and then sets m_ready; until
 * that flag is set, updata and the smaller update methods return at once. show therefore adds the
 * header to the layer before it asks for the redraw. updata refreshes everything, while the other
 * update methods refresh one part after a single value has changed. The first draw also measures
 * the layout's full bar widths, from which later bar lengths are worked out.
 */
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"

#include <algorithm>
#include <cmath>

#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/ServerTime.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {
namespace {
constexpr int kEnergyPeriod = 600;  // seconds per energy point
constexpr int kArenaPeriod = 180;   // seconds per arena energy point
constexpr int kEnergyKind = 1;
constexpr int kArenaEnergyKind = 2;
constexpr double kRankX = 335;   // the arena rank's place when its label leaves room
constexpr double kRankGap = 12;  // at least this much from the end of the label's text to the rank

// Null until GlobalManager has been made; show then skips adding the header, and hide returns
// early.
rt::Sprite* headerLayer() { return GlobalManager::exists() ? GlobalManager::instance().popLayer2.get() : nullptr; }

std::string text(const char* id) {
    return LanguageManager::exists() ? LanguageManager::instance().getValueById(id) : std::string();
}

// Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are skipped. A
// label of two Japanese characters takes six bytes but counts as 2, which drawLevel needs for its
// 24 px per character.
std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::shared_ptr<StrokeText_CP> outlined(double x, double y, double size, std::uint32_t color) {
    auto t = std::make_shared<StrokeText_CP>();
    t->setX(x);
    t->setY(y);
    t->setTextFormat(rt::TextFormat("Arial", size, color));
    return t;
}

// Auto-size is RIGHT so that a longer amount extends to the left instead of running off to the
// right.
std::shared_ptr<ShadowText_CP> counter(std::uint32_t color, std::uint32_t shadow, double y) {
    auto t = std::make_shared<ShadowText_CP>(200);
    t->setColor(color);
    t->setScolor(shadow);
    t->setShadow(2);
    t->setAutoSize(rt::TextFieldAutoSize::RIGHT);
    t->setX(400);
    t->setY(y);
    return t;
}
}  // namespace

// Extends the base class's table, so the fields that PopUpBase binds stay bound. The table is
// built on the first call and shared afterwards.
const ViewFieldTable& PlayerInfo_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("experience_bar_DB", &PlayerInfo_POP::experience_bar_DB)
                                            .field("strength_bar_DB", &PlayerInfo_POP::strength_bar_DB)
                                            .field("PVPStrength_bar_DB", &PlayerInfo_POP::PVPStrength_bar_DB)
                                            .field("Txt_strength_value_EB", &PlayerInfo_POP::Txt_strength_value_EB)
                                            .field("Txt_PVPStrength_value_EB", &PlayerInfo_POP::Txt_PVPStrength_value_EB)
                                            .field("staminaTime_DB", &PlayerInfo_POP::staminaTime_DB)
                                            .field("pvpStaminaTime_DB", &PlayerInfo_POP::pvpStaminaTime_DB)
                                            .field("strength_DB", &PlayerInfo_POP::strength_DB)
                                            .field("pvp_strength_DB", &PlayerInfo_POP::pvp_strength_DB)
                                            .field("go_store_DB", &PlayerInfo_POP::go_store_DB);
    return table;
}

PlayerInfo_POP::PlayerInfo_POP(Key) {
    bindView(DialogParts::layout("PlayerInfo_POP_view"));
    setName("PlayerInfo_POP");
}

// Can be called while the header is already up: it is then redrawn and keeps its depth, because
// addChild runs only when the layer is not yet its parent. The alpha rises from its present value,
// so a header that is fully opaque shows no fade.
void PlayerInfo_POP::show() {
    auto& header = instance();
    header.calls.push_back("show");
    auto self = std::static_pointer_cast<PlayerInfo_POP>(header.shared_from_this());
    if (rt::Sprite* layer = headerLayer(); layer && header.parent() != layer) layer->addChild(self);
    header.updata();
    header.setVisible(true);
    // A fade-out from hide may still be pending; left running, its onComplete would take the
    // header off the layer again after this show.
    rt::Tween::killTweensOf(rt::TweenTarget::of(self));
    rt::TweenVars vars;
    vars.set("alpha", 1);
    vars.delay = 0.6;
    rt::Tween::to(self, 0.6, std::move(vars));
}

// The request goes into calls even when there is nothing to hide, so calls lists what was asked
// and not what was done.
void PlayerInfo_POP::hide() {
    auto& header = instance();
    header.calls.push_back("hide");
    rt::Sprite* layer = headerLayer();
    if (!layer || header.parent() != layer) return;
    auto self = std::static_pointer_cast<PlayerInfo_POP>(header.shared_from_this());
    rt::Tween::killTweensOf(rt::TweenTarget::of(self));
    // The callback holds only a weak pointer, so it adds no owner to the header, and it checks the
    // parent again because the header may have left its layer before the fade ends.
    std::weak_ptr<PlayerInfo_POP> weak = self;
    rt::TweenVars vars;
    vars.set("alpha", 0);
    vars.delay = 0.1;
    vars.onComplete = [weak] {
        auto h = weak.lock();
        if (h && h->parent()) h->parent()->removeChild(h.get());
    };
    rt::Tween::to(self, 0.4, std::move(vars));
}

void PlayerInfo_POP::init() {
    PopUpBase::init();
    // The energy purchases go to the shop (ENERGY, 1 and PVP_ENERGY, 2); its controller is a stand-in until the shop lands.
    ButtonUtil::createButton(strength_DB, [] { ShopMainController::instance().clickToBuyEnergy(kEnergyKind); });
    ButtonUtil::createButton(pvp_strength_DB,
                             [] { ShopMainController::instance().clickToBuyEnergy(kArenaEnergyKind); });
    ButtonUtil::createButton(go_store_DB, [] { Common_POP::instance().shopClick(); });

    // The pieces are made on the first run only. A later run reuses them and just sets their fixed
    // texts and places again.
    if (!Txt_player_name_EB) {
        Txt_player_name_EB = outlined(56, 8, 24, 0xFFFFFF);
        Txt_player_name_EB->setTfwidth(400);
        Txt_player_name_EB->setTfheigth(30);
        Txt_Level_Text_EB = outlined(0, 8, 24, 0xFFFFFF);
        Txt_pvp_level_Text_EB = outlined(240, 15, 18, 0xF6D18D);
        Txt_pvp_level_EB = outlined(335, 15, 18, 0xF6D18D);
        // These outlined twins exist only when the layout supplies the plain field, so updata
        // tests each of them before use.
        if (Txt_strength_value_EB) Txt_strength_value_BM = StrokeText_CP::create(Txt_strength_value_EB, false);
        if (Txt_PVPStrength_value_EB)
            Txt_PVPStrength_value_BM = StrokeText_CP::create(Txt_PVPStrength_value_EB, false);
        Txt_player_rank_CN = ObjectPools::fetchCNmber();
        Txt_player_rank_CN->setY(8);
        Txt_gold_coin_ST = counter(0xF6D18D, 0xDB891D, 105);
        Txt_magic_ston_ST = counter(0x5BDDEA, 0x286A9A, 65);
        elementIcon = std::make_shared<BitmapReuse>();
        elementIcon->setName("elementIcon");
    }
    Txt_pvp_level_Text_EB->setText(text("PVP_20"));
    Txt_pvp_level_Text_EB->drawStroke();
    Txt_Level_Text_EB->setText(text("UI_0904_03"));
    if (staminaTime_DB) staminaTime_DB->setText("");
    if (pvpStaminaTime_DB) pvpStaminaTime_DB->setText("");
    elementIcon->setX(30);
    elementIcon->setY(10);
    // The order of this list is the stacking order, with the element icon lowest and the gem
    // counter on top.
    for (const rt::DisplayObjectPtr& piece :
         std::vector<rt::DisplayObjectPtr>{elementIcon, Txt_player_name_EB, Txt_Level_Text_EB, Txt_pvp_level_Text_EB,
                                           Txt_pvp_level_EB, Txt_player_rank_CN, Txt_gold_coin_ST, Txt_magic_ston_ST})
        addChild(piece);
    // Set last, because the update methods use the pieces made above without testing them for
    // null.
    m_ready = true;
}

// The leader is the pet in battle slot 0. An empty slot gives -1, which callers must check before
// using the result as an index.
int PlayerInfo_POP::leaderElement() {
    const auto& leader = PlayerData::instance().petsForBattle[0];
    return leader ? leader->element : -1;
}

// The current time is in seconds but recoverMs is in milliseconds, hence the division. With a
// period of 600 and the last point 130 s ago, (600 - 130) / 60 = 7.83 becomes 8 minutes. The clamp
// gives 0 when the last point is older than a period, and the whole period (10 minutes here) when
// it lies in the future.
int PlayerInfo_POP::minutesToNextPoint(std::int64_t nowSeconds, double recoverMs, int period) {
    double e = static_cast<double>(nowSeconds) - recoverMs / 1000;
    e = std::clamp(e, 0.0, static_cast<double>(period));
    return static_cast<int>(std::ceil((period - e) / 60));
}

void PlayerInfo_POP::updata() {
    if (!m_ready) return;
    auto& p = PlayerData::instance();
    // A negative value means not measured yet. The width must be read before the first setWidth
    // below; read later, an already shortened bar would be taken for the full one. The arena bar
    // needs no such value because it is scaled by a ratio.
    if (m_expFull < 0 && experience_bar_DB) m_expFull = experience_bar_DB->width();
    if (m_strengthFull < 0 && strength_bar_DB) m_strengthFull = strength_bar_DB->width();

    if (Txt_strength_value_BM) {
        Txt_strength_value_BM->setText(std::to_string(p.stamina()) + "/" + std::to_string(p.staminaMax));
        Txt_strength_value_BM->drawStroke();
    }
    if (Txt_PVPStrength_value_BM) {
        Txt_PVPStrength_value_BM->setText(std::to_string(p.pvpStamina()) + "/" + std::to_string(p.pvpStaminaMax));
        Txt_PVPStrength_value_BM->drawStroke();
    }
    updateExperienceBar();
    // A zero maximum shows an empty bar instead of dividing by zero.
    if (strength_bar_DB)
        strength_bar_DB->setWidth(p.staminaMax > 0 ? m_strengthFull * p.stamina() / p.staminaMax : 0);
    if (PVPStrength_bar_DB)
        PVPStrength_bar_DB->setScaleX(p.pvpStaminaMax > 0 ? static_cast<double>(p.pvpStamina()) / p.pvpStaminaMax : 0);

    const int element = leaderElement();
    Txt_player_name_EB->setText(p.name);
    // The colour table is indexed only after a range check, so no leader (-1) or an element beyond
    // the table gives white.
    Txt_Level_Text_EB->setColor(element >= 0 && element < static_cast<int>(Constants::colorArr.size())
                                    ? Constants::colorArr[element]
                                    : 0xFFFFFF);
    Txt_gold_coin_ST->setText(std::to_string(p.gold()));
    Txt_magic_ston_ST->setText(std::to_string(p.diamond));
    drawLevel(true);
    if (element >= 0) {
        elementIcon->setVisible(true);
        // One factor, taken from the picture's width, goes to both axes and keeps the proportions:
        // a 48 px wide picture is drawn at 0.5. Without picture data the scale is left alone.
        elementIcon->setBitmapDataClassName("element_" + std::to_string(element));
        // The shared element pictures are drawn larger; the header shows them 24 px wide.
        if (const auto& data = elementIcon->rt::Bitmap::bitmapData(); data && data->width() > 0)
            elementIcon->setScaleX(24.0 / data->width()), elementIcon->setScaleY(24.0 / data->width());
    } else {
        // No leader: no element to show.
        elementIcon->setVisible(false);
    }
    Txt_player_name_EB->drawStroke();
    Txt_Level_Text_EB->drawStroke();

    Txt_pvp_level_Text_EB->setVisible(true);
    Txt_pvp_level_EB->setVisible(true);
    // A ranking of 0 or less counts as unranked and shows a text from the language table instead
    // of a number.
    if (p.pvpRanking > 0) {
        Txt_pvp_level_EB->setText(std::to_string(p.pvpRanking));
        Txt_pvp_level_EB->drawStroke();
    } else {
        // Plain text: no outline picture of an earlier rank stays.
        Txt_pvp_level_EB->destory();
        Txt_pvp_level_EB->setTextField(Txt_pvp_level_EB->textField());
        // An earlier outline hid the field; the plain text must show.
        Txt_pvp_level_EB->textField()->setVisible(true);
        Txt_pvp_level_EB->setText(text("PVP_25"));
    }
    Txt_pvp_level_Text_EB->drawStroke();
    // Comes after the label has been drawn, since the rank's place depends on the width of the
    // label's text.
    placeRank();
    updateStaminaTime();
    updatePVPStaminaTime();
}

// Redraws the level number and, when place is true, aligns it with its label. Without a leader the
// digits use the style of element 0, because setNumber is not given the -1.
void PlayerInfo_POP::drawLevel(bool place) {
    const int element = leaderElement();
    Txt_player_rank_CN->setNumber(PlayerData::instance().level, element >= 0 ? element : 0);
    if (!place) return;
    const double w = Txt_player_rank_CN->width();
    // The number ends at x = 610 however many digits it has, and the label ends 10 px before it,
    // counted at 24 px per character. A 40 px number starts at 570; a label of three characters
    // then starts at 600 - 40 - 72 = 488 and ends at 560.
    Txt_player_rank_CN->setX(610 - w);
    Txt_player_rank_CN->setY(8);
    Txt_Level_Text_EB->setX(600 - w - 24 * static_cast<double>(characters(Txt_Level_Text_EB->text())));
}

void PlayerInfo_POP::placeRank() {
    // The label's width is that of its text in the current language (wider in Japanese), so the
    // rank moves right when the label would reach it.
    const double labelEnd = Txt_pvp_level_Text_EB->x() + Txt_pvp_level_Text_EB->textField()->textWidth();
    // The label starts at 240. A text 80 px wide gives 240 + 80 + 12 = 332, so the rank stays at
    // 335; one 100 px wide pushes it to 352.
    Txt_pvp_level_EB->setX(std::max(kRankX, std::ceil(labelEnd + kRankGap)));
}

// Can run before the first updata, so it measures the full width itself if that is still unknown.
void PlayerInfo_POP::updateExperienceBar() {
    if (!m_ready) return;
    auto& p = PlayerData::instance();
    if (m_expFull < 0 && experience_bar_DB) m_expFull = experience_bar_DB->width();
    if (experience_bar_DB) {
        // Rounded down to whole pixels: 30 of 90 points on a 200 px bar gives 66. A requirement of
        // zero shows an empty bar, and points beyond the requirement are capped at the full width
        // by the next line.
        double w = p.expRequire > 0 ? std::floor(m_expFull * p.expCurrent() / p.expRequire) : 0;
        experience_bar_DB->setWidth(std::min(w, m_expFull));
    }
    // The number is redrawn without being moved; alignment for a different digit count is left to
    // updata.
    drawLevel(false);
}

// Shows the minutes to the next energy point, or clears the text once energy is at its maximum. It
// reads the server time when called, so the shown minutes count down only if it is called again.
void PlayerInfo_POP::updateStaminaTime() {
    if (!m_ready || !staminaTime_DB) return;
    auto& p = PlayerData::instance();
    if (p.stamina() < p.staminaMax) {
        const int m = minutesToNextPoint(ServerTime::instance().currentServerTime(), p.staminaRecover, kEnergyPeriod);
        staminaTime_DB->setText(std::to_string(m) + text("UI_0917_04"));
    } else {
        staminaTime_DB->setText("");
    }
}

// Works like updateStaminaTime on the arena values, with the shorter 180 s period, so the text
// starts from 3 minutes at most.
void PlayerInfo_POP::updatePVPStaminaTime() {
    if (!m_ready || !pvpStaminaTime_DB) return;
    auto& p = PlayerData::instance();
    if (p.pvpStamina() < p.pvpStaminaMax) {
        const int m = minutesToNextPoint(ServerTime::instance().currentServerTime(), p.pvpStaminaRecover, kArenaPeriod);
        pvpStaminaTime_DB->setText(std::to_string(m) + text("UI_0917_04"));
    } else {
        pvpStaminaTime_DB->setText("");
    }
}

}  // namespace velmora
