// The summons end to end against the stand-in server, in both languages: a new player's daily
// offer after login with its reveal, then the hub bar's summon screen with its news, a gem summon
// opened by a shake and a friend-point summon opened by a tap, each revealed, and the new pets
// in the bag. The stand-in's summon pools are narrowed to one kind each so the shots are stable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/bag/BagCell.hpp"
#include "game/controller/SummonController.hpp"
#include "game/controller/pet/BagMainController.hpp"
#include "game/controller/pet/SummonResultController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/summon/pop/Summon_Daily_POP.hpp"
#include "org/module/ui/summon/pop/Summon_News_POP.hpp"
#include "rt/device/Accelerometer.hpp"
#include "support/E2EClient.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace {

constexpr int kDailyKind = 6, kFriendKind = 26, kGemKind = 24;
using Stage = SummonResultController::Stage;

// The stand-in's content with each summon pool reduced to one kind.
std::filesystem::path narrowedContent(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("velmora_summon_content_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::copy(VELMORA_SOURCE_DIR "/server/content", dir, std::filesystem::copy_options::recursive);
    nlohmann::json pools;
    std::ifstream(dir / "summons.json") >> pools;
    const std::pair<const char*, int> only[] = {{"gem", kGemKind}, {"friendPoint", kFriendKind}, {"daily", kDailyKind}};
    for (const auto& [pool, kind] : only) pools[pool]["pool"] = nlohmann::json::array({{{"kind", kind}, {"weight", 1}}});
    std::ofstream(dir / "summons.json") << pools.dump(1);
    return dir;
}

class SummonE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string lang = GetParam();
        m_client = std::make_unique<velmora::testing::E2EClient>("summon_" + lang);
        m_client->server().contentDir = narrowedContent(lang);
        ASSERT_GT(m_client->server().start(), 0);
        ASSERT_GT(m_client->port(), 0);
        ASSERT_TRUE(m_client->start(lang == "jp" ? "ja-JP" : "en-US"));
    }
    void TearDown() override { m_client.reset(); }

    velmora::testing::E2EClient& client() { return *m_client; }
    rt::automation::Driver& driver() { return m_client->driver(); }
    bool onScreen(const char* type) { return velmora::testing::onScreen(client(), type); }
    void tap(const char* path) { velmora::testing::tapShown(client(), path); }
    void shot(const std::string& name) { velmora::testing::hubShot(client(), "summon", name); }
    bool revealAt(Stage s) {
        return driver().runUntil([s] { return SummonResultController::instance().stage() == s; }, 30000);
    }
    int owned(int kind) {
        int n = 0;
        for (const auto& p : PlayerData::instance().petsOwn()) n += p->id == kind;
        return n;
    }
    // Lets the page's fade-in and the rarity effect end, shoots it and taps it away.
    void leaveReveal(const std::string& name) {
        ASSERT_TRUE(revealAt(Stage::Shown)) << client().serverLog();
        driver().stepFrames(72);
        client().compareShot("summon", name);
        ASSERT_TRUE(driver().tapAt(320, 480).ok());
        driver().stepFrames(2);
        EXPECT_EQ(SummonResultController::instance().stage(), Stage::Idle);
    }

    std::unique_ptr<velmora::testing::E2EClient> m_client;
};

TEST_P(SummonE2E, DailyOfferThenGemAndFriendSummonsEachEndInTheirReveal) {
    const std::string lang = GetParam();
    auto& pd = PlayerData::instance();
    ASSERT_NO_FATAL_FAILURE(velmora::testing::newPlayerAtHome(client(), "Summoner"));

    // The daily offer follows the picture news: a new player's free draw is due.
    ASSERT_TRUE(client().waitShown("**.Summon_Daily_POP.**.daily_free_DB")) << client().serverLog();
    // The home screen's figure behind the window moves with the real time the replies take.
    velmora::testing::hubShot(client(), "summon", "summon_daily_offer_" + lang, {{60, 530, 220, 260}});
    tap("**.Summon_Daily_POP.**.daily_free_DB");
    ASSERT_TRUE(onScreen(PopUpType::SummonResult_POP)) << client().serverLog();
    EXPECT_FALSE(Summon_Daily_POP::instance().shown());
    EXPECT_FALSE(pd.canSummon);
    EXPECT_EQ(pd.accumulateDay, 1);
    EXPECT_EQ(owned(kDailyKind), 1);
    // The closed book waits for a tap; the shot is of the paused video with its shake hint.
    ASSERT_TRUE(revealAt(Stage::WaitingOnBook));
    driver().stepFrames(24);
    EXPECT_EQ(SummonResultController::instance().stage(), Stage::WaitingOnBook) << "it waits however long";
    client().compareShot("summon", "summon_reveal_book_" + lang);
    ASSERT_TRUE(driver().tapAt(320, 480).ok());
    ASSERT_TRUE(revealAt(Stage::Opening));
    ASSERT_NO_FATAL_FAILURE(leaveReveal("summon_reveal_daily_" + lang));
    // The offer's reveal returns home.
    ASSERT_TRUE(onScreen(PopUpType::Home_Page_POP));

    // The summon screen from the hub bar opens its news by itself.
    driver().stepFrames(24);
    tap("**.Common_POP.**.summon_DB");
    ASSERT_TRUE(onScreen(PopUpType::Summon_POP)) << PopUpManager::instance().currPop;
    ASSERT_TRUE(client().waitShown("**.Summon_News_POP.**.close_DB"));
    shot("summon_news_" + lang);
    tap("**.Summon_News_POP.**.close_DB");
    EXPECT_FALSE(Summon_News_POP::exists());
    driver().stepFrames(12);
    shot("summon_screen_" + lang);

    // Today's draw is used: the daily button says so and sends nothing.
    const int daily = client().served("petEggDialyDrop");
    tap("**.Summon_POP.daily_DB");
    ASSERT_TRUE(client().waitShown("**.MessageBox_CP.**.okmc_DB"));
    tap("**.MessageBox_CP.**.okmc_DB");
    EXPECT_EQ(client().served("petEggDialyDrop"), daily);

    // A gem summon: the price, then the reveal; a shake opens the book and the copies grow.
    const int gems = pd.diamond;
    tap("**.Summon_POP.magic_DB");
    tap("**.BuyConfirm_CP.**.confirm2_DB");
    ASSERT_TRUE(onScreen(PopUpType::SummonResult_POP)) << client().serverLog();
    EXPECT_EQ(pd.diamond, gems - 5);
    EXPECT_EQ(owned(kGemKind), 1);
    ASSERT_TRUE(revealAt(Stage::WaitingOnBook));
    rt::Accelerometer::simulateShake();
    EXPECT_EQ(SummonResultController::instance().stage(), Stage::Opening);
    ASSERT_TRUE(driver().runUntil(
        [] {
            const auto& copies = SummonResultController::instance().copies();
            return copies.size() == 4 && copies[3]->visible();
        },
        15000));
    driver().stepFrames(6);
    client().compareShot("summon", "summon_reveal_growth_" + lang);
    ASSERT_NO_FATAL_FAILURE(leaveReveal("summon_reveal_gem_" + lang));
    // Back on the summon screen, without the automatic news.
    ASSERT_TRUE(onScreen(PopUpType::Summon_POP));
    driver().stepFrames(24);
    EXPECT_FALSE(Summon_News_POP::exists() && Summon_News_POP::instance().shown());

    // A friend-point summon: its question, then the reveal opened by a tap.
    ASSERT_EQ(pd.friendPoint, 100);
    tap("**.Summon_POP.friend_DB");
    tap("**.Confirm_CP.**.confirm2_DB");
    ASSERT_TRUE(onScreen(PopUpType::SummonResult_POP)) << client().serverLog();
    EXPECT_EQ(pd.friendPoint, 0);
    EXPECT_EQ(owned(kFriendKind), 1);
    ASSERT_TRUE(revealAt(Stage::WaitingOnBook));
    ASSERT_TRUE(driver().tapAt(320, 480).ok());
    ASSERT_NO_FATAL_FAILURE(leaveReveal("summon_reveal_friend_" + lang));
    ASSERT_TRUE(onScreen(PopUpType::Summon_POP));
    driver().stepFrames(24);
    shot("summon_screen_after_" + lang);

    // The back key leads home, whose hub bar's pets button leads to the bag with the three new pets.
    driver().pressBack();
    ASSERT_TRUE(onScreen(PopUpType::Home_Page_POP));
    driver().stepFrames(24);
    tap("**.Common_POP.**.pet_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
    tap("**.PetManagement_POP.**.bag_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetBag_POP));
    ASSERT_TRUE(driver().runUntil([] { return !BagMainController::instance().cells().empty(); }, 10000));
    int newPets = 0;
    for (const auto& cell : BagMainController::instance().cells())
        newPets += cell->type == "pet" && (cell->petID() == kDailyKind || cell->petID() == kGemKind || cell->petID() == kFriendKind);
    EXPECT_EQ(newPets, 3);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SummonE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
