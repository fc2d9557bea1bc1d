/*
 * Supplies the steps that several call handlers share, from loading a player to checking arguments
 * and building refusals. Functions that take a player row change only that copy in memory, so the
 * handler has to save it afterwards. Pet deletion and the record of seen season periods are
 * written to the database at once. The argument readers return nullopt for bad input and leave the
 * choice of refusal to the handler.
 */
#include "calls/GameSupport.hpp"

#include "GameService.hpp"
#include "Secrets.hpp"
#include "calls/GameClock.hpp"

#include <sodium.h>

#include <cmath>
#include <limits>

namespace velmora::server::game {

const GameRules& rules(const CallContext& ctx) { return ctx.content.rules; }

std::optional<PlayerRow> settledPlayer(CallContext& ctx) {
    auto p = ctx.player();
    // Settling works on the loaded copy, so a handler that checks or spends energy sees the value
    // as of now and must save the row to keep it.
    if (p) GameClock::settleEnergy(*p, ctx.nowMs, ctx.content.staminaRecoverSeconds, ctx.content.pvpStaminaRecoverSeconds);
    return p;
}

WireValue gainExperience(const Content& content, PlayerRow& p, std::int64_t exp) {
    WireValue levels = WireValue::array();
    // The sum is taken in 64 bits so that a large reward cannot overflow. A negative reward counts
    // as 0.
    std::int64_t have = static_cast<std::int64_t>(std::max(0, p.expCurrent)) + std::max<std::int64_t>(0, exp);
    // With 80 experience, a requirement of 100 and a reward of 50, 130 reaches 100, the level
    // rises and 30 is carried on to the next requirement. One reward can pass several levels. A
    // requirement of 0 ends the loop, which would otherwise keep spending nothing.
    while (p.expRequire > 0 && have >= p.expRequire) {
        const PlayerLevel* next = content.level(p.level + 1);
        // At the last level in the content the experience stops at the requirement, so the bar
        // stays full and the surplus is dropped.
        if (!next) {
            have = std::min<std::int64_t>(have, p.expRequire);
            break;
        }
        have -= p.expRequire;
        p.level = next->level;
        p.expRequire = next->expRequire;
        p.staminaMax = std::max(p.staminaMax, next->staminaMax);
        p.friendMax = std::max(p.friendMax, next->friendMax);
        // Caps only rise here, and energy already above the new cap is left as it is.
        p.stamina = std::max(p.stamina, p.staminaMax);
        levels.push(next->expRequire);
    }
    p.expCurrent = static_cast<int>(have);
    return levels;
}

int addCapped(int have, std::int64_t add) {
    const std::int64_t sum = static_cast<std::int64_t>(have) + std::max<std::int64_t>(0, add);
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

int petCount(CallContext& ctx, const std::string& owner) {
    SQLite::Statement& st = ctx.db.prepare("SELECT COUNT(*) FROM pets WHERE owner = ?");
    st.bind(1, owner);
    // A COUNT query gives one row even when nothing matches, so the column can be read without
    // checking the step.
    st.executeStep();
    return st.getColumn(0).getInt();
}

// Team members take up bag places too, since the count covers all pets of the owner.
bool bagFull(CallContext& ctx, const PlayerRow& p) { return petCount(ctx, p.uid) >= p.bagSizeMax; }

void deletePet(CallContext& ctx, const std::string& owner, const std::string& petUid) {
    ctx.db.exec("DELETE FROM pets WHERE owner = ? AND uid = ?", owner, petUid);
}

bool chance(double p) {
    // The two ends are settled without a roll. The negated test below also turns NaN into false.
    // Between them the odds have steps of one millionth: 0.25 succeeds for rolls 0 to 249999.
    if (p >= 1.0) return true;
    if (!(p > 0.0)) return false;
    return randomBelow(1'000'000) < static_cast<std::uint32_t>(p * 1'000'000.0);
}

std::optional<int> pickKind(const SummonPool& pool) {
    std::uint64_t total = 0;
    for (const SummonEntry& e : pool.pool) total += static_cast<std::uint64_t>(std::max(0, e.weight));
    // The roll is a 32-bit number, so a larger total is refused as well as an empty one.
    if (total == 0 || total > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    std::uint32_t roll = randomBelow(static_cast<std::uint32_t>(total));
    for (const SummonEntry& e : pool.pool) {
        const auto w = static_cast<std::uint32_t>(std::max(0, e.weight));
        // Walks the entries and takes each weight off the roll. With weights 70, 20 and 10, a roll
        // of 75 passes the first, leaves 5 and picks the second. Entries with weight 0 or less
        // cannot be picked.
        if (roll < w) return e.kind;
        roll -= w;
    }
    return std::nullopt;
}

bool areFriends(CallContext& ctx, const std::string& a, const std::string& b) {
    // Looks in one direction only: the row where a is the owner and b the friend.
    SQLite::Statement& st = ctx.db.prepare("SELECT 1 FROM friends WHERE owner = ? AND friend = ?");
    st.bind(1, a);
    st.bind(2, b);
    return st.executeStep();
}

int friendCount(CallContext& ctx, const std::string& owner) {
    SQLite::Statement& st = ctx.db.prepare("SELECT COUNT(*) FROM friends WHERE owner = ?");
    st.bind(1, owner);
    st.executeStep();
    return st.getColumn(0).getInt();
}

bool invitationPending(CallContext& ctx, const std::string& from, const std::string& to) {
    SQLite::Statement& st = ctx.db.prepare("SELECT 1 FROM invitations WHERE from_uid = ? AND to_uid = ?");
    st.bind(1, from);
    st.bind(2, to);
    return st.executeStep();
}

std::string facebookIdOf(CallContext& ctx, const PlayerRow& p) {
    if (p.isNpc || p.accountId == 0) return "";
    auto a = ctx.players.accountById(p.accountId);
    return a ? a->facebookId : "";
}

std::optional<std::int64_t> wholeArg(const CallContext& ctx, std::size_t i, std::int64_t lo, std::int64_t hi) {
    const WireValue& v = ctx.arg(i);
    if (!v.isNumber() && !v.isText()) return std::nullopt;
    const double d = v.asNumber();
    // The range is checked before the cast because converting a double that does not fit the
    // integer type is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
        return std::nullopt;
    return static_cast<std::int64_t>(d);
}

std::optional<std::vector<std::string>> textList(const CallContext& ctx, std::size_t i, std::size_t limit) {
    const WireValue& v = ctx.arg(i);
    if (!v.isArray() || v.size() > limit) return std::nullopt;
    std::vector<std::string> out;
    for (const WireValue& e : v.items()) {
        // One bad entry rejects the whole list, so no handler works on part of a request. An empty
        // list passes, and handlers that need an entry check for that themselves.
        if (!e.isText() && !e.isNumber()) return std::nullopt;
        std::string t = e.toText();
        if (t.empty() || t.size() > 32) return std::nullopt;
        out.push_back(std::move(t));
    }
    return out;
}

WireValue loginFirst() { return refuse("Please log in first.", "先にログインしてください。"); }
WireValue notEnoughGems() { return refuse("You do not have enough gems.", "ジェムが足りません。"); }
WireValue notEnoughCoins() { return refuse("You do not have enough coins.", "コインが足りません。"); }
WireValue notEnoughFriendPoints() { return refuse("You do not have enough friend points.", "フレンドポイントが足りません。"); }
WireValue bagIsFull() { return refuse("Your pet bag is full.", "ペットボックスがいっぱいです。"); }
WireValue noSuchPet() { return refuse("That pet is not yours.", "そのペットは所持していません。"); }
WireValue noSuchPlayer() { return refuse("There is no such player.", "そのプレイヤーは存在しません。"); }
WireValue badArguments() { return refuse("The request is not valid.", "リクエストが正しくありません。"); }

void settleSeasonGift(CallContext& ctx, PlayerRow& p) {
    const std::int64_t ended = GameClock::seasonPeriodsEnded(ctx.content.season, ctx.nowSeconds());
    SQLite::Statement& st = ctx.db.prepare("SELECT periods_ended FROM arena_season_seen WHERE owner = ?");
    st.bind(1, p.uid);
    // A player with no record yet keeps -1, which stores the current count without raising the
    // flag for periods that ended earlier.
    std::int64_t seen = -1;
    if (st.executeStep()) seen = st.getColumn(0).getInt64();
    if (seen == ended) return;
    // With 3 periods seen and 5 ended, a ranked player gets the flag set once, not twice. The new
    // count is stored right away while the flag lives only in p, so the caller must save p or the
    // gift is lost.
    if (seen >= 0 && ended > seen && p.pvpRanking > 0) p.pvpHasGift = 1;
    ctx.db.exec("INSERT INTO arena_season_seen (owner, periods_ended) VALUES (?, ?) "
                "ON CONFLICT (owner) DO UPDATE SET periods_ended = excluded.periods_ended",
                p.uid, ended);
}

}  // namespace velmora::server::game
