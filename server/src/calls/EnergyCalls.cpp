// The hourly refresh: energy, friend points, friends added by others, friend milestones, time.
#include "CallContext.hpp"
#include "Rows.hpp"
#include "calls/GameCalls.hpp"
#include "calls/GameSupport.hpp"

namespace velmora::server::game {
namespace {

// Settles and then stores: savePlayer comes after both settledPlayer and settleSeasonGift, so
// whatever they changed in the row is kept. Without the save, the client would be shown values
// that the stored row does not have.
WireValue recoverStamina(CallContext& ctx) {
    auto p = settledPlayer(ctx);
    if (!p) return loginFirst();
    settleSeasonGift(ctx, *p);
    ctx.players.savePlayer(*p);
    return WireValue::array({p->stamina, WireValue::number(static_cast<double>(p->staminaRecover)), p->pvpStamina,
                             WireValue::number(static_cast<double>(p->pvpStaminaRecover))});
}

WireValue getFriendPoint(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    return WireValue::array({p->friendPoint});
}

WireValue getSynsUserFriend(CallContext& ctx) {
    // No row means no news, so count stays 0. The read has to come before the DELETE, which clears
    // what noteNewFriend in FriendCalls.cpp added up.
    SQLite::Statement& st = ctx.db.prepare("SELECT new_count FROM friend_news WHERE owner = ?");
    st.bind(1, ctx.playerUid);
    int count = 0;
    if (st.executeStep()) count = st.getColumn(0).getInt();
    // Reported once: the client fetches the friend list when the count is above 0.
    ctx.db.exec("DELETE FROM friend_news WHERE owner = ?", ctx.playerUid);
    return WireValue::array({count});
}

WireValue getUserFriendHistoryData(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    return makeFriendData(ctx.players.claimedMilestones(p->uid), p->friendsMade);
}

// Milliseconds since the epoch stay far below 2^53, so the double carries them exactly.
WireValue synsTime(CallContext& ctx) { return WireValue::array({WireValue::number(static_cast<double>(ctx.nowMs))}); }

}  // namespace

// The trailing true marks handlers that only read. recoverStamina saves the player and
// getSynsUserFriend deletes its row, so they are registered without it.
void registerEnergyCalls(CallTable& t) {
    addDataCall(t, "recoverStamina", recoverStamina);
    addDataCall(t, "getFriendPoint", getFriendPoint, true);
    addDataCall(t, "getSynsUserFriend", getSynsUserFriend);
    addDataCall(t, "getUserFriendHistoryData", getUserFriendHistoryData, true);
    addDataCall(t, "synsTime", synsTime, true);
}

}  // namespace velmora::server::game
