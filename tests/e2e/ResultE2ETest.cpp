// A won first battle end to end: the headless client against the stand-in server on a free port,
// from the title through the first pet and the name to the first level, played by the automation
// driver's drag until the last monster falls; the clear banner's tap, the closing story, the
// battle end and the result screen's count-up, then back to the map.
#include <gtest/gtest.h>

#include "support/GoldenPicture.hpp"

#include <filesystem>
#include <mutex>
#include <utility>

#include "Server.hpp"
#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/Block.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/BattleResultController.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleResultVO.hpp"
#include "org/core/Main.hpp"
#include "org/manager/BattleStoryManager.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Stage.hpp"
#include "rt/text/TextField.hpp"
#include "support/StartupConfig.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr const char* kResult = "**.BattleResult_POP";

class ResultE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        server::ServerOptions so;
        so.port = 0;
        so.dbPath = ":memory:";
        so.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<server::Server>(so);
        m_port = m_server->start();
        ASSERT_GT(m_port, 0);
        m_dir = fs::temp_directory_path() / ("velmora_result_" + std::to_string(::getpid()) + "_" + GetParam());
        fs::remove_all(m_dir);
    }
    void TearDown() override {
        m_driver.reset();
        m_app.reset();
        m_server->stop();
        fs::remove_all(m_dir);
    }
    std::string serverLog() {
        std::lock_guard lock(m_mutex);
        std::string s;
        for (const auto& l : m_log) s += l + "\n";
        return s;
    }
    bool shown(const char* path) {
        auto* node = m_driver->find(path);
        return node && rt::automation::Driver::shown(*node);
    }
    bool waitShown(const char* path, int ms = 10000) {
        return m_driver->runUntil([&] { return shown(path); }, ms);
    }
    void tapOk(const char* path) {
        auto r = m_driver->tap(path);
        ASSERT_TRUE(r.ok()) << path << ": " << r.message();
    }
    void tapStage() { ASSERT_TRUE(m_driver->tapAt(600, 300).ok()); }
    static rt::Point cell(int r, int c) {
        return BattleController::instance().board->blocksContainer->localToGlobal({104.0 * c + 52, 104.0 * r + 52});
    }
    // A swap of two neighbouring blocks that lines up three of a kind (the first found).
    static std::pair<rt::Point, rt::Point> matchingSwap(const Chessboard& board) {
        constexpr int R = Chessboard::Row_Num, C = Chessboard::Column_Num;
        int t[R][C];
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) t[r][c] = board.blockAt(r, c) ? board.blockAt(r, c)->type() : -1;
        auto lined = [&] {
            for (int r = 0; r < R; ++r)
                for (int c = 0; c < C; ++c) {
                    if (t[r][c] < 0) continue;
                    if (c + 2 < C && t[r][c + 1] == t[r][c] && t[r][c + 2] == t[r][c]) return true;
                    if (r + 2 < R && t[r + 1][c] == t[r][c] && t[r + 2][c] == t[r][c]) return true;
                }
            return false;
        };
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c)
                for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    const int r2 = r + dr, c2 = c + dc;
                    if (r2 >= R || c2 >= C) continue;
                    std::swap(t[r][c], t[r2][c2]);
                    const bool ok = lined();
                    std::swap(t[r][c], t[r2][c2]);
                    if (ok) return {cell(r, c), cell(r2, c2)};
                }
        return {cell(4, 0), cell(4, 1)};  // no line to make: any swap passes the turn
    }
    // Compares the screen with its committed picture. The coins a battle brings differ from run to
    // run (the stand-in server rolls the drops) and so do the tap hint's pulse and the header's
    // countdown: those spots are painted over in both, and the counted values are checked as values.
    void compareShot(const std::string& name) {
        const fs::path outDir = fs::path(VELMORA_BINARY_DIR) / "test-out" / "result_e2e";
        fs::create_directories(outDir);
        const fs::path raw = outDir / (name + "_raw.png");
        ASSERT_TRUE(m_driver->screenshot(raw).ok());
        auto picture = rt::BitmapData::fromFile(raw);
        ASSERT_TRUE(picture);
        for (const rt::Rect& spot : {rt::Rect{300, 316, 290, 46}, rt::Rect{500, 96, 140, 50},
                                     rt::Rect{250, 60, 80, 40}, rt::Rect{250, 770, 150, 150}})
            picture->fillRect(spot, 0xFF808080);
        const fs::path actual = outDir / (name + ".png");
        ASSERT_TRUE(picture->writePng(actual));
        test::expectMatchesGolden(actual, fs::path(VELMORA_SOURCE_DIR) / "tests/e2e/golden" / (name + ".png"));
    }

    std::unique_ptr<server::Server> m_server;
    int m_port = 0;
    fs::path m_dir;
    std::unique_ptr<rt::Application> m_app;
    std::unique_ptr<rt::automation::Driver> m_driver;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
};

TEST_P(ResultE2E, AWonFirstBattleCountsItsRewardsOnTheResultScreenAndReturnsToTheMap) {
    const std::string lang = GetParam();
    velmora::testing::prepareStartup(m_dir, m_port);
    InitManager::localeName = lang == "jp" ? "ja-JP" : "en-US";
    rt::AppOptions options;
    options.headless = true;
    options.dataDir = m_dir;
    m_app = std::make_unique<rt::Application>(options);
    m_driver = std::make_unique<rt::automation::Driver>(*m_app);
    Main::start(*m_app);
    ASSERT_TRUE(m_driver->runUntil([] { return InitManager::instance().complete(); }, 20000));

    // A new player: title, first pet, name, welcome.
    ASSERT_TRUE(waitShown("**.Game_Start_POP.**.confirm_start_DB", 5000));
    tapOk("**.Game_Start_POP.**.confirm_start_DB");
    ASSERT_TRUE(waitShown("**.Pet_Selecting_POP", 10000)) << serverLog();
    tapOk("**.Pet_Selecting_POP.pet2_DB");
    tapOk("**.Pet_Selecting_POP.**.confirmleft_DB");
    ASSERT_TRUE(waitShown("**.Name_Input_POP", 5000));
    tapOk("**.nativeText");
    ASSERT_TRUE(m_driver->typeText("Rin").ok());
    m_driver->stepFrames(2);
    tapOk("**.Name_Input_POP.**.confirm_DB");
    ASSERT_TRUE(waitShown("**.Welcome_POP.**.close_DB", 15000)) << serverLog();
    m_driver->stepFrames(24);
    tapOk("**.Welcome_POP.**.close_DB");
    // The tutorial's scripted boards are not in the game yet: the first level is played as a
    // battle outside the tutorial.
    PlayerData::instance().helpON = false;

    // The first level with the first mercenary offered.
    ASSERT_TRUE(waitShown("**.Map_POP.**.area_1", 10000));
    tapOk("**.Map_POP.**.area_1");
    ASSERT_TRUE(waitShown("**.Map_POP.**.level_1", 5000));
    m_driver->stepFrames(48);
    tapOk("**.Map_POP.**.level_1");
    ASSERT_TRUE(waitShown("**.MercenaryMain_POP", 10000)) << serverLog();
    ASSERT_TRUE(m_driver->runUntil([&] { return !m_driver->findAll("Friend_Bg_CP").empty(); }, 10000));
    m_driver->stepFrames(24);
    const rt::Rect card = m_driver->findAll("Friend_Bg_CP").front()->getBounds(&m_app->stage());
    ASSERT_TRUE(m_driver->tapAt(card.x + card.width / 2, card.y + card.height / 2).ok());
    ASSERT_TRUE(waitShown("**.ShowFriend_CP.confirm_DB", 5000));
    m_driver->stepFrames(12);
    tapOk("**.ShowFriend_CP.confirm_DB");
    ASSERT_TRUE(m_driver->runUntil([&] { return shown("**.Battle_POP"); }, 15000)) << serverLog();
    BattleRandom::seed(20261229);
    ASSERT_TRUE(m_driver->runUntil([] { return BattleState::currState() == BattleState::WAITING_FOR_INPUT; }, 10000));
    m_driver->stepFrames(12);
    const int goldBefore = PlayerData::instance().gold();

    // Play until the result screen: moves on the board, and a tap for the clear banner, each
    // story line and narration.
    bool storySeen = false, bubbleSeen = false;
    for (int i = 0; i < 400 && !shown(kResult); ++i) {
        const int state = BattleState::currState();
        storySeen = storySeen || BattleStoryManager::instance().playing();
        bubbleSeen = bubbleSeen || (ChatBubble_CP::exists() && ChatBubble_CP::instance().listening());
        if (state == BattleState::WAITING_FOR_INPUT && BattleController::instance().board &&
            !BattleStoryManager::instance().playing()) {
            const auto [a, b] = matchingSwap(*BattleController::instance().board);
            ASSERT_TRUE(m_driver->drag({a, b}, 300).ok());
            // A swap that clears nothing still passes the turn; a drag the board did not take yet
            // (its entrance still running) is tried again.
            if (!m_driver->runUntil([] { return BattleState::currState() != BattleState::WAITING_FOR_INPUT; }, 2000))
                continue;
        } else if (state == BattleState::GAME_OVER || state == BattleState::BATTLE_FAIL_WAIT) {
            FAIL() << "the first battle was lost";
        } else if ((ChatBubble_CP::exists() && ChatBubble_CP::instance().listening()) ||
                   (BattleStoryManager::instance().playing() && BattleStoryManager::instance().narration()->visible()) ||
                   shown("**.ClickTip_DB_view")) {
            tapStage();
        }
        m_driver->stepFrames(12);
    }
    ASSERT_TRUE(shown(kResult)) << serverLog();
    // The level was not cleared before: its closing story played, its lines tapped away.
    EXPECT_TRUE(storySeen);
    EXPECT_TRUE(bubbleSeen);
    EXPECT_FALSE(BattleStoryManager::instance().playing());
    EXPECT_NE(serverLog().find("battleEnd"), std::string::npos);
    auto record = BattleResultController::instance().record();
    ASSERT_TRUE(record);
    EXPECT_GT(record->money, 0);

    // The coins and the experience counted up.
    m_driver->stepFrames(60);
    compareShot("result_" + lang);
    EXPECT_EQ(PlayerData::instance().gold(), goldBefore + record->money);
    auto* coins = dynamic_cast<rt::TextField*>(m_driver->find("**.BattleResult_POP.Txt_moneyadd_EB"));
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->text(), "+" + std::to_string(record->money));
    auto* exp = dynamic_cast<rt::TextField*>(m_driver->find("**.BattleResult_POP.Txt_expadd_EB"));
    ASSERT_TRUE(exp);
    EXPECT_EQ(exp->text(), "+" + std::to_string(record->experience));

    // Taps through the level-ups, bonuses and eggs (and past a befriend offer) to the map.
    for (int i = 0; i < 60 && PopUpManager::instance().currPop == PopUpType::BattleResult_POP; ++i) {
        if (Confirm_CP::onStage()) Confirm_CP::instance().clickCancel();
        else tapStage();
        m_driver->stepFrames(24);
    }
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP);
    ASSERT_TRUE(waitShown("**.Map_POP", 5000));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ResultE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
