#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/vo/CalendarVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

// The daily sign-in calendar: the days in row order and by id.
class CalendarData : public Singleton<CalendarData> {
public:
    using List = std::vector<std::shared_ptr<CalendarVO>>;
    explicit CalendarData(Token) {}

    // Each row [id, rewardType, reward] becomes a day; a repeated id is ignored.
    void load(const WireValue& rows);
    // [signMask, claimedMask]: bits 1..31 are the previous month's days, bits from 32 the
    // current month's, in list order (month of the server clock's date).
    void loadUserData(const WireValue& masks);
    void loadUserData(const WireValue& masks, int month);
    std::shared_ptr<CalendarVO> getItemById(const std::string& id) const;
    // The live list; none before a load.
    const std::optional<List>& items() const { return m_items; }
    // Taken only while no list is set and the value is set.
    void setItems(const std::optional<List>& items);

private:
    void rebuildIndex();
    std::optional<List> m_items;
    std::map<std::string, std::shared_ptr<CalendarVO>> m_byId;
};

}  // namespace velmora
