#include "org/events/command/notice/NoticeData_Update_COM.hpp"

#include <array>
#include <string_view>

#include "game/data/PlayerData.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/NoticeBox_CP.hpp"

namespace velmora {
namespace {
bool g_calendarDone = false;
bool g_dataReady = false;

// Screens over which the notice box never opens.
bool blockingScreen(std::string_view curr) {
    static constexpr std::array<std::string_view, 7> screens{
        PopUpType::Game_Start_POP,   PopUpType::Pet_Selecting_POP,     PopUpType::Battle_POP,
        PopUpType::BattleResult_POP, PopUpType::SummonResult_POP,      PopUpType::PetCompoundResult_POP,
        PopUpType::Summon_POP};
    for (auto s : screens)
        if (s == curr) return true;
    return false;
}
}  // namespace

bool NoticeData_Update_COM::calendarDone() { return g_calendarDone; }
bool NoticeData_Update_COM::dataReady() { return g_dataReady; }
void NoticeData_Update_COM::resetFlagsForTests() { g_calendarDone = g_dataReady = false; }

void NoticeData_Update_COM::execute(const IVOPtr& payload) {
    auto vo = std::dynamic_pointer_cast<NoticeData_Update_VO>(payload);
    if (!vo) return;
    if (vo->type() == NoticeData_Update_VO::CALENDAR_TYPE) g_calendarDone = vo->ready();
    else if (vo->type() == NoticeData_Update_VO::DATA_TYPE) g_dataReady = vo->ready();
    if (!g_calendarDone || !g_dataReady) return;
    const std::string& curr = PopUpManager::exists() ? PopUpManager::instance().currPop : std::string();
    if (blockingScreen(curr)) return;
    if (MessageBox_CP::onStage() || Confirm_CP::onStage() || NoticeBox_CP::onStage()) return;
    if (PlayerData::exists() && PlayerData::instance().helpON) return;
    NoticeBox_CP::instance().show();
    g_calendarDone = g_dataReady = false;
}

}  // namespace velmora
