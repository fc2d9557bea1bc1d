/*
 * Shows one reward tile and reports a tap on its button through the claim action it was given. The
 * constructor builds the picture side, where a tap opens the pet's details; checkBtn then sets
 * label and button state from the player record, and setChoose may replace the label afterwards.
 * setButton keeps wiring, greying and glow in step with that state. The number display comes from
 * a shared pool, so the owner must call destroy to give it back.
 */
#include "org/module/ui/socialMain/component/RewardRender.hpp"

#include <algorithm>

#include "game/data/PlayerData.hpp"
#include "game/effect/Blitting.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/EffectUtil.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"

namespace velmora {

namespace {
// The marker and the friend count stand in the tile's top left corner, the head right of them.
constexpr double kHeadX = 48, kHeadY = 4, kHead = 50;
constexpr double kDigitScale = 0.46;
// The label of a tile whose button picks one pet of a choice.
constexpr const char* kChooseLabel = "选择";

}  // namespace

// Reads a pet id from a number, a string of digits, or an array holding exactly one of these, and
// gives 0 for other shapes. So 12, "12" and ["12"] all give 12, while [12, 15], "-3" and an empty
// array give 0.
int RewardRender::singleId(const nlohmann::json& petId) {
    const nlohmann::json* v = &petId;
    if (v->is_array()) {
        if (v->size() != 1) return 0;
        v = &(*v)[0];
    }
    if (v->is_number()) return v->get<int>();
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        // Nine digits at most keep the value within a 32-bit int: 999999999 fits, while ten digits
        // could exceed 2147483647 and make std::stoi throw.
        if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        return std::stoi(s);
    }
    return 0;
}

RewardRender::RewardRender(nlohmann::json petId, int friendNum, ClaimAction claim)
    : m_petId(std::move(petId)), m_friendNum(friendNum), m_claim(std::move(claim)) {
    setName("RewardRender");
    if (rt::Library* lib = rt::Library::current())
        if (auto clip =
                std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("MakeFriendRewardRender")))
            bindView(clip, true);  // its children have names of no binding suffix
    // The code below uses container without a check, so a tile whose view is absent or has no such
    // child gets an empty one.
    if (!container) {
        container = std::make_shared<rt::Sprite>();
        addChild(container);
    }
    const int id = singlePet();
    // No kind is found for a choice of several pets or an unknown id; the tile then shows the
    // "unknown_bg" picture and passes 3 as the number's element.
    std::shared_ptr<PetVO> kind = id > 0 ? SearchUtil::searchPetID(id) : nullptr;
    m_head = std::make_shared<BitmapReuse>(kind ? kind->ID_prefix() : std::string("unknown_bg"), true);
    m_head->setName("head");
    m_head->setX(kHeadX);
    m_head->setY(kHeadY);
    m_head->setWidth(kHead);
    m_head->setHeight(kHead);
    container->addChild(m_head);
    m_marker = std::make_shared<BitmapReuse>("addFriend_icon", true);
    m_marker->setName("marker");
    m_marker->setX(2);
    m_marker->setY(3);
    m_marker->setWidth(20);
    m_marker->setHeight(20);
    container->addChild(m_marker);
    m_number = ObjectPools::fetchCNmber();
    m_number->setNumber(friendNum, kind ? kind->element : 3);
    m_number->setScaleX(kDigitScale);
    m_number->setScaleY(kDigitScale);
    m_number->setX(22);
    m_number->setY(4);
    container->addChild(m_number);
    // Head, marker and number take no taps of their own, so the container receives them and one
    // listener serves the whole picture.
    container->setMouseChildren(false);
    container->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event& e) {
        // Stops the tap from travelling on to the views that contain the tile. A tile without a
        // single pet swallows it and opens nothing.
        e.stopPropagation();
        if (const int pet = singlePet(); pet > 0)
            if (auto kindVO = SearchUtil::searchPetID(pet)) PopUpManager::goToPetDetail(kindVO, "PetCollection", 4);
    });
}

const ViewFieldTable& RewardRender::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("container", &RewardRender::container)
                                            .field("getRewardBtn", &RewardRender::getRewardBtn);
    return table;
}

std::string RewardRender::label() const {
    if (!getRewardBtn) return {};
    auto t = std::dynamic_pointer_cast<rt::TextField>(getRewardBtn->getChildByName("_txt"));
    return t ? t->text() : std::string();
}

void RewardRender::setLabel(const std::string& text) {
    if (!getRewardBtn) return;
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(getRewardBtn->getChildByName("_txt"))) t->setText(text);
}

// A claimed milestone is tested first and stays disabled whatever the friend count. Otherwise the
// button is on from the exact count upward: for a milestone of 5, 4 friends leave it off and 5
// turn it on.
void RewardRender::checkBtn() {
    const auto& pd = PlayerData::instance();
    auto& lang = LanguageManager::instance();
    const auto& claimed = pd.hasMakeFriendsReward;
    if (std::find(claimed.begin(), claimed.end(), m_friendNum) != claimed.end()) {
        setLabel(lang.getTextByID("EVENT_1023_07"));
        setButton(false);
    } else {
        setLabel(lang.getTextByID("EVENT_1023_10"));
        setButton(pd.makeFriendsNum >= m_friendNum);
    }
}

// Turning the choice on only changes the label and the flag handed to the claim action. Turning it
// off leaves the label alone, which checkBtn can write again.
void RewardRender::setChoose(bool v) {
    m_choose = v;
    if (v) setLabel(kChooseLabel);
}

// Switches the button between tappable with a glow and grey without one. It may run repeatedly
// with the same value, as each redraw of the panel checks the tiles again.
void RewardRender::setButton(bool on) {
    m_on = on;
    if (!getRewardBtn) return;
    // Wired afresh each time: every listener of the button is the wiring's own.
    getRewardBtn->removeAllEventListeners();
    if (on) {
        // Undoes the grey look an earlier off state may have left, before the button is wired
        // again.
        EffectUtil::reset(*getRewardBtn);
        ButtonUtil::createButton(getRewardBtn, [this] {
            // The claim may replace the tiles, this one included: it runs on copies.
            auto keep = self();
            // destroy sets both m_claim and m_petId to null, and the claim may trigger it, so the
            // members cannot be relied on during the call; keep holds the tile itself alive until
            // the call returns.
            const ClaimAction claim = m_claim;
            const nlohmann::json petId = m_petId;
            if (claim) claim(petId, m_friendNum, m_choose);
        });
        // Started only if none is running, so repeated checks do not stack effects. Its origin is
        // 14 left of and above the head's, at (34, -10).
        if (!m_glow)
            m_glow = BlittingManager::instance().playEffect(EffectType::skill_active, container.get(), kHeadX - 14,
                                                            kHeadY - 14, false, true);
    } else {
        getRewardBtn->setMouseEnabled(false);
        getRewardBtn->setMouseChildren(false);
        EffectUtil::setGray(*getRewardBtn);
        if (m_glow) {
            m_glow->stop();
            if (auto* p = m_glow->parent()) p->removeChild(m_glow.get());
            // Cleared so that a later switch to on starts a new effect.
            m_glow.reset();
        }
    }
}

// Takes the tile apart and removes it from its parent. Each part is checked and then reset, so a
// second call passes over what is already gone.
void RewardRender::destroy() {
    for (auto* picture : {&m_head, &m_marker}) {
        if (!*picture) continue;
        if (auto* p = (*picture)->parent()) p->removeChild(picture->get());
        (*picture)->destroy();
        picture->reset();
    }
    if (m_number) {
        // The number is detached before it goes back to the pool, so the next tile to fetch it
        // does not receive a child of this one.
        if (auto* p = m_number->parent()) p->removeChild(m_number.get());
        ObjectPools::storeCNmber(m_number);
        m_number.reset();
    }
    if (m_glow) {
        m_glow->stop();
        if (auto* p = m_glow->parent()) p->removeChild(m_glow.get());
        m_glow.reset();
    }
    if (getRewardBtn) getRewardBtn->removeAllEventListeners();
    // This listener captures the tile by raw pointer, so it must not outlive it on a container
    // that is still held elsewhere.
    if (container) container->removeEventListeners(rt::MouseEvent::CLICK);
    m_claim = nullptr;
    m_petId = nullptr;
    // Comes last because the parent may hold the final reference; no member is used after it.
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace velmora
