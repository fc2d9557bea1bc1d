/*
 * Gathers two readiness flags from separate bus commands and opens the notice box when both are
 * set and the screen is free. Each command object is short-lived, so the flags sit in one shared
 * static that execute updates and the two getters read. A blocked opening leaves the flags set,
 * and a later command then tries again.
 */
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
#include "rt/base/WorldRegistry.hpp"

namespace velmora {
namespace {
// Which halves of the notice data have arrived since the box last opened.
struct Readiness {
    bool calendarDone = false;
    bool dataReady = false;
};
Readiness& readiness() {
    static Readiness r;
    [[maybe_unused]] static const bool registered = rt::WorldRegistry::keepValue("notice readiness", r, Readiness{});
    return r;
}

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

bool NoticeData_Update_COM::calendarDone() { return readiness().calendarDone; }
bool NoticeData_Update_COM::dataReady() { return readiness().dataReady; }

void NoticeData_Update_COM::execute(const IVOPtr& payload) {
    auto vo = std::dynamic_pointer_cast<NoticeData_Update_VO>(payload);
    if (!vo) return;
    auto& r = readiness();
    if (vo->type() == NoticeData_Update_VO::CALENDAR_TYPE) r.calendarDone = vo->ready();
    else if (vo->type() == NoticeData_Update_VO::DATA_TYPE) r.dataReady = vo->ready();
    if (!r.calendarDone || !r.dataReady) return;
    // The conditional makes a temporary string, which this reference keeps alive to the end of
    // execute.
    const std::string& curr = PopUpManager::exists() ? PopUpManager::instance().currPop : std::string();
    // Returning here or at the checks below keeps both flags, so the next notice command repeats
    // the test.
    if (blockingScreen(curr)) return;
    if (MessageBox_CP::onStage() || Confirm_CP::onStage() || NoticeBox_CP::onStage()) return;
    if (PlayerData::exists() && PlayerData::instance().helpON) return;
    NoticeBox_CP::instance().show();
    // Clearing both flags means the next opening needs both halves to report again.
    r = Readiness{};
}

}  // namespace velmora
