#pragma once
#include <memory>
#include <vector>

#include "game/data/vo/NoticeVO.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

// The notices of the game, shop and summon screens.
class NoticeData : public Singleton<NoticeData> {
public:
    using List = std::vector<std::shared_ptr<NoticeVO>>;
    static constexpr int GAME_NOTICE_TYPE = 1;
    static constexpr int SHOP_NOTICE_TYPE = 2;
    static constexpr int SUMMON_NOTICE_TYPE = 3;

    explicit NoticeData(Token) {}
    // Sends "getAllNotice"; the reply replaces the four lists and raises NoticeData_Update_COM.
    void loadNoticeByServer();
    void onNotices(const WireValue& rows);

    // Copies; empty before any reply.
    List notices() const { return m_all; }
    List gameNotice() const { return m_game; }
    List shopNotice() const { return m_shop; }
    List summonNotice() const { return m_summon; }

private:
    List m_all, m_game, m_shop, m_summon;
};

}  // namespace velmora
