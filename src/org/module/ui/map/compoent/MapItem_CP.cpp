/*
 * Shows one level in a reusable row that keeps only the level's id and looks the record up through
 * data(). setData paints the whole row, then either updateActivityTime or updateDropRate fills the
 * one text field they share, depending on whether the level is an event. Both can be called again
 * with a newer time to refresh that text. setState raises the state in the level's record, and
 * destroy resets the row for its next level.
 */
#include "org/module/ui/map/compoent/MapItem_CP.hpp"

#include <cmath>
#include <string>

#include "game/controller/MapController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/utils/DisplayObjectUtil.hpp"

namespace velmora {

namespace {
std::string num(std::int64_t v) { return std::to_string(v); }
}  // namespace

MapItem_CP::MapItem_CP() { setName("MapItem_CP"); }

const ViewFieldTable& MapItem_CP::fieldTable() const {
    // Built once, on the first call, and shared by all rows: it holds pointers to members, not the
    // fields of one row.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_state_DB", &MapItem_CP::Txt_state_DB)
                                            .field("Txt_story_DB", &MapItem_CP::Txt_story_DB)
                                            .field("Txt_bout_EB", &MapItem_CP::Txt_bout_EB)
                                            .field("Txt_stamina_EB", &MapItem_CP::Txt_stamina_EB)
                                            .field("Txt_level_name_EB", &MapItem_CP::Txt_level_name_EB)
                                            .field("Txt_activityTime_EB", &MapItem_CP::Txt_activityTime_EB);
    return table;
}

void MapItem_CP::init() {
    // The name keeps the width the layout gives it, whatever an earlier outline widened it to.
    if (!Txt_level_name_EB) return;
    // The width is taken once, by whichever of init and setData first finds the field; later calls
    // restore it instead of measuring a width that may have changed.
    if (m_nameWidth <= 0) m_nameWidth = Txt_level_name_EB->width();
    Txt_level_name_EB->setWidth(m_nameWidth);
}

MapVO* MapItem_CP::data() const {
    return m_mapID < 0 ? nullptr : PlayerData::instance().getMapVOById(m_mapID);
}

void MapItem_CP::setData(const MapVO& level, std::int64_t now) {
    // The id comes first because the time updates below find the level through data(); with the
    // old id they would describe the previous level.
    m_mapID = level.id;
    setName("level_" + std::to_string(level.id));  // what scripts and the display tree call it
    m_closed = false;
    setMouseEnabled(true);
    for (auto* t : {Txt_bout_EB.get(), Txt_stamina_EB.get(), Txt_level_name_EB.get(), Txt_activityTime_EB.get()})
        if (t) t->setMouseEnabled(false);
    if (Txt_state_DB) Txt_state_DB->setMouseEnabled(false);
    if (m_nameWidth <= 0 && Txt_level_name_EB) m_nameWidth = Txt_level_name_EB->width();

    auto& lang = LanguageManager::instance();
    if (Txt_bout_EB) Txt_bout_EB->setText(lang.getTextByID("UI_0904_77") + ":" + num(level.boutNum));
    if (Txt_level_name_EB) {
        // The layout width is restored before the new text goes in, so a reused row does not
        // inherit the width of the last name.
        Txt_level_name_EB->setWidth(m_nameWidth);
        Txt_level_name_EB->setText(level.name);
    }
    if (Txt_stamina_EB) Txt_stamina_EB->setText(lang.getTextByID("HEAD_Stam") + ":" + num(level.staminaCost));
    if (Txt_state_DB) Txt_state_DB->setVisible(false);
    // State 0 hides the row, 1 shows it and 2 adds the cleared mark. This must precede
    // updateActivityTime, which does nothing on a hidden row.
    setVisible(level.displayState > 0);
    if (Txt_state_DB && level.displayState == 2) Txt_state_DB->setVisible(true);
    if (level.instance) updateActivityTime(now);
    else updateDropRate(now);
    // The story button needs a story id other than "-1", a cleared level and helpON unset, all at
    // once.
    if (Txt_story_DB)
        Txt_story_DB->setVisible(level.storyID != "-1" && level.displayState == 2 && !PlayerData::instance().helpON);
    if (Txt_level_name_EB) DisplayObjectUtil::moveText(Txt_level_name_EB);
}

void MapItem_CP::setState(int state) {
    MapVO* level = data();
    // A lower state is ignored: with the record at 2, a call with 1 changes nothing. An equal
    // state passes and repaints the marks.
    if (!level || level->displayState > state) return;
    level->displayState = state;
    if (Txt_state_DB) Txt_state_DB->setVisible(false);
    // Showing an event row here writes no countdown; that takes a later updateActivityTime call.
    if (state >= 1) setVisible(true);
    if (state == 2 && Txt_state_DB) Txt_state_DB->setVisible(true);
}

void MapItem_CP::updateActivityTime(std::int64_t now) {
    MapVO* level = data();
    if (!level || !level->instance || !visible() || !Txt_activityTime_EB) return;
    auto& lang = LanguageManager::instance();
    const double end = level->getEndTime(now);
    // The end second itself counts as closed: with an end of 1000, a now of 999 still counts down
    // and 1000 closes the row.
    if (static_cast<double>(now) >= end) {
        Txt_activityTime_EB->setText(lang.getTextByID("UI_DATA_05"));
        m_closed = true;
        setMouseEnabled(false);
        setMouseChildren(false);
        return;
    }
    const auto c = MapController::countdownOf(static_cast<std::int64_t>(end) - now);
    std::string text = lang.getTextByID("UI_0904_08") + ":";
    // At most two units are shown, and minutes only when hours are 0: 2 days 3 hours 10 minutes
    // gives days and hours, while 2 days 0 hours 10 minutes gives days and minutes.
    if (c.days > 0) text += num(c.days) + lang.getTextByID("UI_0904_27");
    if (c.hours > 0) text += num(c.hours) + lang.getTextByID("UI_0917_03");
    else text += num(c.minutes) + lang.getTextByID("UI_0917_04");
    Txt_activityTime_EB->setText(text);
}

void MapItem_CP::updateDropRate(std::int64_t now) {
    MapVO* level = data();
    if (!level || !Txt_activityTime_EB) return;
    // The text is cleared, not left alone, so an ended bonus or a reused row shows no old value.
    if (!level->dropStarting(now)) {
        Txt_activityTime_EB->setText("");
        return;
    }
    auto& lang = LanguageManager::instance();
    // Whole minutes left, rounded down: an end of 1000 at now 875 leaves 125 seconds and shows 2,
    // and the last 59 seconds show 0.
    const auto minutes = static_cast<std::int64_t>(std::floor((level->dropEndTime - static_cast<double>(now)) / 60.0));
    Txt_activityTime_EB->setText(num(level->droprate) + lang.getTextByID("UI_DATA_06") + ":" + num(minutes) +
                                 lang.getTextByID("UI_0917_04"));
}

void MapItem_CP::destroy() {
    for (auto* t : {Txt_bout_EB.get(), Txt_stamina_EB.get(), Txt_level_name_EB.get(), Txt_activityTime_EB.get()})
        if (t) t->setText("");
    if (Txt_state_DB) Txt_state_DB->setVisible(false);
    if (Txt_story_DB) Txt_story_DB->setVisible(false);
    // From here data() returns null, so late time updates do nothing. The measured name width is
    // kept, as it belongs to the layout and not to the level.
    m_mapID = -1;
    m_closed = false;
    index = 0;
    setName("MapItem_CP");
    setMouseEnabled(true);
    setMouseChildren(true);
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace velmora
