/*
 * Prepares the team screen, keeps its tap listener and totals the values of the team for display.
 * inil() does the fixed setup once, then at each opening refreshes the pet stage, the tile strip
 * and the figures. A tap on a tile travels from TeamController through TeamFormation_Click_COM
 * back to onTeamClick(), which opens the slot selection. The back button leads to the management
 * screen.
 */
#include "game/controller/pet/TeamMainController.hpp"

#include <array>
#include <string>

#include "game/controller/pet/PetShowStageController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/teamFormation/pop/TeamFormation_POP.hpp"
#include "org/utils/ButtonUtil.hpp"

namespace velmora {

// The listener is kept as a member because the destructor must remove the very object that inil()
// registers.
TeamMainController::TeamMainController(Token)
    : m_backBar(std::make_shared<BackBar_CP>()),
      m_onTeamClick(AbcDispatcher::listener([](const IVOPtr& payload) { onTeamClick(payload); })) {
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("MENU_PET_01"));
}

TeamMainController::~TeamMainController() {
    AbcDispatcher::removeEventListener(ComController_org::instance().TeamFormation_Click_COM, m_onTeamClick);
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
}

void TeamMainController::inil(const std::shared_ptr<TeamFormation_POP>& screen) {
    if (!screen) return;
    // Labels and the back bar are set up on the first opening only; what depends on the team is
    // refreshed below at each call.
    if (m_firstOpen) {
        m_firstOpen = false;
        m_screen = screen;
        screen->addChild(m_backBar);
        auto& lang = LanguageManager::instance();
        if (screen->Txt_static1_EB) screen->Txt_static1_EB->setText(lang.getValueById("UI_PET_Attribute"));
        // Holds the addresses of the screen's own fields, so the labels can be set in one loop
        // with a null test for each.
        const std::array<std::shared_ptr<rt::TextField>*, 8> labels = {
            &screen->Txt_static2_EB, &screen->Txt_static3_EB, &screen->Txt_static4_EB, &screen->Txt_static5_EB,
            &screen->Txt_static6_EB, &screen->Txt_static7_EB, &screen->Txt_static8_EB, &screen->Txt_static9_EB};
        // The text number is one behind the field number: Txt_static2_EB gets UI_PET_DATA_01 and
        // Txt_static9_EB gets UI_PET_DATA_08.
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (*labels[i]) (*labels[i])->setText(lang.getValueById("UI_PET_DATA_0" + std::to_string(i + 1)));
        if (screen->Txt_leader_EB) screen->Txt_leader_EB->setText(lang.getValueById("TM_LEADER_SKILL"));
    }
    auto shown = m_screen.lock();
    if (!shown) return;
    PetShowStageController::instance().show(shown, PlayerData::instance().petsForBattle, 0, 570);
    ButtonUtil::createButton(m_backBar->back_DB, [] { doReturn(); });
    // Taps on, tiles uncovered and glow on; with no focus slot given, all five tiles glow.
    TeamController::instance().show(shown, true, true, true);
    AbcDispatcher::addEventListener(ComController_org::instance().TeamFormation_Click_COM, m_onTeamClick);
    setProperty();
}

void TeamMainController::onTeamClick(const IVOPtr& payload) { PopUpManager::teamToTeamFormationSelect(payload); }

void TeamMainController::doReturn() { PopUpManager::teamToManagement(); }

// Sums are rebuilt from zero at each call, so it can be repeated after a change of team. Empty
// slots are skipped, and a team without pets shows zeros.
void TeamMainController::setProperty() {
    auto screen = m_screen.lock();
    if (!screen) return;
    const auto& pd = PlayerData::instance();
    long long hp = 0, heal = 0;
    std::array<long long, 5> attack{};
    for (const auto& pet : pd.petsForBattle) {
        if (!pet) continue;
        hp += pet->hpCurrent;
        heal += pet->healCurrent;
        // Attack is kept apart by element, with the element as index. Two members of element 1
        // with 300 and 200 give 500 in attack[1], shown in Txt_ATKB_EB. An element outside 0 to 4
        // adds no attack, which keeps the index within the array, though that pet's hp and heal
        // still count.
        if (pet->element >= 0 && pet->element < 5) attack[static_cast<std::size_t>(pet->element)] += pet->atkCurrent;
    }
    auto put = [](const std::shared_ptr<rt::TextField>& field, const std::string& text) {
        if (field) field->setText(text);
    };
    put(screen->Txt_HP_EB, std::to_string(hp));
    put(screen->Txt_RE_EB, std::to_string(heal));
    put(screen->Txt_ATKR_EB, std::to_string(attack[0]));
    put(screen->Txt_ATKB_EB, std::to_string(attack[1]));
    put(screen->Txt_ATKG_EB, std::to_string(attack[2]));
    put(screen->Txt_ATKL_EB, std::to_string(attack[3]));
    put(screen->Txt_ATKD_EB, std::to_string(attack[4]));
    put(screen->Txt_COST_EB, std::to_string(pd.ATK()));
    const auto& leader = pd.petsForBattle[0];
    // These defaults stay when there is no leader, when its skill id is -1 or when the id is not
    // in lskillDic. Writing them out also replaces the text of a former leader.
    std::string name = "None", detail;
    if (leader && leader->lskillId != -1) {
        if (auto it = pd.lskillDic.find(leader->lskillId); it != pd.lskillDic.end()) {
            name = it->second.name;
            detail = it->second.description;
        }
    }
    put(screen->Txt_SKILL_EB, name);
    put(screen->Txt_DETAIL_EB, detail);
}

}  // namespace velmora
