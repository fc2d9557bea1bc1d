// The login endpoint over real HTTP: the new-device road, reply layouts, sessions, version check,
// re-sent batches, dictionaries, name rule and debug grants.
#include "ServerHarness.hpp"

#include "Rows.hpp"

#include "rt/bytes/Zlib.hpp"

#include <set>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

using Kind = WireValue::Kind;

// For tests that call the addPlayer... and addPet grants, which a server with default options
// refuses.
ServerOptions debugServer() {
    ServerOptions o;
    o.debugGrants = true;
    return o;
}

// Holds two different keys: securityKey belongs to the account and is used to log in again, while
// head.key belongs to the session and is replaced by each login.
struct NewPlayer {
    std::string accountId, securityKey, uid;
    Head head;
    WireValue creation;
};

::testing::AssertionResult isResults(const RpcBatchCodec::Reply& r, std::size_t calls) {
    // Prints the batch error as well as the failure text, so the log shows why there are no
    // results.
    if (r.kind != RpcBatchCodec::Reply::Kind::Results)
        return ::testing::AssertionFailure() << "not a results reply: " << r.error.toString() << " " << r.failure;
    // Once the count matches, results can be indexed by the position of their call. A single
    // result may still be an error, which callers check themselves.
    if (r.results.size() != calls)
        return ::testing::AssertionFailure() << r.results.size() << " results for " << calls << " calls";
    return ::testing::AssertionSuccess();
}

// Takes the new-device road: register the device, then create the player with the account id and
// key from that reply. It returns a value, so it uses EXPECT, not ASSERT. The kind has to be one
// the server accepts as a first pet, such as 1, 5 or 9.
NewPlayer createPlayer(ServerHarness& s, const std::string& device, const std::string& name, int kind) {
    NewPlayer p;
    Device d{device};
    auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
    EXPECT_TRUE(isResults(reg, 1));
    p.accountId = reg.results[0][0].text();
    p.securityKey = reg.results[0][1].text();
    auto created = s.login({call("quickPlay", {name, 0, kind, p.accountId, p.securityKey}), call("getAllAdvertisement"),
                            call("reportClientVersion", {p.accountId, d.tag})});
    EXPECT_TRUE(isResults(created, 3));
    p.creation = created.results[0];
    // The head is app id, player uid and session key, found at positions 0, 3 (first value of the
    // record) and 2 of the creation result.
    p.head = {p.creation[0].text(), p.creation[3][0].text(), p.creation[2].text()};
    p.uid = p.head.uid;
    return p;
}

// Field kinds of the 29-value player record: texts at uid, name and the special gifts, numbers elsewhere.
void expectRecord(const WireValue& rec, const std::string& uid, const std::string& name) {
    namespace F = RecordField;
    // An ASSERT leaves only this helper and the calling test goes on. The size is settled first so
    // that the indexing below stays in range.
    ASSERT_TRUE(rec.isArray());
    ASSERT_EQ(rec.size(), 29u);
    for (std::size_t i = 0; i < F::count; ++i) {
        // Positions written as numbers here and names used further down check each other: a
        // RecordField constant that pointed to the wrong place would meet the wrong kind of value.
        if (i == 0 || i == 1 || i == 26) EXPECT_TRUE(rec[i].isText()) << "record field " << i;
        else EXPECT_TRUE(rec[i].isNumber()) << "record field " << i << " " << rec[i].toString();
    }
    EXPECT_TRUE(rec[F::uid].isText() && rec[F::name].isText() && rec[F::specialGiftIds].isText());
    EXPECT_EQ(rec[F::uid].text(), uid);
    EXPECT_EQ(rec[F::name].text(), name);
    EXPECT_GT(rec[F::staminaMax].asInt(), 0);
    EXPECT_LE(rec[F::stamina].asInt(), rec[F::staminaMax].asInt());
    EXPECT_GE(rec[F::expRequire].asInt(), 1);
    // A time in seconds is near 1.7e9 and would fail this bound; one in milliseconds is near
    // 1.7e12 and passes.
    EXPECT_GT(rec[F::staminaRecover].asNumber(), 1.0e12);  // in ms
    EXPECT_GE(rec[F::magicActivityNum].asInt(), 1);        // gem summons to the free one
}

// [bagSizeMax, PET13...], each row 13 values with a text uid of at least three characters.
void expectPetInfo(const WireValue& info, int leaderKind) {
    ASSERT_TRUE(info.isArray());
    ASSERT_GE(info.size(), 2u);
    EXPECT_GE(info[0].asInt(), 5);
    bool leader = false;
    // Starts at 1, because value 0 is the bag size and not a pet.
    for (std::size_t i = 1; i < info.size(); ++i) {
        const WireValue& pet = info[i];
        ASSERT_EQ(pet.size(), 13u);
        EXPECT_TRUE(pet[PetField::kind].isNumber());
        ASSERT_TRUE(pet[PetField::uid].isText());
        EXPECT_GE(pet[PetField::uid].text().size(), 3u);
        for (std::size_t f = PetField::exp; f < PetField::count; ++f) EXPECT_TRUE(pet[f].isNumber()) << "pet field " << f;
        // Slot 0 is the leader's. The expected kind and the leader flag are checked for this pet
        // alone; pets in other slots need only the right layout.
        if (pet[PetField::position].asInt() == 0) {
            leader = true;
            EXPECT_EQ(pet[PetField::kind].asInt(), leaderKind);
            EXPECT_EQ(pet[PetField::leader].asInt(), 1);
            EXPECT_GT(pet[PetField::atk].asInt(), 0);
            EXPECT_GT(pet[PetField::hp].asInt(), 0);
        }
    }
    // Without this the loop would also pass for a team that has no leader at all.
    EXPECT_TRUE(leader) << "no pet in team slot 0";
}

}  // namespace

TEST(ServerLogin, NewDeviceRegistersCreatesAndLogsIn) {
    ServerHarness s;
    Device d{"0123456789abcdef0123456789abcdef0123456789abcdef"};

    // Unknown device: no account.
    auto first = s.login({call("reportChannel", {d.tag, d.uid, "", "", "", "", "ipad", "ios 5.0.1"}),
                          call("quickNewLogin", d.quickNewLoginArgs())});
    ASSERT_TRUE(isResults(first, 2));
    // Results come in the order of the calls, so index 1 is the answer to quickNewLogin.
    const WireValue& l6 = first.results[1];
    ASSERT_EQ(l6.size(), 6u);
    // Value 0 is the account id and value 1 the player uid. "-1" means none, and an unknown device
    // has neither.
    EXPECT_EQ(l6[0].text(), "-1");
    EXPECT_EQ(l6[1].text(), "-1");

    // Registration, then the account is found by its device but has no player yet.
    auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
    ASSERT_TRUE(isResults(reg, 1));
    ASSERT_EQ(reg.results[0].size(), 2u);
    const std::string accountId = reg.results[0][0].text();
    const std::string key = reg.results[0][1].text();
    EXPECT_NE(accountId, "-1");
    EXPECT_GE(key.size(), 16u);
    // The same call as before the registration: the account is now known, the player still is not,
    // and value 2 gives back the key handed out by quickRegist.
    auto again = s.login({call("quickNewLogin", d.quickNewLoginArgs())});
    ASSERT_TRUE(isResults(again, 1));
    EXPECT_EQ(again.results[0][0].text(), accountId);
    EXPECT_EQ(again.results[0][1].text(), "-1");
    EXPECT_EQ(again.results[0][2].text(), key);
    EXPECT_EQ(again.results[0][5].asInt(), 0);  // a guest account

    // Dictionaries before creation.
    auto version = s.login({call("getVersion")});
    ASSERT_TRUE(isResults(version, 1));
    ASSERT_TRUE(version.results[0][0].isText());
    auto dict = s.login({call("getDict", {"EN"})});
    ASSERT_TRUE(isResults(dict, 1));
    ASSERT_EQ(dict.results[0].size(), 9u);
    // getVersion and the first value of getDict must agree on the dictionary version.
    EXPECT_EQ(dict.results[0][0].text(), version.results[0][0].text());

    // Creation batch: CREATE10, banners, client version.
    auto created = s.login({call("quickPlay", {"Hero01", 0, 5, accountId, key}), call("getAllAdvertisement"),
                            call("reportClientVersion", {accountId, d.tag})});
    ASSERT_TRUE(isResults(created, 3));
    const WireValue& c10 = created.results[0];
    ASSERT_EQ(c10.size(), 10u);
    EXPECT_EQ(c10[0].text(), SessionStore::kAppId);
    EXPECT_TRUE(c10[1].isText());
    EXPECT_GE(c10[2].text().size(), 16u);
    const std::string uid = c10[3][0].text();
    expectRecord(c10[3], uid, "Hero01");
    ASSERT_TRUE(c10[4].isArray());  // species display rows: the first pet's kind is owned
    bool owned = false;
    // A row is a pair of lists, the kind first and its state second; state 2 means owned.
    for (const WireValue& row : c10[4].items())
        if (row[0][0].asInt() == 5 && row[1][0].asInt() == 2) owned = true;
    EXPECT_TRUE(owned);
    expectPetInfo(c10[5], 5);
    // The two bounds fix the unit: the lower one rejects a zero or unset clock, the upper one a
    // value in milliseconds, which would be about 1.7e12.
    EXPECT_GT(c10[6].asInt(), 1'700'000'000);  // server time in seconds
    EXPECT_LT(c10[6].asInt(), 100'000'000'000);
    ASSERT_EQ(c10[9].size(), 2u);
    ASSERT_GE(created.results[1].size(), 1u);  // banners [imgUrl, version, response]
    EXPECT_EQ(created.results[1][0].size(), 3u);
    // Banner pictures must point to this server with the port it runs on.
    EXPECT_NE(created.results[1][0][0].text().find("http://127.0.0.1:" + std::to_string(s.port())), std::string::npos);

    // The account now names its player.
    auto withPlayer = s.login({call("quickNewLogin", d.quickNewLoginArgs())});
    EXPECT_EQ(withPlayer.results[0][1].text(), uid);

    // Login batch without a display record: PLOGIN15, then the tutorial step the creation stored.
    auto loginNo = s.login({call("quickPlayerLoginNoRecord", {uid, accountId, key, "1"}), call("getAllAdvertisement"),
                            call("getTutorialProgress"), call("reportClientVersion", {accountId, d.tag})});
    ASSERT_TRUE(isResults(loginNo, 4));
    const WireValue& p15 = loginNo.results[0];
    // The record is at 3 as in the creation reply, but the pet info is at 4 and not 5, because the
    // species rows do not stand in front of it here.
    ASSERT_EQ(p15.size(), 15u);
    expectRecord(p15[3], uid, "Hero01");
    expectPetInfo(p15[4], 5);
    EXPECT_TRUE(p15[5].isNumber());
    EXPECT_TRUE(p15[8].isArray());
    EXPECT_TRUE(p15[9].isArray());
    EXPECT_GT(p15[10].asInt(), 1'700'000'000);
    ASSERT_EQ(p15[13].size(), 2u);
    ASSERT_EQ(p15[14].size(), 2u);
    // Index 2 is getTutorialProgress, the third call of the batch.
    EXPECT_EQ(loginNo.results[2][1][0].asInt(), 1);

    // With a record: PLOGIN13, and the new session key differs from the creation's.
    auto loginRec = s.login({call("quickPlayerLogin", {uid, accountId, key, "2"}), call("getTutorialProgress")});
    ASSERT_TRUE(isResults(loginRec, 2));
    const WireValue& p13 = loginRec.results[0];
    // Two values fewer than the login without a record, and both are missing in front of the
    // server time. The time therefore moves from 10 to 8 and the closing pairs from 13 and 14 to
    // 11 and 12.
    ASSERT_EQ(p13.size(), 13u);
    expectRecord(p13[3], uid, "Hero01");
    EXPECT_GT(p13[8].asInt(), 1'700'000'000);
    ASSERT_EQ(p13[11].size(), 2u);
    ASSERT_EQ(p13[12].size(), 2u);
    // Each login issues a session key of its own, whereas the account's security key used to get
    // it stays the same.
    EXPECT_NE(p13[2].text(), c10[2].text());
}

TEST(ServerLogin, PlayerLoginRefusesWrongAccountKeyOrPlayer) {
    ServerHarness s;
    NewPlayer a = createPlayer(s, "device-a", "Alpha", 1);
    // The second player is needed for the case that joins an existing uid to a different, equally
    // valid account.
    NewPlayer b = createPlayer(s, "device-b", "Beta", 9);
    struct Case {
        const char* what;
        WireValue::Array args;
    };
    // The first four cases change one argument of a login that would otherwise work, so each
    // refusal has a single cause. The last one passes nothing at all.
    const std::vector<Case> cases = {
        {"wrong security key", {a.uid, a.accountId, "0000", "1"}},
        {"other account's player", {b.uid, a.accountId, a.securityKey, "1"}},
        {"unknown account", {a.uid, "99999", a.securityKey, "1"}},
        {"account id not a number", {a.uid, "1 OR 1=1", a.securityKey, "1"}},
        {"no arguments", {}},
    };
    for (const Case& c : cases) {
        // The second call shows that a refused login stays an error of its own call and does not
        // end the batch.
        auto r = s.login({call("playerLogin", c.args), call("getVersion")});
        ASSERT_TRUE(isResults(r, 2)) << c.what;
        ASSERT_TRUE(r.results[0].isError()) << c.what;
        EXPECT_EQ(r.results[0].error().id(), kRefusalId) << c.what;
        EXPECT_NE(r.results[0].error().msg().find("&&"), std::string::npos);
        EXPECT_TRUE(r.results[1].isArray()) << "the neighbouring call is still answered";
    }
}

TEST(ServerLogin, SessionKeysAreCheckedAndANewerLoginRetiresOlderKeys) {
    // The money grant serves as a call that depends on the head, so the grants must be switched
    // on.
    ServerHarness s(debugServer());
    NewPlayer p = createPlayer(s, "device-session", "Sessa", 9);

    // The creation's key works.
    auto ok = s.login({call("addPlayerMoney", {p.uid, 10})}, p.head);
    ASSERT_TRUE(isResults(ok, 1));
    EXPECT_FALSE(ok.results[0].isError());

    struct Case {
        const char* what;
        Head head;
    };
    // Each case alters one of the three parts of a valid head; the other two stay right.
    const std::vector<Case> bad = {
        {"wrong key", {p.head.appId, p.head.uid, "ffffffffffffffffffffffffffffffff"}},
        {"wrong app id", {"9", p.head.uid, p.head.key}},
        {"other uid", {p.head.appId, "100999", p.head.key}},
        {"empty key", {p.head.appId, p.head.uid, ""}},
    };
    for (const Case& c : bad) {
        // The head belongs to the whole batch, so a bad one gives a batch error and no results,
        // unlike a refused call.
        auto r = s.data({call("recoverStamina")}, c.head);
        EXPECT_EQ(r.kind, RpcBatchCodec::Reply::Kind::BatchError) << c.what;
        EXPECT_EQ(r.error.id(), ZRPCError::FORCE_LogOut) << c.what;
        // getVersion is answered without a login, yet it is refused here: a head that is sent has
        // to be right even for calls that do not need it.
        auto l = s.login({call("getVersion")}, c.head);
        EXPECT_EQ(l.error.id(), ZRPCError::FORCE_LogOut) << c.what << " (login endpoint)";
    }
    // A data batch before login (the "-1" head) is refused the same way.
    auto anon = s.data({call("recoverStamina")}, Head{});
    EXPECT_EQ(anon.error.id(), ZRPCError::FORCE_LogOut);

    // A newer login of the same player: the old key answers 800, the new one works.
    auto relog = s.login({call("quickPlayerLogin", {p.uid, p.accountId, p.securityKey, "1"})});
    ASSERT_TRUE(isResults(relog, 1));
    // Same uid, new key. The login's result gives app id and key at 0 and 2, as the creation does.
    Head fresh{relog.results[0][0].text(), p.uid, relog.results[0][2].text()};
    auto old = s.login({call("addPlayerMoney", {p.uid, 10})}, p.head);
    EXPECT_EQ(old.error.id(), ZRPCError::FORCE_LogOut);
    // Run after the attempt with the old key, so it also shows that a refused old key does not end
    // the newer session.
    auto now = s.login({call("addPlayerMoney", {p.uid, 10})}, fresh);
    ASSERT_TRUE(isResults(now, 1));
    EXPECT_FALSE(now.results[0].isError());

    // The hourly dictionary refresh carries the head: served for the live key, 800 for the old one.
    auto dictNow = s.login({call("getDict", {"EN"})}, fresh);
    ASSERT_TRUE(isResults(dictNow, 1));
    EXPECT_EQ(dictNow.results[0].size(), 9u);
    auto dictOld = s.login({call("getDict", {"EN"})}, p.head);
    EXPECT_EQ(dictOld.error.id(), ZRPCError::FORCE_LogOut);
}

TEST(ServerLogin, OldClientTagIsAskedToUpdate) {
    ServerOptions o;
    // The minimum has three parts; the cases below also send tags with two parts, which must still
    // be comparable.
    o.minClientVersion = "1.2.0";
    ServerHarness s(o);
    struct Case {
        const char* what;
        std::vector<RpcCall> calls;
        bool refused;
    };
    // Parts compare as numbers: 1.10 is newer than 1.2.0 because 10 is above 2, although as text
    // it would sort below. The tag may come with the "velmora::" prefix or, in quickRegist, as the
    // bare version.
    const std::vector<Case> cases = {
        {"reportChannel old", {call("reportChannel", {"velmora::1.1.9", "dev", "", "", "", "", "ipad", "ios"})}, true},
        {"quickNewLogin old", {call("quickNewLogin", {"ipad", "ios", "dev", "velmora::1.0", "", "", "", ""})}, true},
        {"quickRegist old", {call("quickRegist", {"ipad", "ios", "dev", "0.9.9", "", "", "", ""})}, true},
        {"reportClientVersion old", {call("getVersion"), call("reportClientVersion", {"1", "velmora::1.1"})}, true},
        {"unreadable tag is not refused", {call("reportChannel", {"velmora::beta", "dev", "", "", "", "", "ipad", "ios"})}, false},
        {"equal version", {call("reportChannel", {"velmora::1.2.0", "dev", "", "", "", "", "ipad", "ios"})}, false},
        {"newer version", {call("reportChannel", {"velmora::1.10", "dev", "", "", "", "", "ipad", "ios"})}, false},
    };
    for (const Case& c : cases) {
        auto r = s.login(c.calls);
        if (c.refused) {
            // One old tag refuses the whole batch, even in the case where it is in the second call
            // and getVersion stands before it.
            ASSERT_EQ(r.kind, RpcBatchCodec::Reply::Kind::BatchError) << c.what;
            EXPECT_EQ(r.error.id(), ZRPCError::CLIENT_VERSION_FAIL) << c.what;
            const std::string& m = r.error.msg();
            // The message is a text, then "::", then an address. The separator may not be at
            // position 0, so the text cannot be empty, and the address begins two characters after
            // it.
            auto sep = m.find("::");
            ASSERT_NE(sep, std::string::npos) << c.what;
            EXPECT_GT(sep, 0u);
            EXPECT_EQ(m.substr(sep + 2, 7), "http://");
        } else {
            // This asks for a normal reply with one result per call; the results themselves are
            // not examined.
            EXPECT_TRUE(isResults(r, c.calls.size())) << c.what;
        }
    }
}

TEST(ServerLogin, ReSentBatchIsAnsweredFromTheStoredReplyAndNotAppliedTwice) {
    ServerHarness s(debugServer());
    NewPlayer p = createPlayer(s, "device-repeat", "Repeat", 1);
    // Expected amounts are counted from the gold the player was created with, so the test does not
    // depend on the starting sum.
    const int gold = static_cast<int>(p.creation[3][RecordField::gold].asInt());

    // The same head, time stamp and body twice: one grant, identical replies.
    auto body = s.body(p.head, {call("addPlayerMoney", {p.uid, 500})});
    auto first = s.postRaw("/vmr/vmrLogin.au", body, "1767225600123");
    auto second = s.postRaw("/vmr/vmrLogin.au", body, "1767225600123");
    ASSERT_TRUE(isResults(first, 1));
    ASSERT_TRUE(isResults(second, 1));
    EXPECT_EQ(first.results[0][0].asInt(), gold + 500);
    // A grant applied a second time would give gold + 1000 here.
    EXPECT_EQ(second.results[0][0].asInt(), gold + 500);
    // A new time stamp is a new request (the player asked again).
    auto third = s.postRaw("/vmr/vmrLogin.au", body, "1767225600999");
    ASSERT_TRUE(isResults(third, 1));
    EXPECT_EQ(third.results[0][0].asInt(), gold + 1000);
    // The replies alone cannot prove it, as the second one may come from the store. The player's
    // row must show two grants for three posts.
    int stored = s.server().service().withDatabase([&](Database& db) {
        SQLite::Statement& st = db.prepare("SELECT gold FROM players WHERE uid = ?");
        st.bind(1, p.uid);
        st.executeStep();
        return st.getColumn(0).getInt();
    });
    EXPECT_EQ(stored, gold + 1000);
    bool repeatLogged = false;
    // The log has to mark the repeated call as one.
    for (const auto& line : s.logLines()) repeatLogged = repeatLogged || line.find("addPlayerMoney repeat") != std::string::npos;
    EXPECT_TRUE(repeatLogged);

    // A re-sent registration of a new device makes one account.
    Device d{"device-repeat-2"};
    // Here the repeat comes before any login, with a default head, so there is no session to
    // recognise it by.
    auto regBody = s.body(Head{}, {call("quickRegist", d.quickRegistArgs())});
    auto r1 = s.postRaw("/vmr/vmrLogin.au", regBody, "42");
    auto r2 = s.postRaw("/vmr/vmrLogin.au", regBody, "42");
    ASSERT_TRUE(isResults(r1, 1));
    ASSERT_TRUE(isResults(r2, 1));
    EXPECT_EQ(r1.results[0][0].text(), r2.results[0][0].text());
    // Equal ids in both replies would not reveal a second row, so the rows for the device are
    // counted.
    int accounts = s.server().service().withDatabase([&](Database& db) {
        SQLite::Statement& st = db.prepare("SELECT COUNT(*) FROM accounts WHERE device_uid = ?");
        st.bind(1, d.uid);
        st.executeStep();
        return st.getColumn(0).getInt();
    });
    EXPECT_EQ(accounts, 1);

    // Stored replies carry keys: none of them can be read back from the database as it stands.
    const std::string secret = r1.results[0][1].text();
    std::vector<std::vector<std::uint8_t>> blobs = s.server().service().withDatabase([&](Database& db) {
        std::vector<std::vector<std::uint8_t>> out;
        SQLite::Statement& st = db.prepare("SELECT reply FROM replies");
        while (st.executeStep()) {
            const auto* b = static_cast<const std::uint8_t*>(st.getColumn(0).getBlob());
            // The bytes are copied inside the loop because SQLite's blob pointer is valid only
            // until the next step of the statement.
            out.emplace_back(b, b + st.getColumn(0).getBytes());
        }
        return out;
    });
    // With no stored reply the loop below would check nothing and pass.
    ASSERT_FALSE(blobs.empty());
    for (const auto& blob : blobs) {
        std::string raw(blob.begin(), blob.end());
        EXPECT_EQ(raw.find(secret), std::string::npos);
        // Searched once as stored and once inflated: compression alone would already hide the key
        // from a plain search without protecting it.
        auto inflated = rt::zlib::uncompress(blob);
        std::string plain(inflated.bytes.begin(), inflated.bytes.end());
        EXPECT_EQ(plain.find(secret), std::string::npos) << "a stored reply reads in clear";
    }
}

TEST(ServerLogin, DictionaryInBothLanguages) {
    ServerHarness s;
    auto en = s.login({call("getDict", {"EN"})});
    auto jp = s.login({call("getDict", {"JP"})});
    ASSERT_TRUE(isResults(en, 1));
    ASSERT_TRUE(isResults(jp, 1));
    const WireValue& e = en.results[0];
    const WireValue& j = jp.results[0];
    ASSERT_EQ(e.size(), 9u);
    ASSERT_EQ(j.size(), 9u);
    EXPECT_EQ(e[0].text(), j[0].text());  // one version for both languages

    // Stages 1, 2, 3 and 99; area rows with 14 leading values, map rows of 19.
    std::set<std::int64_t> lands;
    std::size_t maps = 0;
    for (const WireValue& st : e[1].items()) {
        lands.insert(st[0].asInt());
        // A stage row has four leading values and then its areas; an area has 14 and then its
        // maps. The minimum size of 15 therefore demands at least one map in each area.
        for (std::size_t a = 4; a < st.size(); ++a) {
            ASSERT_GE(st[a].size(), 15u);
            for (std::size_t m = 14; m < st[a].size(); ++m) {
                ASSERT_EQ(st[a][m].size(), 19u);
                EXPECT_TRUE(st[a][m][14].isText());  // colorType
                EXPECT_TRUE(st[a][m][18].isText());  // storyID
                ++maps;
            }
        }
    }
    EXPECT_EQ(lands, (std::set<std::int64_t>{1, 2, 3, 99}));
    EXPECT_GE(maps, 30u);
    // For this list and the ones below, the first row stands for the layout, and the list is
    // checked for being filled before that row is read.
    ASSERT_GE(e[2].size(), 1u);
    EXPECT_EQ(e[2][0].size(), 11u);
    ASSERT_GE(e[3].size(), 1u);
    EXPECT_EQ(e[3][0].size(), 7u);
    // The species are checked row by row, and their number is exact: 60 rows of 31 values.
    ASSERT_EQ(e[4].size(), 60u);
    for (const WireValue& sp : e[4].items()) ASSERT_EQ(sp.size(), 31u);
    ASSERT_GE(e[5].size(), 1u);
    EXPECT_EQ(e[5][0].size(), 11u);
    ASSERT_GE(e[6].size(), 1u);
    EXPECT_EQ(e[6][0].size(), 7u);
    ASSERT_GE(e[8].size(), 1u);
    EXPECT_EQ(e[8][0].size(), 2u);

    // Texts follow the language; numbers do not.
    EXPECT_EQ(e[4][0][1].text(), "Emberpup");
    EXPECT_EQ(j[4][0][1].text(), "エンバーパップ");
    EXPECT_EQ(e[4][0][12].asInt(), j[4][0][12].asInt());
    EXPECT_NE(e[1][0][1].text(), j[1][0][1].text());

    // The cached reply and the general path agree (a two-call batch takes the general path).
    auto both = s.login({call("getVersion"), call("getDict", {"JP"})});
    ASSERT_TRUE(isResults(both, 2));
    EXPECT_EQ(both.results[1], j);
}

TEST(ServerLogin, InvalidOrTakenNamesAreRefusedAndNothingIsCreated) {
    ServerHarness s;
    createPlayer(s, "device-first", "Taken", 1);
    Device d{"device-names"};
    // One account serves all cases. This works because a refusal creates nothing, so the account
    // is still without a player for the next case.
    auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
    const std::string acc = reg.results[0][0].text(), key = reg.results[0][1].text();
    struct Case {
        const char* what;
        WireValue name;
        int kind;
    };
    // Most rows join a bad name to an accepted pet kind, while "Fine" is a good name with kind 2,
    // so that the kind alone is refused. Ten characters are one over the limit, and "tAKEN" shows
    // that case does not make a name different.
    const std::vector<Case> cases = {
        {"empty", "", 1},      {"ten characters", "abcdefghij", 1}, {"space", "ab cd", 1},
        {"punctuation", "ab_cd", 1}, {"non-ASCII", "名前", 1},      {"taken (other case)", "tAKEN", 1},
        {"not a first pet", "Fine", 2}, {"number as name is its text", 12345, 3},
    };
    for (const Case& c : cases) {
        auto r = s.login({call("quickPlay", {c.name, 0, c.kind, acc, key}), call("getAllAdvertisement")});
        ASSERT_TRUE(isResults(r, 2)) << c.what;
        ASSERT_TRUE(r.results[0].isError()) << c.what;
        EXPECT_EQ(r.results[0].error().id(), kRefusalId) << c.what;
        EXPECT_NE(r.results[0].error().msg().find("&&"), std::string::npos) << c.what;
        // The banners are still answered, so a refused name is an error of its own call.
        EXPECT_FALSE(r.results[1].isError()) << c.what;
    }
    // Asks the server anew by device; the player uid at 1 would no longer be "-1" if a refused
    // case had left a player behind.
    auto still = s.login({call("quickNewLogin", d.quickNewLoginArgs())});
    EXPECT_EQ(still.results[0][1].text(), "-1") << "no player was created";

    // A good name works; nine characters is the longest.
    auto ok = s.login({call("quickPlay", {"Abc123XYZ", 0, 9, acc, key})});
    // Uses the same account and key as the refused cases, so those have not blocked it.
    ASSERT_TRUE(isResults(ok, 1));
    EXPECT_FALSE(ok.results[0].isError());
}

TEST(ServerLogin, DebugGrantsAreRefusedByDefault) {
    ServerHarness s;
    NewPlayer p = createPlayer(s, "device-debug", "Debug", 5);
    // The own uid, a valid head and positive amounts are used, so the missing option is the only
    // thing left to refuse them for.
    const std::vector<RpcCall> grants = {
        call("addPet", {p.uid, 10, 1}), call("addPlayerExp", {p.uid, 100}), call("addPlayerMoney", {p.uid, 100}),
        call("addPlayerDiamond", {p.uid, 100}), call("addPlayerMap", {p.uid, 3})};
    auto r = s.login(grants, p.head);
    // The batch itself succeeds, with one refusal in place of each grant.
    ASSERT_TRUE(isResults(r, grants.size()));
    for (std::size_t i = 0; i < grants.size(); ++i) {
        ASSERT_TRUE(r.results[i].isError()) << grants[i].name;
        EXPECT_EQ(r.results[i].error().id(), kRefusalId);
    }
}

TEST(ServerLogin, DebugGrantsWhenEnabledApplyToTheOwnPlayerOnly) {
    ServerHarness s(debugServer());
    NewPlayer p = createPlayer(s, "device-grant", "Granted", 5);
    NewPlayer other = createPlayer(s, "device-other", "Other", 1);
    const int level = static_cast<int>(p.creation[3][RecordField::level].asInt());
    // Granting exactly the experience the next level requires must raise the level by one and
    // leave a rest of 0.
    const int require = static_cast<int>(p.creation[3][RecordField::expRequire].asInt());
    // The two grants to be refused share a batch with four good ones; the good ones must take
    // effect all the same, which the login further down confirms for the pets and the map.
    auto r = s.login({call("addPet", {p.uid, 10, 2}), call("addPlayerExp", {p.uid, require}),
                      call("addPlayerDiamond", {p.uid, 7}), call("addPlayerMap", {p.uid, 3}),
                      call("addPlayerMoney", {other.uid, 100}), call("addPlayerMoney", {p.uid, -5})},
                     p.head);
    ASSERT_TRUE(isResults(r, 6));
    // The last argument asks for two pets of kind 10, and the result has one row for each.
    ASSERT_EQ(r.results[0].size(), 2u);
    EXPECT_EQ(r.results[0][0][PetField::kind].asInt(), 10);
    EXPECT_EQ(r.results[0][0].size(), 13u);
    EXPECT_EQ(r.results[1][0].asInt(), level + 1);
    EXPECT_EQ(r.results[1][1].asInt(), 0);
    ASSERT_EQ(r.results[1][2].size(), 1u);
    EXPECT_EQ(r.results[2][0].asInt(), p.creation[3][RecordField::diamond].asInt() + 7);
    EXPECT_EQ(r.results[3][0].asInt(), 3);
    EXPECT_TRUE(r.results[4].isError()) << "another player's record";
    EXPECT_TRUE(r.results[5].isError()) << "negative amount";

    // The map grant shows in the NoRecord login's map rows: 3 cleared, 4 opened.
    auto login = s.login({call("quickPlayerLoginNoRecord", {p.uid, p.accountId, p.securityKey, "1"})});
    ASSERT_TRUE(isResults(login, 1));
    std::map<std::int64_t, std::int64_t> states;
    // Each row pairs a map id with its state, 2 for cleared and 1 for open. A map without a row
    // would read as 0 from the std::map and fail below.
    for (const WireValue& row : login.results[0][9].items()) states[row[0][0].asInt()] = row[1][0].asInt();
    EXPECT_EQ(states[3], 2);
    EXPECT_EQ(states[4], 1);
    // The two new pets are owned and in the pet info.
    EXPECT_EQ(login.results[0][4].size(), 1u + 3u);
}
