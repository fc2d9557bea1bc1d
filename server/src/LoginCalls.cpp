// Calls of the login endpoint: device report, account logins and registrations, dictionaries, player
// login and creation, banners, tutorial progress, client version and the debug grants.
#include "CallContext.hpp"
#include "CallTable.hpp"
#include "GameService.hpp"
#include "Rows.hpp"
#include "Secrets.hpp"

#include <algorithm>

namespace velmora::server {
namespace {

constexpr std::size_t kMaxDeviceText = 128;

WireValue noAccount() { return WireValue::array({"-1", "-1", "-1", 0, 0, 0}); }

WireValue login6(CallContext& ctx, const Account& a) {
    auto p = ctx.players.playerByAccount(a.id);
    return WireValue::array({std::to_string(a.id), p ? p->uid : std::string("-1"), a.securityKey, a.hasBindGift ? 1 : 0,
                             a.isBound ? 1 : 0, a.isReal ? 1 : 0});
}

// A device id is a text the client's device kit made; numbers, lists and empty values are refused.
bool usableDeviceId(const WireValue& v) {
    if (!v.isText()) return false;
    const std::string& id = v.text();
    return !id.empty() && id.size() <= kMaxDeviceText && id != "-1" &&
           std::all_of(id.begin(), id.end(), [](char ch) { return ch > 0x20 && ch < 0x7f; });
}

WireValue badDevice() { return refuse("This device cannot be identified.", "端末を識別できません。"); }
WireValue badAccount() {
    return refuse("The account could not be confirmed. Please start again.", "アカウントを確認できません。最初からやり直してください。");
}

// 1-9 characters of a-z, A-Z, 0-9.
bool validPlayerName(const std::string& name) {
    return !name.empty() && name.size() <= 9 && std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    });
}

// ---------------------------------------------------------------- device report and account logins

WireValue reportChannel(CallContext&) { return WireValue::array(); }

WireValue quickNewLogin(CallContext& ctx) {
    if (!usableDeviceId(ctx.arg(2))) return badDevice();
    const std::string device = ctx.text(2);
    auto a = ctx.players.accountByDevice(device);
    if (!a) return noAccount();
    ctx.players.setClientTag(a->id, ctx.text(3));
    return login6(ctx, *a);
}

WireValue faceIDLogin(CallContext& ctx) {
    const std::string fb = ctx.text(0);
    const std::string device = ctx.text(3);
    if (fb.empty() || fb.size() > kMaxDeviceText) return refuse("Facebook login failed.", "Facebookログインに失敗しました。");
    if (!usableDeviceId(ctx.arg(3))) return badDevice();
    auto a = ctx.players.accountByFacebook(fb);
    if (!a) {
        // The registration that follows carries only the display name: remember whose id it is.
        ctx.db.exec("INSERT INTO pending_facebook (device_uid, facebook_id, created) VALUES (?, ?, ?) "
                    "ON CONFLICT (device_uid) DO UPDATE SET facebook_id = excluded.facebook_id, created = excluded.created",
                    device, fb, ctx.nowMs);
        return noAccount();
    }
    ctx.players.setClientTag(a->id, ctx.text(4));
    return login6(ctx, *a);
}

WireValue acccountNewLogin(CallContext& ctx) {
    const std::string name = ctx.text(0);
    const std::string password = ctx.text(1);
    SQLite::Statement& st = ctx.db.prepare("SELECT password_hash FROM web_accounts WHERE name = ?");
    st.bind(1, name);
    std::string hash;
    if (st.executeStep()) hash = st.getColumn(0).getString();
    if (hash.empty() || !checkPassword(hash, password))
        return refuse("The account name or the password is wrong.", "アカウント名またはパスワードが違います。");
    SQLite::Statement& q = ctx.db.prepare(
        "SELECT account_id FROM accounts WHERE login_name = ? AND is_real = 1 AND facebook_id = '' LIMIT 1");
    q.bind(1, name);
    std::optional<Account> a;
    if (q.executeStep()) a = ctx.players.accountById(q.getColumn(0).getInt64());
    if (!a) a = ctx.players.createAccount("", "", "", true, "", name, ctx.nowMs);
    return login6(ctx, *a);
}

WireValue acccountRegist(CallContext& ctx) {
    const std::string name = ctx.text(0);
    const std::string device = ctx.text(4);
    if (!usableDeviceId(ctx.arg(4))) return badDevice();
    if (name.size() > 200) return refuse("The name is too long.", "名前が長すぎます。");
    std::string fb;
    {
        SQLite::Statement& st = ctx.db.prepare("SELECT facebook_id FROM pending_facebook WHERE device_uid = ?");
        st.bind(1, device);
        if (st.executeStep()) fb = st.getColumn(0).getString();
    }
    if (fb.empty()) return refuse("Please log in with Facebook first.", "先にFacebookでログインしてください。");
    if (auto existing = ctx.players.accountByFacebook(fb))
        return WireValue::array({std::to_string(existing->id), existing->securityKey});
    Account a = ctx.players.createAccount(device, ctx.text(2), "", true, fb, name, ctx.nowMs);
    ctx.db.exec("DELETE FROM pending_facebook WHERE device_uid = ?", device);
    return WireValue::array({std::to_string(a.id), a.securityKey});
}

WireValue quickRegist(CallContext& ctx) {
    const std::string device = ctx.text(2);
    if (!usableDeviceId(ctx.arg(2))) return badDevice();
    // One guest account per device: a second registration answers the account it already has.
    auto a = ctx.players.accountByDevice(device);
    if (!a) a = ctx.players.createAccount(device, ctx.text(0), ctx.text(3), false, "", "", ctx.nowMs);
    return WireValue::array({std::to_string(a->id), a->securityKey});
}

WireValue platformLogin(CallContext&) {
    return refuse("This login is not available.", "このログインは利用できません。");
}

// ---------------------------------------------------------------- dictionaries

WireValue getVersion(CallContext& ctx) { return WireValue::array({ctx.content.version}); }

WireValue getDict(CallContext& ctx) { return ctx.service.dictionary(ctx.text(0) == "JP"); }

// ---------------------------------------------------------------- player login and creation

std::int64_t lastSummonOf(const PlayerRow& p) { return p.lastSummonTime; }

WireValue playerLogin(CallContext& ctx, bool withRecord) {
    const std::string uid = ctx.text(0);
    auto account = ctx.players.checkAccount(ctx.text(1), ctx.text(2));
    if (!account) return badAccount();
    auto p = ctx.players.playerByAccount(account->id);
    if (!p || p->uid != uid) return badAccount();
    const std::string lang = ctx.text(3) == "2" ? "2" : "1";
    ctx.players.setLanguageType(p->uid, lang);
    p->languageType = lang;
    Session s = ctx.sessions.open(p->uid, ctx.nowMs);
    ctx.playerUid = p->uid;
    const std::vector<PetRow> pets = ctx.players.pets(p->uid);
    WireValue reply = WireValue::array({s.appId, s.loginId, s.key, recordRow(*p), petInfo(p->bagSizeMax, pets),
                                        ctx.players.pendingInvitations(p->uid),
                                        WireValue::number(static_cast<double>(lastSummonOf(*p))), p->accumulateDay});
    if (!withRecord) {
        reply.push(displayRows(ctx.players.speciesStates(p->uid)));
        reply.push(displayRows(ctx.players.mapStates(p->uid)));
    }
    reply.push(ctx.nowSeconds());
    reply.push(WireValue::number(static_cast<double>(p->signMask)));
    reply.push(WireValue::number(static_cast<double>(p->claimMask)));
    reply.push(makeFriendData(ctx.players.claimedMilestones(p->uid), p->friendsMade));
    reply.push(gemActivity(*p));
    return reply;
}

WireValue creationReply(CallContext& ctx, const PlayerRow& p) {
    Session s = ctx.sessions.open(p.uid, ctx.nowMs);
    ctx.playerUid = p.uid;
    return WireValue::array({s.appId, s.loginId, s.key, recordRow(p), displayRows(ctx.players.speciesStates(p.uid)),
                             petInfo(p.bagSizeMax, ctx.players.pets(p.uid)), ctx.nowSeconds(),
                             WireValue::number(static_cast<double>(p.signMask)),
                             WireValue::number(static_cast<double>(p.claimMask)), gemActivity(p)});
}

WireValue createPlayer(CallContext& ctx) {
    const std::string name = ctx.text(0);
    const std::int64_t sex = ctx.integer(1, 0);
    const std::int64_t kind = ctx.integer(2, -1);
    auto account = ctx.players.checkAccount(ctx.text(3), ctx.text(4));
    if (!account) return badAccount();
    if (!validPlayerName(name))
        return refuse("A name has 1 to 9 letters or digits (a-z, A-Z, 0-9).", "名前は1〜9文字の英数字(a-z、A-Z、0-9)です。");
    const auto& firsts = ctx.content.start.firstPets;
    if (std::find(firsts.begin(), firsts.end(), kind) == firsts.end())
        return refuse("Please choose one of the three pets.", "3匹のうち1匹を選んでください。");
    if (auto existing = ctx.players.playerByAccount(account->id)) {
        // A repeated creation of the same player (its first reply was lost) gets a fresh reply.
        if (existing->name == name) return creationReply(ctx, *existing);
        return refuse("This account already has a player.", "このアカウントにはすでにプレイヤーがいます。");
    }
    if (ctx.players.nameTaken(name)) return refuse("This name is already taken.", "この名前はすでに使われています。");
    PlayerRow p = ctx.players.createPlayer(account->id, name, sex == 1 ? 1 : 0, static_cast<int>(kind), ctx.nowMs);
    return creationReply(ctx, p);
}

// ---------------------------------------------------------------- after login

WireValue getAllAdvertisement(CallContext& ctx) {
    WireValue rows = WireValue::array();
    for (const Banner& b : ctx.content.banners)
        rows.push(WireValue::array({ctx.service.pictureUrl(b.imgUrl), b.version, b.response}));
    return rows;
}

WireValue getTutorialProgress(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return refuse("Please log in first.", "先にログインしてください。");
    return WireValue::array({0, WireValue::array({p->tutorialStep})});
}

WireValue reportClientVersion(CallContext& ctx) {
    auto account = ctx.players.accountById(ctx.integer(0, -1));
    if (account) ctx.players.setClientTag(account->id, ctx.text(1));
    return WireValue::array();
}

// ---------------------------------------------------------------- debug grants

// The grant's target must be the batch's own player, and the server must run with debug grants.
std::optional<WireValue> grantRefusal(CallContext& ctx) {
    if (!ctx.debugGrants) return refuse("This command is not available.", "このコマンドは利用できません。");
    if (ctx.playerUid.empty() || ctx.text(0) != ctx.playerUid)
        return refuse("Commands apply only to your own player.", "コマンドは自分のプレイヤーにのみ使えます。");
    return std::nullopt;
}

// A whole amount in 0..limit, or nullopt.
std::optional<int> amount(CallContext& ctx, std::size_t i, int limit) {
    const double v = ctx.arg(i).asNumber(0);  // a missing or non-numeric word counts as 0
    if (!(v >= 0) || v > limit) return std::nullopt;
    return static_cast<int>(v);
}

WireValue badAmount() { return refuse("The amount is out of range.", "数量が範囲外です。"); }

WireValue addPet(CallContext& ctx) {
    if (auto r = grantRefusal(ctx)) return *r;
    const PetKind* kind = ctx.content.kind(static_cast<int>(ctx.integer(1, 0)));
    if (!kind) return refuse("There is no such pet.", "そのペットはいません。");
    auto count = amount(ctx, 2, 20);
    if (!count) return badAmount();
    const int n = std::max(1, *count);  // the client sends 1 when the count is left out
    WireValue rows = WireValue::array();
    for (int i = 0; i < n; ++i) rows.push(petRow(ctx.players.addPet(ctx.playerUid, kind->id, 1, -1)));
    return rows;
}

WireValue addPlayerExp(CallContext& ctx) {
    if (auto r = grantRefusal(ctx)) return *r;
    auto n = amount(ctx, 1, 10'000'000);
    if (!n) return badAmount();
    auto p = ctx.player();
    WireValue levels = WireValue::array();
    // The client walks the same way: each entry is the next level's requirement, experience restarts at 0.
    std::int64_t exp = static_cast<std::int64_t>(p->expCurrent) + *n;
    while (exp >= p->expRequire) {
        const PlayerLevel* next = ctx.content.level(p->level + 1);
        if (!next) {
            exp = std::min<std::int64_t>(exp, p->expRequire);
            break;
        }
        exp -= p->expRequire;
        p->level = next->level;
        p->expRequire = next->expRequire;
        p->staminaMax = std::max(p->staminaMax, next->staminaMax);
        p->friendMax = std::max(p->friendMax, next->friendMax);
        p->stamina = p->staminaMax;
        levels.push(next->expRequire);
    }
    p->expCurrent = static_cast<int>(exp);
    ctx.players.savePlayer(*p);
    return WireValue::array({p->level, p->expCurrent, levels});
}

WireValue addPlayerMoney(CallContext& ctx) {
    if (auto r = grantRefusal(ctx)) return *r;
    auto n = amount(ctx, 1, 100'000'000);
    if (!n) return badAmount();
    auto p = ctx.player();
    p->gold = static_cast<int>(std::min<std::int64_t>(INT32_MAX, static_cast<std::int64_t>(p->gold) + *n));
    ctx.players.savePlayer(*p);
    return WireValue::array({p->gold});
}

WireValue addPlayerDiamond(CallContext& ctx) {
    if (auto r = grantRefusal(ctx)) return *r;
    auto n = amount(ctx, 1, 1'000'000);
    if (!n) return badAmount();
    auto p = ctx.player();
    p->diamond = static_cast<int>(std::min<std::int64_t>(INT32_MAX, static_cast<std::int64_t>(p->diamond) + *n));
    ctx.players.savePlayer(*p);
    return WireValue::array({p->diamond});
}

WireValue addPlayerMap(CallContext& ctx) {
    if (auto r = grantRefusal(ctx)) return *r;
    const MapDef* m = ctx.content.map(static_cast<int>(ctx.integer(1, 0)));
    if (!m) return refuse("There is no such level.", "そのステージはありません。");
    if (!m->instance) {
        ctx.players.raiseMap(ctx.playerUid, m->id, 2);
        if (m->nextMapID != -1) ctx.players.raiseMap(ctx.playerUid, m->nextMapID, 1);
    }
    return WireValue::array({m->id});
}

}  // namespace

void registerLoginCalls(CallTable& t) {
    auto add = [&t](const char* name, CallHandler fn, bool needsSession = false, bool readOnly = false) {
        t.add(Endpoint::Login, name, CallEntry{std::move(fn), needsSession, readOnly});
    };
    add("reportChannel", reportChannel, false, true);
    add("quickNewLogin", quickNewLogin);
    add("faceIDLogin", faceIDLogin);
    add("acccountNewLogin", acccountNewLogin);
    add("acccountRegist", acccountRegist);
    add("quickRegist", quickRegist);
    add("platformLogin", platformLogin, false, true);
    add("getVersion", getVersion, false, true);
    add("getDict", getDict, false, true);
    add("quickPlayerLogin", [](CallContext& c) { return playerLogin(c, true); });
    add("playerLogin", [](CallContext& c) { return playerLogin(c, true); });
    add("quickPlayerLoginNoRecord", [](CallContext& c) { return playerLogin(c, false); });
    add("playerLoginNoRecord", [](CallContext& c) { return playerLogin(c, false); });
    add("getAllAdvertisement", getAllAdvertisement, false, true);
    add("getTutorialProgress", getTutorialProgress, true, true);
    add("reportClientVersion", reportClientVersion);
    add("quickPlay", createPlayer);
    add("createPlayer", createPlayer);
    add("addPet", addPet);
    add("addPlayerExp", addPlayerExp);
    add("addPlayerMoney", addPlayerMoney);
    add("addPlayerDiamond", addPlayerDiamond);
    add("addPlayerMap", addPlayerMap);
}

}  // namespace velmora::server
