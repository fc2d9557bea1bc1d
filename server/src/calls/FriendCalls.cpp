// Friends: the list, invitations both ways, removal, search, milestone gifts and the Facebook
// binding calls. NPC players accept an invitation once it has waited a while, so the flows can be
// followed without a second real player.
#include "CallContext.hpp"
#include "Rows.hpp"
#include "calls/GameCalls.hpp"
#include "calls/GameRows.hpp"
#include "calls/GameSupport.hpp"

#include <algorithm>

namespace velmora::server::game {
namespace {

// An invitation created at 1,000,000 ms is picked up by npcAnswers from 1,060,000 ms on, the limit
// included.
constexpr std::int64_t kNpcAnswerMs = 60 * 1000;
// Passed to textList as the limit for the uid lists of accept, refuse and remove; when textList
// returns nothing, those calls answer badArguments.
constexpr std::size_t kMaxListArg = 100;

// The first new friend inserts a row with 1, and later ones raise it until getSynsUserFriend reads
// and deletes it. The owner is the side that sent the invitation, since the accepting side already
// knows the outcome.
void noteNewFriend(CallContext& ctx, const std::string& owner) {
    ctx.db.exec("INSERT INTO friend_news (owner, new_count) VALUES (?, 1) "
                "ON CONFLICT (owner) DO UPDATE SET new_count = new_count + 1",
                owner);
}

// A friendship is two mirrored rows, one per direction, so either player's list can be read by
// owner alone. Capacity is not checked here: callers compare friendCount with friendMax for both
// players first. Both row objects are changed and saved, so pass freshly loaded ones, or the save
// may write back old values.
void makeFriends(CallContext& ctx, PlayerRow& a, PlayerRow& b) {
    ctx.db.exec("INSERT OR IGNORE INTO friends (owner, friend) VALUES (?, ?)", a.uid, b.uid);
    ctx.db.exec("INSERT OR IGNORE INTO friends (owner, friend) VALUES (?, ?)", b.uid, a.uid);
    // Clears invitations in both directions, so one that crossed with the accepted one does not
    // stay open between two friends.
    ctx.db.exec("DELETE FROM invitations WHERE (from_uid = ? AND to_uid = ?) OR (from_uid = ? AND to_uid = ?)", a.uid,
                b.uid, b.uid, a.uid);
    a.friendsMade += 1;
    b.friendsMade += 1;
    ctx.players.savePlayer(a);
    ctx.players.savePlayer(b);
}

// NPCs answer the batch player's invitations that waited long enough: yes while both lists have room.
void npcAnswers(CallContext& ctx) {
    // The uids are collected before anything is changed, because the loop below deletes from the
    // invitations table that this query reads.
    SQLite::Statement& st = ctx.db.prepare(
        "SELECT i.to_uid FROM invitations i JOIN players p ON p.uid = i.to_uid "
        "WHERE i.from_uid = ? AND p.is_npc = 1 AND i.created <= ?");
    st.bind(1, ctx.playerUid);
    st.bind(2, ctx.nowMs - kNpcAnswerMs);
    std::vector<std::string> npcs;
    while (st.executeStep()) npcs.push_back(st.getColumn(0).getString());
    for (const std::string& uid : npcs) {
        // Loaded again for each NPC, since makeFriends has just raised and saved friendsMade. An
        // older copy would overwrite that count on the next save.
        auto me = ctx.player();
        auto npc = ctx.players.playerByUid(uid);
        if (!me || !npc) continue;
        if (friendCount(ctx, me->uid) < me->friendMax && friendCount(ctx, npc->uid) < npc->friendMax) {
            makeFriends(ctx, *me, *npc);
            noteNewFriend(ctx, me->uid);
        } else {
            // With either list full the invitation is dropped rather than kept waiting, so the
            // player has to invite again once there is room.
            ctx.db.exec("DELETE FROM invitations WHERE from_uid = ? AND to_uid = ?", me->uid, uid);
        }
    }
}

WireValue getUserFriendList(CallContext& ctx) {
    // Runs before the player and the list are read, so friends gained from NPCs are already in
    // this reply. It also writes, which is why this list call is not registered as read-only.
    npcAnswers(ctx);
    auto p = ctx.player();
    if (!p) return loginFirst();
    SQLite::Statement& st =
        ctx.db.prepare("SELECT friend, last_battle_time FROM friends WHERE owner = ? ORDER BY rowid LIMIT ?");
    st.bind(1, p->uid);
    st.bind(2, p->friendMax);
    std::vector<std::pair<std::string, std::int64_t>> found;
    while (st.executeStep()) found.emplace_back(st.getColumn(0).getString(), st.getColumn(1).getInt64());
    WireValue rows = WireValue::array();
    // A friend whose player row can't be loaded is left out, so the reply may hold fewer rows than
    // the query found.
    for (const auto& [uid, last] : found)
        if (auto q = ctx.players.playerByUid(uid)) rows.push(friendRow(ctx, *q, last));
    return rows;
}

// Either stores an invitation or, when the other player has already invited the caller, makes the
// friendship at once. Both successes answer with the same empty array; the client sees the new
// friend through the friend list.
WireValue friendInvite(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    const std::string other = ctx.text(0);
    if (other == p->uid) return refuse("You cannot invite yourself.", "自分自身は招待できません。");
    auto q = ctx.players.playerByUid(other);
    if (!q) return noSuchPlayer();
    if (areFriends(ctx, p->uid, other)) return refuse("You are already friends.", "すでにフレンドです。");
    // Checked before the pending invitation is looked up, so a full list blocks sending as well as
    // accepting by this route.
    if (friendCount(ctx, p->uid) >= p->friendMax) return refuse("Your friend list is full.", "フレンドリストがいっぱいです。");
    if (invitationPending(ctx, other, p->uid)) {
        // They invited first: the invitation is taken as accepted.
        if (friendCount(ctx, other) >= q->friendMax) return refuse("Their friend list is full.", "相手のフレンドリストがいっぱいです。");
        makeFriends(ctx, *p, *q);
        noteNewFriend(ctx, other);
        return WireValue::array();
    }
    // OR IGNORE leaves an existing row as it is when a uniqueness rule is hit, so its created
    // time, which npcAnswers measures from, is not reset.
    ctx.db.exec("INSERT OR IGNORE INTO invitations (from_uid, to_uid, created) VALUES (?, ?, ?)", p->uid, other, ctx.nowMs);
    return WireValue::array();
}

WireValue getFriendInvitedList(CallContext& ctx) {
    // Oldest invitation first; rowid settles the order of those created in the same millisecond.
    SQLite::Statement& st = ctx.db.prepare("SELECT from_uid FROM invitations WHERE to_uid = ? ORDER BY created, rowid");
    st.bind(1, ctx.playerUid);
    std::vector<std::string> from;
    while (st.executeStep()) from.push_back(st.getColumn(0).getString());
    WireValue rows = WireValue::array();
    for (const std::string& uid : from)
        if (auto q = ctx.players.playerByUid(uid)) rows.push(invitationRow(ctx, *q));
    return rows;
}

// Judges the uids one by one, so some can be accepted while others are refused. A uid listed twice
// is accepted once: makeFriends deletes the invitation, and the second pass finds none open.
WireValue friendInvitedAccept(CallContext& ctx) {
    auto uids = textList(ctx, 0, kMaxListArg);
    if (!uids) return badArguments();
    const bool jp = ctx.japanese();
    WireValue accepted = WireValue::array();
    WireValue refusals = WireValue::array();
    int refused = 0;
    for (const std::string& uid : *uids) {
        // Reloaded for each uid because an acceptance changes friendsMade and may fill the list.
        // With one place left and two uids, the first is accepted and the second gets the
        // full-list refusal.
        auto me = ctx.player();
        if (!me) return loginFirst();
        auto q = ctx.players.playerByUid(uid);
        const char* en = nullptr;
        const char* ja = nullptr;
        // A missing player is caught here, so the later branches can use q without another check.
        if (!q || !invitationPending(ctx, uid, me->uid)) {
            en = "This invitation is no longer open.";
            ja = "この招待はすでに無効です。";
        } else if (areFriends(ctx, me->uid, uid)) {
            en = "You are already friends.";
            ja = "すでにフレンドです。";
        } else if (friendCount(ctx, me->uid) >= me->friendMax) {
            en = "Your friend list is full.";
            ja = "フレンドリストがいっぱいです。";
        } else if (friendCount(ctx, uid) >= q->friendMax) {
            en = "Their friend list is full.";
            ja = "相手のフレンドリストがいっぱいです。";
        }
        // en doubles as the refusal flag: it stays null only when no branch above matched. A
        // refused invitation is deleted too, so a full list on either side uses it up.
        if (en) {
            ++refused;
            refusals.push(WireValue::array({uid, std::string(jp ? ja : en)}));
            ctx.db.exec("DELETE FROM invitations WHERE from_uid = ? AND to_uid = ?", uid, me->uid);
            continue;
        }
        makeFriends(ctx, *me, *q);
        noteNewFriend(ctx, uid);
        accepted.push(uid);
    }
    // The reply is the accepted uids, the refusal count in its own array, one [uid, text] pair per
    // refusal, and last the friendsMade total. Accepting a and b while c is refused gives [[a, b],
    // [1], [c, text], total]; the count tells where the pairs end.
    WireValue reply = WireValue::array({std::move(accepted), WireValue::array({refused})});
    for (const WireValue& r : refusals.items()) reply.push(r);
    // Read again after the loop so the total includes the friendships just made.
    auto me = ctx.player();
    reply.push(me ? me->friendsMade : 0);
    return reply;
}

WireValue friendInvitedRefuse(CallContext& ctx) {
    auto uids = textList(ctx, 0, kMaxListArg);
    if (!uids) return badArguments();
    for (const std::string& uid : *uids)
        ctx.db.exec("DELETE FROM invitations WHERE from_uid = ? AND to_uid = ?", uid, ctx.playerUid);
    // Counts the uids sent, not the invitations deleted, so a uid without an open invitation is
    // counted as well.
    return WireValue::array({static_cast<int>(uids->size())});
}

// Deletes both mirrored rows, but only the caller's own direction decides the reply: 1 if at least
// one was removed, else 0. friendsMade is not lowered, so milestone progress outlives the
// friendship.
WireValue deleteUserFriend(CallContext& ctx) {
    auto uids = textList(ctx, 0, kMaxListArg);
    if (!uids) return badArguments();
    int removed = 0;
    for (const std::string& uid : *uids) {
        removed += ctx.db.exec("DELETE FROM friends WHERE owner = ? AND friend = ?", ctx.playerUid, uid);
        ctx.db.exec("DELETE FROM friends WHERE owner = ? AND friend = ?", uid, ctx.playerUid);
    }
    return WireValue::array({removed > 0 ? 1 : 0});
}

WireValue friendQuery(CallContext& ctx) {
    const std::string id = ctx.text(0);
    // Only 1 to 16 decimal digits reach the lookup. Other input gets the same answer as an unknown
    // uid.
    if (id.empty() || id.size() > 16 || id.find_first_not_of("0123456789") != std::string::npos) return noSuchPlayer();
    auto q = ctx.players.playerByUid(id);
    if (!q) return noSuchPlayer();
    return playerHead(ctx, *q);
}

// Takes the milestone's friend number and the chosen pet kind. The checks run from the milestone's
// existence to friends made, earlier claims and the pet choice, and nothing is written until all
// have passed.
WireValue getUserFriendHistoryGift(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    auto num = wholeArg(ctx, 0, 0, 1'000'000);
    auto kind = wholeArg(ctx, 1, 0, 1'000'000);
    if (!num || !kind) return badArguments();
    auto m = std::find_if(ctx.content.milestones.begin(), ctx.content.milestones.end(),
                          [&](const FriendMilestone& x) { return x.friendNum == *num; });
    if (m == ctx.content.milestones.end()) return refuse("There is no such reward.", "その報酬はありません。");
    // Compares with friendsMade, the running total, not with the current list length. For a
    // milestone of 10, a total of 9 is refused and 10 is enough.
    if (p->friendsMade < m->friendNum) return refuse("You have not made enough friends yet.", "フレンド数が足りません。");
    const auto claimed = ctx.players.claimedMilestones(p->uid);
    if (std::find(claimed.begin(), claimed.end(), m->friendNum) != claimed.end())
        return refuse("This reward was already received.", "この報酬は受け取り済みです。");
    // The pet must be offered by this milestone and also be known to the content, so an id listed
    // there without a definition is refused.
    if (std::find(m->petIds.begin(), m->petIds.end(), *kind) == m->petIds.end() || !ctx.content.kind(static_cast<int>(*kind)))
        return refuse("This pet is not one of the choices.", "このペットは選べません。");
    ctx.db.exec("INSERT INTO milestone_claims (owner, friend_num) VALUES (?, ?)", p->uid, m->friendNum);
    return petRow(ctx.players.addPet(p->uid, static_cast<int>(*kind), 1, -1));
}

// The invitation dialog of the social network sends no reward; the reply carries the gems as they are.
WireValue faceBookInviteFriend(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    return WireValue::array({p->diamond});
}

WireValue checkFaceIDLogin(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    if (ctx.text(0) != p->uid) return refuse("This is not your player.", "ご自身のプレイヤーではありません。");
    auto a = ctx.players.accountById(p->accountId);
    const std::string fb = ctx.text(2);
    // An account with no linked id does not match an empty argument, because the argument must be
    // non-empty before the two are compared.
    return WireValue::array({a && !fb.empty() && a->facebookId == fb ? 1 : 0});
}

// Links the caller's account to a Facebook id, keeping the pairing one to one: an id held by
// another account is refused, and so is a second id for this account. Repeating the call with the
// linked id changes nothing and returns the same account values.
WireValue faceIDLoginInGame(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    const std::string fb = ctx.text(1);
    if (fb.empty() || fb.size() > 128 || !ctx.arg(1).isText())
        return refuse("Facebook login failed.", "Facebookログインに失敗しました。");
    auto a = ctx.players.accountById(p->accountId);
    if (!a) return refuse("The account could not be confirmed.", "アカウントを確認できません。");
    if (auto other = ctx.players.accountByFacebook(fb); other && other->id != a->id)
        return refuse("This Facebook account is already linked to another player.",
                      "このFacebookアカウントは別のプレイヤーに連携されています。");
    if (!a->facebookId.empty() && a->facebookId != fb)
        return refuse("This player is already linked to another Facebook account.",
                      "このプレイヤーは別のFacebookアカウントに連携されています。");
    if (a->facebookId.empty()) {
        // The first binding of a guest account earns the binding gift.
        const int gift = a->isReal ? (a->hasBindGift ? 1 : 0) : 1;
        // A guest gets the gift flag set to 1, while an account that is already real keeps its
        // flag. Since facebook_id is filled here, later calls skip this block.
        ctx.db.exec("UPDATE accounts SET facebook_id = ?, is_bound = 1, is_real = 1, has_bind_gift = ? WHERE account_id = ?",
                    fb, gift, a->id);
    }
    return WireValue::array({std::to_string(a->id), a->securityKey});
}

}  // namespace

void registerFriendCalls(CallTable& t) {
    addDataCall(t, "getUserFriendList", getUserFriendList);
    addDataCall(t, "friendInvite", friendInvite);
    addDataCall(t, "getFriendInvitedList", getFriendInvitedList, true);
    addDataCall(t, "friendInvitedAccept", friendInvitedAccept);
    addDataCall(t, "friendInvitedRefuse", friendInvitedRefuse);
    addDataCall(t, "deleteUserFriend", deleteUserFriend);
    addDataCall(t, "friendQuery", friendQuery, true);
    addDataCall(t, "getUserFriendHistoryGift", getUserFriendHistoryGift);
    addDataCall(t, "faceBookInviteFriend", faceBookInviteFriend, true);
    addDataCall(t, "checkFaceIDLogin", checkFaceIDLogin, true);
    addDataCall(t, "faceIDLoginInGame", faceIDLoginInGame);
    // Listed for the data endpoint, but no screen sends it and it has no layout: always refused.
    addDataCall(t, "macbindName", [](CallContext&) {
        return refuse("This request is not available.", "このリクエストは利用できません。");
    }, true);
}

}  // namespace velmora::server::game
