// The gem shop (energy refills, bag places, coins) and the player's new name.
#include "CallContext.hpp"
#include "calls/GameCalls.hpp"
#include "calls/GameSupport.hpp"

#include <algorithm>

namespace velmora::server::game {
namespace {

// Argument 1 refills normal energy and 2 arena energy. The player is loaded with energy settled up
// to now, so the check for a full bar does not use an old stored value and sell a refill that time
// has already given.
WireValue diamondTransferStaminaAndriod(CallContext& ctx) {
    auto p = settledPlayer(ctx);
    if (!p) return loginFirst();
    auto kind = wholeArg(ctx, 0, 1, 2);
    if (!kind) return badArguments();
    const bool arena = *kind == 2;
    if (arena && p->pvpStamina >= p->pvpStaminaMax)
        return refuse("Your arena energy is already full.", "アリーナのスタミナはすでに満タンです。");
    // Energy can lie above its cap, hence >= here. Returning early also means that the refill
    // below cannot lower it.
    if (!arena && p->stamina >= p->staminaMax) return refuse("Your energy is already full.", "スタミナはすでに満タンです。");
    const int cost = rules(ctx).staminaRefillGems;
    if (p->diamond < cost) return notEnoughGems();
    p->diamond -= cost;
    if (arena) {
        p->pvpStamina = p->pvpStaminaMax;
        // The recovery time moves to now along with the value, so counting starts again from the
        // refill.
        p->pvpStaminaRecover = ctx.nowMs;
    } else {
        p->stamina = p->staminaMax;
        p->staminaRecover = ctx.nowMs;
    }
    ctx.players.savePlayer(*p);
    return WireValue::array({cost, p->diamond, p->stamina, p->pvpStamina});
}

WireValue diamondTransferPetBag(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    const GameRules& r = rules(ctx);
    // An extension is sold whole or not at all. With 4 slots and a limit of 200, a bag of 196
    // grows to 200, while one of 198 is refused and not topped up by 2.
    if (p->bagSizeMax + r.bagExtendSlots > r.bagSizeLimit)
        return refuse("The pet bag cannot grow any further.", "ペットボックスはこれ以上拡張できません。");
    if (p->diamond < r.bagExtendGems) return notEnoughGems();
    p->diamond -= r.bagExtendGems;
    p->bagSizeMax += r.bagExtendSlots;
    ctx.players.savePlayer(*p);
    return WireValue::array({r.bagExtendGems, p->diamond, p->bagSizeMax});
}

// The client sends only the gem price, and the coins come from the server's own tile list. With
// the default tiles 5 gems buy 30000 coins, and 7 gems match no offer.
WireValue diamondTransferGlod(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    auto gems = wholeArg(ctx, 0, 1, 1'000'000);
    const auto& tiles = rules(ctx).goldTiles;
    // A bad argument is mapped to the end of the list, so it gets the same refusal as an unknown
    // price and gems is not read while empty.
    auto tile = gems ? std::find_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t.first == *gems; }) : tiles.end();
    if (tile == tiles.end()) return refuse("There is no such offer.", "その商品はありません。");
    if (p->diamond < tile->first) return notEnoughGems();
    p->diamond -= tile->first;
    // Coins beyond the largest int are dropped, though the reply still gives the tile's full
    // amount next to the new total.
    p->gold = addCapped(p->gold, tile->second);
    ctx.players.savePlayer(*p);
    return WireValue::array({tile->first, p->diamond, tile->second, p->gold});
}

// 1-9 characters of a-z, A-Z, 0-9 (what the name input lets through).
bool validName(const std::string& name) {
    // The size counts bytes, which equals characters here because only ASCII passes. The ranges
    // are spelled out so that the result does not depend on the locale.
    return !name.empty() && name.size() <= 9 && std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    });
}

WireValue playerRename(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    const std::string name = ctx.text(0);
    // The argument must arrive as text: a number is refused even if its digits would make a valid
    // name.
    if (!ctx.arg(0).isText() || !validName(name))
        return refuse("A name has 1 to 9 letters or digits (a-z, A-Z, 0-9).", "名前は1〜9文字の英数字(a-z、A-Z、0-9)です。");
    // Keeping the current name counts as success and writes nothing.
    if (name == p->name) return WireValue::array({1});
    SQLite::Statement& st = ctx.db.prepare("SELECT uid FROM players WHERE name = ? COLLATE NOCASE");
    st.bind(1, name);
    // Names that differ only in case count as the same, so "Bob" blocks "bob" for others. The
    // player's own row is let through, which allows changing just the case of a name.
    if (st.executeStep() && st.getColumn(0).getString() != p->uid)
        return refuse("This name is already taken.", "この名前はすでに使われています。");
    p->name = name;
    ctx.players.savePlayer(*p);
    return WireValue::array({1});
}

}  // namespace

// Adds the shop handlers to the call table, each under the name given as text.
void registerShopCalls(CallTable& t) {
    addDataCall(t, "diamondTransferStaminaAndriod", diamondTransferStaminaAndriod);
    addDataCall(t, "diamondTransferPetBag", diamondTransferPetBag);
    addDataCall(t, "diamondTransferGlod", diamondTransferGlod);
    addDataCall(t, "playerRename", playerRename);
}

}  // namespace velmora::server::game
