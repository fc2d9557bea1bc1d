/*
 * Requests all notices and, on the reply, sorts them by type into one list per screen plus a
 * combined list, then raises the update event. A notice found in two lists is the same shared
 * record.
 */
#include "game/data/NoticeData.hpp"

#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/net/ServerInterfaceManager.hpp"

namespace velmora {

void NoticeData::loadNoticeByServer() {
    ServerInterfaceManager::instance().callDataServer("getAllNotice", {},
                                                      [](const WireValue& r) { NoticeData::instance().onNotices(r); });
}

void NoticeData::onNotices(const WireValue& rows) {
    m_all.clear();
    m_game.clear();
    m_shop.clear();
    m_summon.clear();
    for (const auto& row : rows.items()) {
        auto vo = std::make_shared<NoticeVO>();
        vo->load(row);
        switch (vo->type()) {
            case GAME_NOTICE_TYPE:
                m_game.push_back(vo);
                break;
            case SHOP_NOTICE_TYPE:
                m_shop.push_back(vo);
                break;
            case SUMMON_NOTICE_TYPE:
                m_summon.push_back(vo);
                break;
            default:
                break;
        }
        // The move has to come after the switch, which still reads and copies the pointer. A row
        // of an unlisted type, say 4, ends up in this combined list only.
        m_all.push_back(std::move(vo));
    }
    AbcDispatcher::dispatchEvent(ComController_org::instance().NoticeData_Update_COM,
                                 std::make_shared<NoticeData_Update_VO>(NoticeData_Update_VO::DATA_TYPE, true));
}

}  // namespace velmora
