// Pets: team positions, merge (experience by the client's preview rule, so preview and result
// agree), evolution, selling, the binding gift and the three summons.
#include "CallContext.hpp"
#include "Rows.hpp"
#include "calls/GameCalls.hpp"
#include "calls/GameClock.hpp"
#include "calls/GameSupport.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace velmora::server::game {
namespace {

constexpr int kTeamSlots = 5;
constexpr int kMaxMaterials = 5;

// Team positions: [uid, "slot", uid, "slot", ...] over the filled slots; slot 0 must be filled,
// every other pet becomes a reserve.
WireValue petBattlePostion(CallContext& ctx) {
    // For example, ["a", "0", "b", "2"] makes a the leader, puts b in slot 2 and sets the rest of
    // the player's pets to -1.
    const WireValue& list = ctx.arg(0);
    if (!list.isArray() || list.size() % 2 != 0 || list.size() == 0 || list.size() > 2 * kTeamSlots) return badArguments();
    std::map<std::string, int> slots;
    std::set<int> used;
    for (std::size_t i = 0; i < list.size(); i += 2) {
        const std::string uid = list[i].toText();
        const double slot = list[i + 1].asNumber();
        // The negated range test also rejects NaN, and it runs before the cast so that only values
        // from 0 to 4 are converted. A fraction such as 1.5 fails the second test.
        if (!(slot >= 0 && slot < kTeamSlots) || slot != static_cast<int>(slot)) return badArguments();
        // Both inserts must succeed: the first catches a slot used twice, the second a pet named
        // twice.
        if (!used.insert(static_cast<int>(slot)).second || !slots.emplace(uid, static_cast<int>(slot)).second)
            return badArguments();
    }
    if (!used.count(0)) return refuse("The team needs a leader.", "リーダーが必要です。");
    std::vector<PetRow> pets = ctx.players.pets(ctx.playerUid);
    std::size_t found = 0;
    // All pets are visited, not just the named ones, because members of the old team have to be
    // moved to the reserve. Rows whose position stays the same are not written.
    for (PetRow& pet : pets) {
        auto it = slots.find(pet.uid);
        const int position = it == slots.end() ? -1 : it->second;
        found += it != slots.end();
        if (pet.position != position) {
            pet.position = position;
            ctx.players.savePet(pet);
        }
    }
    if (found != slots.size()) return noSuchPet();
    return WireValue::array({1});
}

// Materials: distinct reserve pets of the player, other than the target.
std::optional<std::vector<PetRow>> materials(CallContext& ctx, const PetRow& target, std::size_t argIndex,
                                             std::size_t limit) {
    auto uids = textList(ctx, argIndex, limit);
    // An empty list is refused here, so a caller that can do without materials must not call this.
    if (!uids || uids->empty()) return std::nullopt;
    std::set<std::string> seen;
    std::vector<PetRow> out;
    for (const std::string& uid : *uids) {
        // A repeated uid would count twice for experience or evolution but be deleted only once.
        // The target itself is kept out because materials are deleted after the target is saved.
        if (uid == target.uid || !seen.insert(uid).second) return std::nullopt;
        auto pet = ctx.players.pet(ctx.playerUid, uid);
        // A position of 0 or more means the pet is in the team.
        if (!pet || pet->position >= 0) return std::nullopt;
        out.push_back(*pet);
    }
    return out;
}

WireValue badMaterials() {
    return refuse("These pets cannot be used as materials.", "このペットは素材に使えません。");
}

// The experience a material gives: its kind's fixed amount, else 50 x star factor x level, x 1.5
// for the target's element; fractions dropped per material (the client's preview).
int materialExperience(const PetKind& target, const PetKind& kind, const PetRow& m) {
    // An expOut of -1 means the kind has no fixed amount; any other value, 0 included, is used as
    // it is.
    if (kind.expOut != -1) return kind.expOut;
    static constexpr double kStarFactor[] = {1.0, 1.0, 1.875, 4.5, 7.5, 10.0};
    // The clamp keeps the index inside the table, and entry 0 is there only so that stars can
    // index it directly.
    const double f = kStarFactor[std::clamp(kind.star, 1, 5)];
    double share = 50.0 * f * m.level;
    if (kind.element == target.element) share *= 1.5;
    // A 2-star material of level 1 gives 50 x 1.875 = 93.75, so 93. With the target's element it
    // is 140.625, so 140. Rounding the sum over all materials instead would give other totals than
    // the preview.
    return static_cast<int>(share);
}

// Costs and gains are worked out first and the coins are checked before anything is written, so a
// refusal leaves target, materials and gold as they were.
WireValue petMerge(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    auto target = ctx.players.pet(p->uid, ctx.text(0));
    if (!target) return noSuchPet();
    const PetKind* tk = ctx.content.kind(target->kind);
    if (!tk) return noSuchPet();
    auto mats = materials(ctx, *target, 1, kMaxMaterials);
    if (!mats) return badMaterials();
    std::int64_t cost = 0, exp = 0;
    int skillLv = target->skillLv;
    const SkillDef* skill = ctx.content.skill(tk->skillId);
    for (const PetRow& m : *mats) {
        const PetKind* mk = ctx.content.kind(m.kind);
        if (!mk) return badMaterials();
        // The price uses the target's level before the merge: at level 12, three materials cost 3
        // x 1200 = 3600 coins.
        cost += static_cast<std::int64_t>(target->level) * 100;
        // Skill training is capped at each step. From skill level 3 with a maximum of 5, three
        // matching materials end at 5.
        exp += materialExperience(*tk, *mk, m);
        // A material sharing the target's skill trains it one level.
        if (mk->skillId == tk->skillId && skill) skillLv = std::min(skillLv + 1, std::max(1, skill->levelMax));
    }
    if (p->gold < cost) return notEnoughCoins();

    WireValue levels = WireValue::array();
    std::int64_t have = static_cast<std::int64_t>(target->exp) + exp;
    int level = target->level;
    int need = ctx.content.petExpRequire(*tk, level);
    // Spends experience level by level. With 300 in hand and requirements of 100 and then 150, two
    // levels are gained and 50 remains. The requirement is fetched again after each step because
    // it depends on the level. Each gained level adds a row with its stats and next requirement to
    // the reply.
    while (level < tk->lvMax && need > 0 && have >= need) {
        have -= need;
        ++level;
        need = ctx.content.petExpRequire(*tk, level);
        const PetRow stats = petStats(*tk, level);
        levels.push(WireValue::array({level, stats.hp, stats.atk, stats.heal, need}));
    }
    // At the highest level the experience is held at the requirement, and the rest is lost.
    if (level >= tk->lvMax) have = std::min<std::int64_t>(have, need);
    const PetRow stats = petStats(*tk, level);
    target->level = level;
    target->exp = static_cast<int>(have);
    target->expTotal = need;
    target->atk = stats.atk;
    target->hp = stats.hp;
    target->heal = stats.heal;
    target->skillLv = skillLv;
    ctx.players.savePet(*target);
    for (const PetRow& m : *mats) deletePet(ctx, p->uid, m.uid);
    // The cast cannot cut anything off, since cost was found to be no more than gold, which is an
    // int.
    p->gold -= static_cast<int>(cost);
    ctx.players.savePlayer(*p);
    return WireValue::array({WireValue::array({static_cast<int>(cost)}), 1, static_cast<int>(exp), target->exp,
                             target->skillLv, std::move(levels)});
}

// Turns the pet into the next kind in place: uid, team position and skill level stay, while level,
// experience and stats start again at level 1. All checks come before the first write.
WireValue petEvoLution(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    auto base = ctx.players.pet(p->uid, ctx.text(0));
    if (!base) return noSuchPet();
    const PetKind* bk = ctx.content.kind(base->kind);
    if (!bk || bk->evoTo == -1) return refuse("This pet cannot evolve.", "このペットは進化できません。");
    const PetKind* nk = ctx.content.kind(bk->evoTo);
    if (!nk) return refuse("This pet cannot evolve.", "このペットは進化できません。");
    if (base->level < bk->lvMax) return refuse("The pet must reach its highest level first.", "最大レベルにしてください。");
    // The materials must be exactly the kinds the evolution names.
    std::multiset<int> wanted;
    // A -1 marks an unused material place and is not asked for.
    for (int k : bk->evoMaterials)
        if (k != -1) wanted.insert(k);
    std::optional<std::vector<PetRow>> mats;
    // An evolution without materials skips the check, because materials() refuses an empty list. A
    // list sent anyway is then ignored.
    if (wanted.empty()) mats = std::vector<PetRow>{};
    else mats = materials(ctx, *base, 1, kMaxMaterials);
    if (!mats) return badMaterials();
    std::multiset<int> given;
    for (const PetRow& m : *mats) given.insert(m.kind);
    // Multisets compare kinds with their counts in any order: if 3, 3 and 8 are wanted, 8, 3, 3
    // passes but 3, 8 does not.
    if (given != wanted) return badMaterials();
    // The price grows with the old kind's level cap: a cap of 30 and a unit cost of 200 make 6000
    // coins.
    const std::int64_t cost = static_cast<std::int64_t>(bk->lvMax) * bk->evalutionCost;
    if (p->gold < cost) return notEnoughCoins();

    const PetRow stats = petStats(*nk, 1);
    base->kind = nk->id;
    base->level = 1;
    base->exp = 0;
    base->expTotal = ctx.content.petExpRequire(*nk, 1);
    base->atk = stats.atk;
    base->hp = stats.hp;
    base->heal = stats.heal;
    ctx.players.savePet(*base);
    ctx.players.raiseSpecies(p->uid, nk->id, 2);
    for (const PetRow& m : *mats) deletePet(ctx, p->uid, m.uid);
    p->gold -= static_cast<int>(cost);
    ctx.players.savePlayer(*p);
    return WireValue::array({nk->id, base->level, base->exp, static_cast<int>(cost), base->expTotal});
}

// Checks and prices the whole list before deleting, so one wrong uid means nothing is sold.
WireValue petSell(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    auto uids = textList(ctx, 0, 200);
    if (!uids || uids->empty()) return badArguments();
    std::set<std::string> seen;
    std::int64_t price = 0;
    std::vector<std::string> sold;
    for (const std::string& uid : *uids) {
        // A repeated uid would be paid for twice, as the pet still exists while prices are added
        // up.
        if (!seen.insert(uid).second) return badArguments();
        auto pet = ctx.players.pet(p->uid, uid);
        if (!pet) return noSuchPet();
        if (pet->position >= 0) return refuse("Team members cannot be sold.", "チームのペットは売却できません。");
        const PetKind* k = ctx.content.kind(pet->kind);
        // The price is the kind's coinOut times the level, so 20 at level 7 gives 140. A pet whose
        // kind is not in the content sells for 0.
        price += static_cast<std::int64_t>(k ? k->coinOut : 0) * pet->level;
        sold.push_back(uid);
    }
    for (const std::string& uid : sold) deletePet(ctx, p->uid, uid);
    p->gold = addCapped(p->gold, price);
    ctx.players.savePlayer(*p);
    return WireValue::array({static_cast<int>(std::min<std::int64_t>(price, INT32_MAX)), p->gold});
}

WireValue getBindGift(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    auto account = ctx.players.checkAccount(ctx.text(0), ctx.text(1));
    // A confirmed account is not enough: it must also be the one this player belongs to, or a
    // player could claim another account's gift.
    if (!account || account->id != p->accountId) return refuse("The account could not be confirmed.", "アカウントを確認できません。");
    if (!account->hasBindGift) return refuse("The gift was already received.", "プレゼントは受け取り済みです。");
    // Clearing the flag is what limits the gift to one per account.
    ctx.db.exec("UPDATE accounts SET has_bind_gift = 0 WHERE account_id = ?", account->id);
    PetRow pet = ctx.players.addPet(p->uid, ctx.content.bindGiftKind, 1, -1);
    return WireValue::array({petRow(pet)});
}

// ---------------------------------------------------------------- summons

std::optional<PetRow> summon(CallContext& ctx, const SummonPool& pool) {
    auto kind = pickKind(pool);
    if (!kind || !ctx.content.kind(*kind)) return std::nullopt;
    return ctx.players.addPet(ctx.playerUid, *kind, std::max(1, pool.level), -1);
}

WireValue noSummon() { return refuse("Nothing can be summoned now.", "現在召喚できません。"); }

// The daily draw is due once per calendar day (twice, 12 hours apart, with the double-draw grant).
bool dailyDrawDue(const Content& c, const PlayerRow& p, std::int64_t nowMs) {
    // A player who has not drawn yet, or has no running day count, may always draw.
    if (p.lastSummonTime == 0 || p.accumulateDay <= 0) return true;
    if (GameClock::dayOf(p.lastSummonTime) != GameClock::dayOf(nowMs)) return true;
    // Commas around both the list and the id make the match exact: in ",12,3," a search for ",2,"
    // finds nothing, while a plain search for 2 would hit 12.
    const std::string ids = "," + p.specialGiftIds + ",";
    const bool doubleDraw = !c.specialGiftDoubleDraw.empty() && ids.find("," + c.specialGiftDoubleDraw + ",") != std::string::npos;
    return doubleDraw && nowMs - p.lastSummonTime >= 12LL * 3600 * 1000;
}

WireValue petEggDialyDrop(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    if (!dailyDrawDue(ctx.content, *p, ctx.nowMs))
        return refuse("Today's free summon was already used.", "本日の無料召喚は使用済みです。");
    if (bagFull(ctx, *p)) return bagIsFull();
    auto pet = summon(ctx, ctx.content.dailySummon);
    if (!pet) return noSummon();
    // The old draw time is turned into a day before it is overwritten below, because the day count
    // depends on the gap.
    const std::int64_t lastDay = GameClock::dayOf(p->lastSummonTime), today = GameClock::dayOf(ctx.nowMs);
    // If today is day 101, a last draw on day 100 adds one to the count and one on day 99 starts
    // again at 1. A second draw on day 101 leaves the count alone, but at least at 1.
    if (p->lastSummonTime == 0 || lastDay < today - 1) p->accumulateDay = 1;
    else if (lastDay == today - 1) p->accumulateDay += 1;
    else p->accumulateDay = std::max(1, p->accumulateDay);
    p->lastSummonTime = ctx.nowMs;
    ctx.players.savePlayer(*p);
    return WireValue::array({petRow(*pet), p->accumulateDay});
}

WireValue petEggDiamondDrop(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    if (bagFull(ctx, *p)) return bagIsFull();
    // While the activity is on, a full counter makes this draw free. With a magicActivityNum of
    // 10, ten paid draws fill it and the eleventh costs 0.
    const bool free = p->magicActivityOn != 0 && p->magicSummonNum >= p->magicActivityNum;
    const int cost = free ? 0 : ctx.content.gemSummon.cost;
    if (p->diamond < cost) return notEnoughGems();
    auto pet = summon(ctx, ctx.content.gemSummon);
    if (!pet) return noSummon();
    p->diamond -= cost;
    // A free draw empties the counter and a paid one adds 1 up to the limit. Paid draws count even
    // while the activity is off.
    p->magicSummonNum = free ? 0 : std::min(p->magicSummonNum + 1, p->magicActivityNum);
    ctx.players.savePlayer(*p);
    return WireValue::array({petRow(*pet), cost, p->diamond, p->magicSummonNum, p->magicActivityOn});
}

WireValue petEggFriendPointDrop(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    if (bagFull(ctx, *p)) return bagIsFull();
    const int cost = ctx.content.friendSummon.cost;
    // Same order as the gem draw: points are checked first and taken only once a pet was added.
    if (p->friendPoint < cost) return notEnoughFriendPoints();
    auto pet = summon(ctx, ctx.content.friendSummon);
    if (!pet) return noSummon();
    p->friendPoint -= cost;
    ctx.players.savePlayer(*p);
    return WireValue::array({cost, p->friendPoint, petRow(*pet)});
}

}  // namespace

// The texts are the names the calls are registered under, so correcting a spelling here would
// change the name a request has to use.
void registerPetCalls(CallTable& t) {
    addDataCall(t, "petBattlePostion", petBattlePostion);
    addDataCall(t, "petMerge", petMerge);
    addDataCall(t, "petEvoLution", petEvoLution);
    addDataCall(t, "petSell", petSell);
    addDataCall(t, "getBindGift", getBindGift);
    addDataCall(t, "petEggDialyDrop", petEggDialyDrop);
    addDataCall(t, "petEggDiamondDrop", petEggDiamondDrop);
    addDataCall(t, "petEggFriendPointDrop", petEggFriendPointDrop);
}

}  // namespace velmora::server::game
