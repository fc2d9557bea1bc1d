#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/FriendVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

// The mercenary choice before a stage battle: the candidates (friends, then the other players the
// server offers), which of them may be asked now, the chosen one handed to the battle request,
// and the daily mercenary summary of the notice box. The list is loaded once per player and kept
// until a refresh or a change of player.
class MercenaryMainController : public Singleton<MercenaryMainController> {
public:
    static constexpr double TT = 43200000;  // 12 hours in ms
    static constexpr double BT = 3600000;   // 1 hour in ms

    explicit MercenaryMainController(Token) {}

    // Each opening of the screen: loads the list for a new player, else shows the cached one.
    void inil();
    // Reloads the friend list and then the candidates.
    void doRefresh();

    // A friend may be asked when seen within 12 h and not used within the last hour; another
    // player always may. Both spans are whole ms of the server clock.
    static bool isListed(const FriendVO& candidate, double nowMs);
    // The "getAllMercenary" reply: the friend list first, then every row not flagged a friend.
    void completeLoadMercenary(const WireValue& reply);
    // The candidates shown now: strangers who became friends take the friend's record, then the
    // filter above.
    std::vector<std::shared_ptr<FriendVO>> readMercenaryList(double nowMs);
    const std::vector<std::shared_ptr<FriendVO>>& mercenaryList() const { return m_mercenaryList; }
    const std::string& loadedFor() const { return m_uid; }

    // The card tapped last.
    void choose(std::shared_ptr<FriendVO> candidate) { m_chosen = std::move(candidate); }
    // Confirm: a candidate with a pet becomes the mercenary and the battle is requested; else the
    // message that a mercenary cannot be taken. Returns whether the request went out.
    bool doApply();

    // The daily summary, asked for when the last exit lies on another date than the server clock.
    static void getMercenaryData();
    // Whole dates in the device's time zone (not merely the day of the month).
    static bool sameDate(double aMs, double bMs);
    // Shows a reply of three numbers and marks the day as done; a shorter reply shows nothing.
    static bool completeLoadMercenaryData(const WireValue& reply);

private:
    void loadAllMercenary();

    std::string m_uid;
    bool m_loaded = false;
    std::vector<std::shared_ptr<FriendVO>> m_mercenaryList;
    std::shared_ptr<FriendVO> m_chosen;
};

}  // namespace velmora
