// The arena's attack rule on the server matches the client's: a player without a place may
// challenge every place of the top ten, as well as the last places the rivals list offers, and
// nothing in between.
#include "GamePlayer.hpp"

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

TEST(ServerGameArena, APlayerWithoutAPlaceMayChallengeTheTopTenAndTheLastPlacesOnly) {
    GameWorld w;
    struct Case {
        const char* what;
        bool topTen;  // else the worst place of the rivals list
        bool accepted;
    };
    for (const Case& c : {Case{"the best place", true, true}, Case{"the worst of the rivals list", false, true}}) {
        GamePlayer p(w, std::string("device-unplaced-") + (c.topTen ? "top" : "last"), c.topTen ? "Aimhigh" : "Aimlow",
                     5);
        ASSERT_EQ(p.field("pvp_ranking"), 0) << c.what;
        const WireValue list = p.ok(c.topTen ? "getPVPTop10Players" : "getPVPPlayers");
        ASSERT_GT(list.size(), 0u) << c.what;
        const std::string rival = (c.topTen ? list[0] : list[list.size() - 1])[0].text();
        p.ok("enterPVPBattleAndriod", {rival, 0});
        EXPECT_GT(p.field("pvp_ranking"), 10) << c.what << ": the place at the end of the ranking";
        p.ok("pvpBattleEndFail", {rival});
    }
    // Between the top ten and the last places: neither rule allows it.
    GamePlayer p(w, "device-unplaced-middle", "Midway", 5);
    const int last = w.sqlInt("SELECT MAX(pvp_ranking) FROM players");
    ASSERT_GT(last, 25) << "the content has places between the two";
    const std::string middle = "900012";  // place 12 in the content
    ASSERT_EQ(w.sqlInt("SELECT pvp_ranking FROM players WHERE uid = '" + middle + "'"), 12);
    p.refused("enterPVPBattleAndriod", {middle, 0}, "a rival outside the top ten and far above the last place");
}
