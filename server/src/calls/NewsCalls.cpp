// News: the ticker, picture news, summon news, the team guide, notices and the attendance gift.
#include "CallContext.hpp"
#include "GameService.hpp"
#include "calls/GameCalls.hpp"
#include "calls/GameSupport.hpp"

namespace velmora::server::game {
namespace {

// The language of a news call: its "EN"/"JP" argument, else the player's.
bool japaneseOf(CallContext& ctx, std::size_t i) {
    const std::string code = ctx.text(i);
    if (code == "JP") return true;
    if (code == "EN") return false;
    return ctx.japanese();
}

WireValue newsRows(CallContext& ctx, const std::vector<NewsItem>& items, bool typed) {
    const bool jp = japaneseOf(ctx, 0);
    WireValue rows = WireValue::array();
    for (const NewsItem& n : items) {
        // A picture name is served by this server; a full address is sent as it stands.
        const bool address = n.imgUrl.rfind("http://", 0) == 0 || n.imgUrl.rfind("https://", 0) == 0;
        const std::string img = n.imgUrl.empty() || address ? n.imgUrl : ctx.service.pictureUrl(n.imgUrl);
        WireValue row = WireValue::array({n.petID, img, WireValue::uint32(n.bgColor), n.newsData.get(jp), n.url});
        if (typed) row.push(n.type);
        rows.push(std::move(row));
    }
    return rows;
}

WireValue getFreshThing(CallContext& ctx) {
    const bool jp = ctx.japanese();
    WireValue lines = WireValue::array();
    for (const LocalText& t : ctx.content.ticker) lines.push(WireValue::array({t.get(jp)}));
    return WireValue::array({std::move(lines)});
}

WireValue getAllNotice(CallContext& ctx) {
    const bool jp = ctx.japanese();
    WireValue rows = WireValue::array();
    for (const Notice& n : rules(ctx).notices)
        rows.push(WireValue::array({n.id, n.type, n.content.get(jp), WireValue::number(static_cast<double>(n.time))}));
    return rows;
}

// The calendar holds no reward days, so a claim grants nothing and reports the totals as they are.
WireValue getDailyAttendanceGift(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    const std::string d = ctx.text(0);
    const bool shape = d.size() == 10 && d[4] == '-' && d[7] == '-' &&
                       std::all_of(d.begin(), d.end(), [](char ch) { return ch == '-' || (ch >= '0' && ch <= '9'); });
    if (!shape) return badArguments();
    return WireValue::array({0, 0, 0, p->gold, p->diamond, p->friendPoint});
}

}  // namespace

void registerNewsCalls(CallTable& t) {
    addDataCall(t, "getFreshThing", getFreshThing, true);
    addDataCall(t, "getPetNews", [](CallContext& c) { return newsRows(c, c.content.petNews, true); }, true);
    addDataCall(t, "andriodSeeNews", [](CallContext& c) { return newsRows(c, c.content.summonNews, false); }, true);
    addDataCall(t, "getTeamNews", [](CallContext& c) { return newsRows(c, c.content.teamNews, false); }, true);
    addDataCall(t, "getAllNotice", getAllNotice, true);
    addDataCall(t, "getDailyAttendanceGift", getDailyAttendanceGift, true);
}

}  // namespace velmora::server::game
