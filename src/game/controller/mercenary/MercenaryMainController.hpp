#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/FriendVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class DisplayObject;
class Event;
class MovieClip;
}  // namespace velmora::rt

namespace velmora {

class BackBar_CP;
class MercenaryMain_POP;

// The mercenary choice before a stage battle: the candidates (friends, then the other players the
// server offers), which of them may be asked now, the chosen one handed to the battle request,
// and the daily mercenary summary of the notice box. The list is loaded once per player and kept
// until a refresh or a change of player.
class MercenaryMainController : public Singleton<MercenaryMainController> {
public:
    static constexpr double TT = 43200000;  // 12 hours in ms
    static constexpr double BT = 3600000;   // 1 hour in ms

    static constexpr std::int64_t REFRESH_PAUSE_MS = 3000;

    explicit MercenaryMainController(Token);
    ~MercenaryMainController();

    // Each opening of the screen: loads the list for a new player (or the first time), else shows
    // the cached one filtered anew; wires the back bar (to the map) and the refresh button.
    void inil(const std::shared_ptr<MercenaryMain_POP>& pop = nullptr);
    // Disables the refresh button and reloads the friend list, then the candidates; the button
    // takes taps again 3 s after the new list is shown.
    void doRefresh();
    // The screen left the stage (event) or the game drops the controller (no event: the singleton
    // goes too): the cards are destroyed, the cached list stays.
    void destroy(rt::Event* event);
    // The game's teardown: destroy without an event when the controller exists.
    static void destroy() {
        if (exists()) instance().destroy(nullptr);
    }
    // A tap in the grid: a card opens the friend card with OK, Info and Back; the photo switch
    // flips the photos.
    void doClick(rt::DisplayObject* target);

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

    const std::shared_ptr<FriendVO>& chosen() const { return m_chosen; }

    // What the screen shows: the photo switch, then one card per listed candidate.
    const std::vector<std::shared_ptr<rt::DisplayObject>>& cells() const { return m_mercenarySprite; }
    bool refreshEnabled() const { return m_refreshEnabled; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    void loadAllMercenary();
    void showList();
    void showPage();
    void showDetail();
    void setRefreshEnabled(bool enabled);
    void clearMercenarySprite();

    std::string m_uid;
    bool m_loaded = false;
    std::vector<std::shared_ptr<FriendVO>> m_mercenaryList;
    std::shared_ptr<FriendVO> m_chosen;

    std::weak_ptr<MercenaryMain_POP> m_window;
    rt::ListenerId m_removedId = 0;
    int m_work = 0;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::shared_ptr<rt::MovieClip> m_refreshSprite;
    bool m_refreshEnabled = true;
    std::uint64_t m_timeOutUint = 0;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_mercenarySprite;
};

}  // namespace velmora
