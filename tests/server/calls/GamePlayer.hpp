#pragma once
// A scripted player for the data-endpoint tests: an in-process server on a pinned, movable clock,
// players created over the login endpoint, one-call helpers, and the state check run after every
// step (no currency below zero, every pet owned by exactly one existing player).
#include "../ServerHarness.hpp"

#include "ContentReader.hpp"

#include <atomic>
#include <memory>

namespace velmora::server::test {

// 2026-01-01 00:10 UTC: inside the first arena season period, outside the daily drop windows.
constexpr std::int64_t kStartMs = 1767225600000LL + 10 * 60 * 1000;

class GameWorld {
public:
    explicit GameWorld(bool debugGrants = true, std::string dbPath = {}) {
        ServerOptions o;
        o.debugGrants = debugGrants;
        o.dbPath = std::move(dbPath);
        o.clock = [this] { return m_now.load(); };
        m_server = std::make_unique<ServerHarness>(o);
        auto loaded = loadContent(VELMORA_SERVER_CONTENT);
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        m_content = std::move(*loaded.content);
    }
    ServerHarness& s() { return *m_server; }
    const Content& content() const { return m_content; }
    std::int64_t now() const { return m_now.load(); }
    void advance(std::int64_t ms) { m_now += ms; }
    void setNow(std::int64_t ms) { m_now = ms; }

    template <class Fn>
    auto db(Fn fn) {
        return m_server->server().service().withDatabase(fn);
    }
    int sqlInt(const std::string& sql) {
        return db([&](Database& d) { return d.raw().execAndGet(sql).getInt(); });
    }
    void sql(const std::string& text) {
        db([&](Database& d) { return d.raw().exec(text); });
    }

    // Fails the test when any stored state is unsound.
    void expectSound(const std::string& step) {
        EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM players WHERE gold < 0 OR diamond < 0 OR friend_point < 0 OR stamina < 0 "
                         "OR pvp_stamina < 0 OR bag_size_max < 1"),
                  0)
            << "a currency below zero after " << step;
        EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM pets WHERE owner NOT IN (SELECT uid FROM players)"), 0)
            << "a pet without an owner after " << step;
        EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM (SELECT uid FROM pets GROUP BY uid HAVING COUNT(DISTINCT owner) > 1)"), 0)
            << "a pet of two players after " << step;
        EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM (SELECT owner FROM pets WHERE position = 0 GROUP BY owner HAVING COUNT(*) > 1)"),
                  0)
            << "two leaders after " << step;
    }

private:
    std::atomic<std::int64_t> m_now{kStartMs};
    std::unique_ptr<ServerHarness> m_server;
    Content m_content;
};

class GamePlayer {
public:
    GamePlayer(GameWorld& w, const std::string& device, const std::string& name, int kind) : m_w(w) {
        Device d{device};
        auto reg = w.s().login({call("quickRegist", d.quickRegistArgs())});
        EXPECT_EQ(reg.kind, RpcBatchCodec::Reply::Kind::Results);
        accountId = reg.results[0][0].text();
        securityKey = reg.results[0][1].text();
        auto created = w.s().login({call("quickPlay", {name, 0, kind, accountId, securityKey})});
        EXPECT_EQ(created.kind, RpcBatchCodec::Reply::Kind::Results);
        const WireValue& c = created.results[0];
        head = {c[0].text(), c[3][0].text(), c[2].text()};
        uid = head.uid;
    }

    // One data call; the whole reply must be a results array of one result.
    WireValue one(const std::string& name, WireValue::Array args = {}) {
        auto r = m_w.s().data({call(name, std::move(args))}, head);
        EXPECT_EQ(r.kind, RpcBatchCodec::Reply::Kind::Results) << name << ": " << r.error.toString() << r.failure;
        if (r.kind != RpcBatchCodec::Reply::Kind::Results || r.results.size() != 1) return WireValue();
        return r.results[0];
    }
    // A call that must succeed.
    WireValue ok(const std::string& name, WireValue::Array args = {}) {
        WireValue v = one(name, std::move(args));
        EXPECT_FALSE(v.isError()) << name << " refused: " << v.error().msg();
        return v;
    }
    // A call that must be refused with the generic refusal and a two-language text.
    void refused(const std::string& name, WireValue::Array args = {}, const std::string& what = {}) {
        WireValue v = one(name, std::move(args));
        ASSERT_TRUE(v.isError()) << name << " (" << what << ") was not refused: " << v.toString();
        EXPECT_EQ(v.error().id(), kRefusalId) << name;
        EXPECT_NE(v.error().msg().find("&&"), std::string::npos) << name;
    }
    RpcBatchCodec::Reply batch(const std::vector<RpcCall>& calls, const std::string& t = {}) {
        return m_w.s().data(calls, head, t);
    }

    // Stored values of the player's row.
    int field(const std::string& column) {
        return m_w.db([&](Database& d) {
            SQLite::Statement st(d.raw(), "SELECT " + column + " FROM players WHERE uid = ?");
            st.bind(1, uid);
            return st.executeStep() ? st.getColumn(0).getInt() : -1;
        });
    }
    int pets() { return m_w.sqlInt("SELECT COUNT(*) FROM pets WHERE owner = '" + uid + "'"); }
    // Debug grants (the login endpoint, debug server).
    void grantGold(int n) { m_w.s().login({call("addPlayerMoney", {uid, n})}, head); }
    void grantGems(int n) { m_w.s().login({call("addPlayerDiamond", {uid, n})}, head); }
    WireValue grantPet(int kind) {
        auto r = m_w.s().login({call("addPet", {uid, kind, 1})}, head);
        return r.results[0][0];
    }

    std::string accountId, securityKey, uid;
    Head head;

private:
    GameWorld& m_w;
};

}  // namespace velmora::server::test
