// The first battle of a new player end to end: the headless client against the stand-in server on
// a free port, from the title through the first pet and the name to the tutorial's first level,
// played by the automation driver's drag the way a finger would.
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
#include "game/battle/EffectLayer.hpp"
#include "game/battle/OperateTimer.hpp"
#include "game/controller/BattleController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/core/Main.hpp"
#include "org/manager/InitManager.hpp"
#include "org/module/ui/battle/pop/Battle_POP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "support/StartupConfig.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBattle = "**.Battle_POP";

class BattleE2E : public ::testing::TestWithParam<const char*> {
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
        m_dir = fs::temp_directory_path() / ("velmora_battle_" + std::to_string(::getpid()) + "_" + GetParam());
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
    bool waitShown(const char* path, int ms = 10000) {
        return m_driver->runUntil(
            [&] {
                auto* node = m_driver->find(path);
                return node && rt::automation::Driver::shown(*node);
            },
            ms);
    }
    void tapOk(const char* path) {
        auto r = m_driver->tap(path);
        ASSERT_TRUE(r.ok()) << path << ": " << r.message();
    }
    // Stage point of the centre of board cell (row, column).
    static rt::Point cell(int r, int c) {
        auto& board = *BattleController::instance().board;
        rt::Point p = board.blocksContainer->localToGlobal({104.0 * c + 52, 104.0 * r + 52});
        return p;
    }
    // A swap of two neighbouring blocks that lines up three of a kind (the first found).
    static std::pair<std::pair<int, int>, std::pair<int, int>> matchingSwap(const Chessboard& board) {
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
                    if (ok) return {{r, c}, {r2, c2}};
                }
        return {{-1, -1}, {-1, -1}};
    }
    void compareShot(const std::string& name) {
        const fs::path outDir = fs::path(VELMORA_BINARY_DIR) / "test-out" / "battle_e2e";
        fs::create_directories(outDir);
        const fs::path actual = outDir / (name + ".png");
        ASSERT_TRUE(m_driver->screenshot(actual).ok());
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

TEST_P(BattleE2E, NewPlayerReachesTheFirstBattleAndPlaysAMove) {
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

    // Title, first pet, name, welcome: the tutorial opens the world map.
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
    m_driver->setOutDir(fs::path(VELMORA_BINARY_DIR) / "test-out" / "battle_e2e");
    m_driver->stepFrames(24);  // the window has grown to its size
    tapOk("**.Welcome_POP.**.close_DB");
    ASSERT_TRUE(PlayerData::instance().helpON);
    // The tutorial's scripted-move check is not in the game yet (a move on a tutorial board never
    // resolves), so the first level is played as a battle outside the tutorial.
    PlayerData::instance().helpON = false;

    // The map: the first area's marker, then the first level's row.
    ASSERT_TRUE(waitShown("**.Map_POP.**.area_1", 10000));
    tapOk("**.Map_POP.**.area_1");
    ASSERT_TRUE(waitShown("**.Map_POP.**.level_1", 5000));
    m_driver->stepFrames(48);  // the zoom and the rows sliding in
    tapOk("**.Map_POP.**.level_1");

    // The mercenary choice: the first card, then OK on its friend card.
    ASSERT_TRUE(waitShown("**.MercenaryMain_POP", 10000)) << serverLog();
    ASSERT_TRUE(m_driver->runUntil([&] { return !m_driver->findAll("Friend_Bg_CP").empty(); }, 10000)) << serverLog();
    m_driver->stepFrames(24);
    const rt::Rect card = m_driver->findAll("Friend_Bg_CP").front()->getBounds(&m_app->stage());
    ASSERT_TRUE(m_driver->tapAt(card.x + card.width / 2, card.y + card.height / 2).ok());
    ASSERT_TRUE(waitShown("**.ShowFriend_CP.confirm_DB", 5000));
    m_driver->stepFrames(12);
    tapOk("**.ShowFriend_CP.confirm_DB");
    ASSERT_TRUE(m_driver->runUntil([&] { return m_driver->find(kBattle) != nullptr; }, 15000)) << serverLog();
    BattleRandom::seed(20261229);  // refills and countdowns replay the same in every run
    ASSERT_TRUE(waitShown(kBattle, 5000));
    auto& ctrl = BattleController::instance();
    ASSERT_TRUE(ctrl.battleData);
    auto screen = std::dynamic_pointer_cast<Battle_POP>(ctrl.window);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->arenaLayout());
    EXPECT_EQ(screen->goldGotten->num(), 0);
    EXPECT_EQ(EffectLayer::instance()->parent(), screen.get());

    // The level's opening story plays first; the player skips it, and the curtain closes on the
    // first bout while the battle is laid out behind it.
    ASSERT_TRUE(waitShown("**._skipBtn", 5000));
    EXPECT_TRUE(ctrl.petHeadArr.empty());
    tapOk("**._skipBtn");
    ASSERT_TRUE(m_driver->runUntil([&] { return !ctrl.petHeadArr.empty(); }, 5000));

    // The opening curtain stands closed over the monsters while the board drops in.
    m_driver->stepFrames(4);
    compareShot("battle_curtain_" + lang);
    ASSERT_TRUE(m_driver->runUntil([] { return BattleState::currState() == BattleState::WAITING_FOR_INPUT; }, 5000));
    m_driver->stepFrames(12);

    // The driver's drag step swaps two neighbours into a line of three; the board clears them
    // while the screenshot is taken.
    auto& board = *ctrl.board;
    const auto [a, b] = matchingSwap(board);
    ASSERT_GE(a.first, 0) << "no move on this board";
    {
        auto r = m_driver->drag({cell(a.first, a.second), cell(b.first, b.second)}, 300);
        ASSERT_TRUE(r.ok()) << r.message();
    }
    ASSERT_TRUE(m_driver->runUntil([] { return BattleState::currState() == BattleState::FADEING_WAIT; }, 3000));
    m_driver->stepFrames(3);
    compareShot("battle_combo_" + lang);
    ASSERT_TRUE(m_driver->runUntil([] { return BattleState::currState() == BattleState::WAITING_FOR_INPUT; }, 20000));

    // A held finger: the block follows it, with the move bar above it on the effect layer.
    auto& stage = m_app->stage();
    const auto from = cell(4, 3);
    stage.dispatchPointer(rt::MouseEvent::MOUSE_MOVE, from.x, from.y);
    stage.dispatchPointer(rt::MouseEvent::MOUSE_DOWN, from.x, from.y);
    m_driver->stepFrame();
    for (int i = 1; i <= 4; ++i) {
        stage.dispatchPointer(rt::MouseEvent::MOUSE_MOVE, from.x + 20 * i, from.y - 10 * i);
        m_driver->stepFrame();
    }
    ASSERT_TRUE(board.currBlock());
    const rt::Rect held = board.currBlock()->getBounds(&stage);
    // The block rides just above the fingertip, so the finger never hides it.
    EXPECT_TRUE(held.contains(from.x + 80, from.y - 40 - 30)) << held.x << "," << held.y;
    ASSERT_TRUE(board.timer);
    EXPECT_TRUE(board.timer->visible());
    EXPECT_EQ(board.timer->parent(), EffectLayer::instance().get());
    stage.dispatchPointer(rt::MouseEvent::MOUSE_UP, from.x + 80, from.y - 40);
    m_driver->stepFrame();
    EXPECT_FALSE(board.timer->visible());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BattleE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
