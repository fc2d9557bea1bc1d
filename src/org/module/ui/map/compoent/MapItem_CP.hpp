#pragma once
#include <cstdint>
#include <memory>

#include "game/data/vo/MapVO.hpp"
#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// One map level in an area's list: its name, bouts and energy cost, the countdown of an event
// level or the drop bonus of an ordinary one, the cleared mark and the story button of a cleared
// level with a story. The row takes taps from creation; its texts do not. Lent and given back by
// ObjectPools (fetchMapItem binds a new row to MapItem_CP_view).
class MapItem_CP : public PopUpBase {
public:
    MapItem_CP();

    std::shared_ptr<rt::MovieClip> Txt_state_DB, Txt_story_DB;
    std::shared_ptr<rt::TextField> Txt_bout_EB, Txt_stamina_EB, Txt_level_name_EB, Txt_activityTime_EB;
    const ViewFieldTable& fieldTable() const override;

    // The level shown, looked up by id in the player's world; null before data or after destroy.
    MapVO* data() const;
    int mapID() const { return m_mapID; }
    // Fills the row from the level at the server time now (seconds): texts, visibility by state,
    // the cleared mark, the countdown or bonus text and the story button.
    void setData(const MapVO& level, std::int64_t now);
    // Raises the row (never lowers it): the level's state becomes state, 1 shows the row, 2 also
    // the cleared mark.
    void setState(int state);
    // The countdown of a visible event row; a closed window shows its end text and stops taps.
    void updateActivityTime(std::int64_t now);
    // The drop bonus text of the level, empty while no bonus runs.
    void updateDropRate(std::int64_t now);
    // Empties the texts, hides both marks, forgets the level, takes taps again and leaves the parent.
    void destroy();
    // Whether the event window of this row has closed while it is shown (the row ignores taps).
    bool closed() const { return m_closed; }

    int index = 0;
    bool dir = false;

protected:
    void init() override;

private:
    int m_mapID = -1;
    bool m_closed = false;
    double m_nameWidth = 0;
};

}  // namespace velmora
