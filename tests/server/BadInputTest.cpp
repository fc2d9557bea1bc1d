// Hostile or broken bodies: the server answers a batch error or a per-call refusal, logs one line,
// keeps serving, and keeps nothing of a batch it refused.
#include "ServerHarness.hpp"

#include "rt/bytes/Zlib.hpp"

#include <filesystem>
#include <fstream>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

// Three strings, each a two-byte big-endian length followed by its characters: 0x00 0x02 then
// "-1". These twelve bytes stand before the calls in the hand-built bodies below.
std::vector<std::uint8_t> headBytes() {
    return {0x00, 0x02, '-', '1', 0x00, 0x02, '-', '1', 0x00, 0x02, '-', '1'};
}

// The first argument is taken by value, so the caller's vector stays as it was and calls can be
// nested to append several pieces.
std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// "getVersion" with an empty argument array.
const std::vector<std::uint8_t> kGetVersion = {0x03, 0x00, 0x0A, 'g', 'e', 't', 'V', 'e', 'r', 's', 'i', 'o', 'n',
                                               0x05, 0x00, 0x00, 0x00, 0x00};

// COUNT(*) yields one row even for an empty table, so the step needs no check before the column is
// read.
int countAccounts(ServerHarness& s) {
    return s.server().service().withDatabase([](Database& db) {
        SQLite::Statement& st = db.prepare("SELECT COUNT(*) FROM accounts");
        st.executeStep();
        return st.getColumn(0).getInt();
    });
}

}  // namespace

// Each body must be refused as a whole, with the bad request id and a single log line, and a good
// batch sent right after it must still be answered.
TEST(ServerBadInput, MalformedBodiesGetABatchErrorAndTheServerKeepsServing) {
    ServerHarness s;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> body;  // sent as is
    };
    // Cases wrapped in z are valid zlib, so they get past inflation and test the parsing behind
    // it. The unwrapped ones test inflation itself.
    auto z = [](const std::vector<std::uint8_t>& plain) { return rt::zlib::compress(plain); };
    // The array tag 0x05 is followed by a four-byte element count. Here it claims 0xFFFFFFFF
    // elements and no bytes follow, so the claim can't be met by the data.
    std::vector<std::uint8_t> hugeCount = concat(headBytes(), {0x03, 0x00, 0x0A, 'g', 'e', 't', 'V', 'e', 'r', 's', 'i',
                                                               'o', 'n', 0x05, 0xFF, 0xFF, 0xFF, 0xFF});
    // 16 MiB of zeros compress to a small body, so it is the inflated size, not the size on the
    // wire, that is out of bounds.
    std::vector<std::uint8_t> zipBomb(16u << 20, 0);  // inflates past the request limit
    std::vector<std::uint8_t> manyCalls = headBytes();
    // Every one of the 65 calls is well formed and 18 bytes long, so the plain body is only 12 +
    // 65 * 18 = 1182 bytes. The number of calls is what gets it refused.
    for (int i = 0; i < 65; ++i) manyCalls = concat(manyCalls, kGetVersion);
    // The truncated cases announce more than they hold: a name of 10 characters with 3 present, or
    // an array of 2 elements with a single byte after the count. In the last case a valid call
    // comes first, and the stray 0x07 after it must still refuse the whole batch.
    const std::vector<Case> cases = {
        {"empty body", {}},
        {"not zlib", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"zlib header, damaged stream", {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0x00}},
        {"short head", z({0x00, 0x02, '-', '1'})},
        {"head only", z(headBytes())},
        {"truncated call name", z(concat(headBytes(), {0x03, 0x00, 0x0A, 'g', 'e', 't'}))},
        {"truncated arguments", z(concat(headBytes(), {0x03, 0x00, 0x01, 'x', 0x05, 0x00, 0x00, 0x00, 0x02, 0x00}))},
        {"call name with a wrong tag", z(concat(headBytes(), {0x01, 0x00, 0x00, 0x00, 0x01, 0x05, 0, 0, 0, 0}))},
        {"arguments not an array", z(concat(headBytes(), {0x03, 0x00, 0x01, 'x', 0x03, 0x00, 0x00}))},
        {"huge count", z(hugeCount)},
        {"inflates too large", z(zipBomb)},
        {"more calls than any batch holds", z(manyCalls)},
        {"good call then garbage", z(concat(concat(headBytes(), kGetVersion), {0x07}))},
    };
    for (const Case& c : cases) {
        // The good login at the end of the previous round logs too, so the log is emptied here for
        // the count of one to belong to this body alone.
        s.clearLog();
        auto r = s.postRaw("/vmr/vmrLogin.au", c.body, s.nextT());
        EXPECT_EQ(r.kind, RpcBatchCodec::Reply::Kind::BatchError) << c.what << " " << r.failure;
        EXPECT_EQ(r.error.id(), kBadRequestId) << c.what;
        auto lines = s.logLines();
        EXPECT_EQ(lines.size(), 1u) << c.what;
        // The server still answers a good batch.
        auto ok = s.login({call("getVersion")});
        ASSERT_EQ(ok.kind, RpcBatchCodec::Reply::Kind::Results) << "after " << c.what;
    }
}

TEST(ServerBadInput, UnknownCallsAndWrongArgumentsAreRefusedPerCall) {
    ServerHarness s;
    Device d{"device-bad-args"};
    // Results come back in call order, and the checks below go by index. 0, 4 and 6 are answered;
    // 1 is an unknown name, 2, 3 and 7 are registrations with missing or wrongly typed arguments,
    // and 5 lacks its arguments.
    auto r = s.login({call("getVersion"), call("noSuchCall", {1, 2}), call("quickRegist", {}),
                      call("quickRegist", {"ipad", WireValue(), WireValue::array({1})}), call("getDict", {"EN"}),
                      call("getTutorialProgress"), call("quickNewLogin", d.quickNewLoginArgs()),
                      call("quickRegist", {"ipad", "ios", 123456})});
    ASSERT_EQ(r.kind, RpcBatchCodec::Reply::Kind::Results) << r.error.toString();
    ASSERT_EQ(r.results.size(), 8u);
    EXPECT_FALSE(r.results[0].isError());
    for (std::size_t i : {1u, 2u, 3u, 5u, 7u}) {
        ASSERT_TRUE(r.results[i].isError()) << i;
        EXPECT_EQ(r.results[i].error().id(), kRefusalId) << i;
        EXPECT_NE(r.results[i].error().msg().find("&&"), std::string::npos);
    }
    EXPECT_EQ(r.results[4].size(), 9u);
    // The device has not registered yet. Asking to log it in is a valid call, so it gets an
    // ordinary answer with "-1" in the first slot, not a refusal.
    EXPECT_EQ(r.results[6][0].text(), "-1");
    EXPECT_EQ(countAccounts(s), 0) << "refused registrations leave nothing";

    // An unknown tag inside the arguments reads as no value: the call is answered or refused, never a crash.
    std::vector<std::uint8_t> plain = concat(headBytes(), {0x03, 0x00, 0x01, 'x', 0x05, 0, 0, 0, 1, 0x09});
    // The outer structure is whole: one call named x with one argument, whose tag is 0x09. That is
    // why a results array with a refusal is expected here, where a broken structure would give a
    // batch error.
    auto odd = s.postRaw("/vmr/vmrLogin.au", rt::zlib::compress(plain), s.nextT());
    ASSERT_EQ(odd.kind, RpcBatchCodec::Reply::Kind::Results);
    ASSERT_EQ(odd.results.size(), 1u);
    EXPECT_EQ(odd.results[0].error().id(), kRefusalId);

    // Login calls are not data calls: with a live session the data endpoint refuses them per call.
    auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
    // Slots 0 and 1 of the registration are the account and its security key, and quickPlay needs
    // both to create the player.
    auto created = s.login({call("quickPlay", {"DataUser", 0, 1, reg.results[0][0].text(), reg.results[0][1].text()})});
    // The head has to be a live one, or the data endpoint could refuse for the session and not for
    // the call. Slot 2 is the session key and slot 3 starts with the player id.
    Head head{created.results[0][0].text(), created.results[0][3][0].text(), created.results[0][2].text()};
    auto wrongEndpoint = s.data({call("getDict", {"EN"})}, head);
    ASSERT_EQ(wrongEndpoint.kind, RpcBatchCodec::Reply::Kind::Results);
    EXPECT_EQ(wrongEndpoint.results[0].error().id(), kRefusalId);
}

// The refused call sits between two good ones. Undoing too much would lose the first account, and
// giving up at the refusal would lose the second, so a count of 2 rules out both.
TEST(ServerBadInput, ARefusedCallLeavesNoHalfAppliedStateWhileNeighboursStay) {
    ServerHarness s;
    Device a{"device-savepoint-a"}, b{"device-savepoint-b"};
    // Registration, a refused creation (bad key) and a second registration in one batch.
    auto r = s.login({call("quickRegist", a.quickRegistArgs()), call("quickPlay", {"Nobody", 0, 1, "1", "wrong"}),
                      call("quickRegist", b.quickRegistArgs())});
    ASSERT_EQ(r.kind, RpcBatchCodec::Reply::Kind::Results);
    EXPECT_FALSE(r.results[0].isError());
    EXPECT_TRUE(r.results[1].isError());
    EXPECT_FALSE(r.results[2].isError());
    EXPECT_EQ(countAccounts(s), 2);
    // The table also holds the computer players, so they are filtered out. Registration alone
    // creates no player, which leaves 0 as the only right count after the refused quickPlay.
    int players = s.server().service().withDatabase([](Database& db) {
        SQLite::Statement& st = db.prepare("SELECT COUNT(*) FROM players WHERE is_npc = 0");
        st.executeStep();
        return st.getColumn(0).getInt();
    });
    EXPECT_EQ(players, 0);
}

TEST(ServerBadInput, LogLinesNameTheCallAndNeverASecret) {
    ServerHarness s;
    Device d{"device-log"};
    // Drops whatever was logged before, so that the three lines counted below are those of the
    // three calls.
    s.clearLog();
    auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
    const std::string key = reg.results[0][1].text();
    const std::string acc = reg.results[0][0].text();
    auto created = s.login({call("quickPlay", {"Logger", 0, 1, acc, key}), call("getAllAdvertisement")});
    const std::string session = created.results[0][2].text();
    auto lines = s.logLines();
    ASSERT_EQ(lines.size(), 3u);  // one per call
    EXPECT_NE(lines[0].find("quickRegist ok"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("quickPlay ok"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("player=" + created.results[0][3][0].text()), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("ms"), std::string::npos);
    // The key passes through two of these calls, as a result of quickRegist and as an argument of
    // quickPlay, and the session is a result of quickPlay. All lines are searched for both.
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(key), std::string::npos) << "security key in the log";
        EXPECT_EQ(line.find(session), std::string::npos) << "session key in the log";
    }
}

// Mutations of real batches (flipped, cut and inserted bytes, before and after compression): every
// reply is a results array or a batch error, and the server keeps answering.
TEST(ServerBadInput, MutatedBatchesNeverBreakTheServer) {
    ServerHarness s;
    Device d{"device-mutation"};
    const std::vector<std::vector<RpcCall>> seeds = {
        {call("quickRegist", d.quickRegistArgs())},
        {call("getVersion"), call("getDict", {"JP"})},
        {call("quickPlayerLoginNoRecord", {"100001", "1", "key", "1"}), call("getAllAdvertisement"),
         call("getTutorialProgress"), call("reportClientVersion", {"1", "velmora::1.0.0"})},
        {call("quickPlay", {"Mutant", 0, 5, "1", "key"})},
    };
    // A fixed start value makes every run produce the same mutations, so the round number in a
    // failure message is enough to reproduce it.
    std::uint32_t rng = 12345;
    auto next = [&rng] {
        // Unsigned arithmetic wraps at 32 bits by definition. The low bits of such a generator
        // repeat after short periods, so they are shifted out before callers take small
        // remainders.
        rng = rng * 1664525u + 1013904223u;
        return rng >> 8;
    };
    int results = 0, errors = 0;
    for (int round = 0; round < 300; ++round) {
        const auto& seed = seeds[static_cast<std::size_t>(round) % seeds.size()];
        auto head = RpcBatchCodec::encodeHead({"-1", "-1", "-1"});
        std::vector<std::uint8_t> plain = *RpcBatchCodec::encodeRequestBody(*head, seed);
        const int edits = 1 + static_cast<int>(next() % 4);
        // A cut at position 0 empties the body. The loop then has to stop, because the next
        // position is taken modulo the size.
        for (int e = 0; e < edits && !plain.empty(); ++e) {
            std::size_t at = next() % plain.size();
            switch (next() % 3) {
                case 0: plain[at] = static_cast<std::uint8_t>(next()); break;
                case 1: plain.resize(at); break;
                default: plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(next())); break;
            }
        }
        std::vector<std::uint8_t> body = rt::zlib::compress(plain);
        // One round in five also damages the compressed bytes. XOR with a nonzero value always
        // changes the byte, and as 5 and the 4 seeds share no factor, each seed gets 15 of these
        // 60 rounds.
        if (round % 5 == 4 && !body.empty()) body[next() % body.size()] ^= 0x5A;  // damage the stream itself
        auto r = s.postRaw("/vmr/vmrLogin.au", body, s.nextT());
        ASSERT_NE(r.kind, RpcBatchCodec::Reply::Kind::Malformed) << "round " << round << ": " << r.failure;
        (r.kind == RpcBatchCodec::Reply::Kind::Results ? results : errors)++;
    }
    // Guards the test itself: if all mutations ended the same way, one of the two reply paths
    // would have gone untested.
    EXPECT_GT(results, 0);
    EXPECT_GT(errors, 0);
    auto ok = s.login({call("getVersion")});
    EXPECT_EQ(ok.kind, RpcBatchCodec::Reply::Kind::Results);
}
