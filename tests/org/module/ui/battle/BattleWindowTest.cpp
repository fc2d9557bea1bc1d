// The battle board in a window: a drag with the mouse, pushed through SDL's event queue the way
// a player's finger arrives, moves the block under the pointer with the move bar shown above it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/Block.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/OperateTimer.hpp"
#include "game/controller/BattleController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleVO.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/battle/pop/Battle_POP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "rt/app/AppWindow.hpp"
#include "rt/app/Application.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/display/Stage.hpp"
#include "rt/library/Library.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/resources/JsonLibrary.hpp"
#include "rt/tween/Tween.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(VELMORA_SOURCE_DIR) / "assets";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Takes stage coordinates and turns them into whole window pixels, dropping the fraction: at scale
// 0.5 a stage x of 261 becomes 130. The event just joins the queue, so nothing moves until a later
// runFrame(). A failed assertion in here returns from this helper, not from the test that called
// it.
void pushMouse(Uint32 type, double stageX, double stageY, double scale) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(stageX * scale), y = static_cast<int>(stageY * scale);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    e.common.timestamp = SDL_GetTicks();
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // error, so comparing with 1 catches both kinds of loss.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST(BattleWindow, MouseDragMovesTheBlockUnderThePointerWithTheMoveBarShown) {
    rt::WorldRegistry::resetAll();
    rt::AppOptions o;
    o.dataDir = fs::path(VELMORA_BINARY_DIR) / "test-data" / "battle_window_test";
    o.windowScale = 0.5;
    auto app = std::make_unique<rt::Application>(o);
    // A machine without a usable video driver skips the case instead of failing it.
    if (auto opened = app->openWindow(); !opened.ok()) GTEST_SKIP() << "no SDL video: " << opened.message();

    rt::AssetRoots::setRoots({kAssets});
    rt::Library::setCurrent(std::make_shared<rt::JsonLibrary>(std::vector<fs::path>{kAssets}));
    GlobalManagerState::language = "EN";
    // The string from readFile() is a temporary that lives until the end of this full statement,
    // so the view stays valid while it is parsed. Keeping the view in a variable of its own would
    // leave it dangling.
    LanguageManager::instance().addLanguage("EN", *rt::XmlDocument::parse(std::string_view(readFile(kAssets / "xml/en.xml"))));
    FontManager::instance().initialize();
    BlittingManager::instance().initEffects(
        *rt::XmlDocument::parse(std::string_view(readFile(kAssets / "xml/effects_EN.xml"))));
    GlobalManager::instance().initialize(app->stage());

    auto& pd = PlayerData::instance();
    // Fills the five battle slots with one pet per element 0 to 4; the prefix ids come out as 1,
    // 4, 7, 10 and 13.
    for (int i = 0; i < 5; ++i) {
        auto p = std::make_shared<PetVO>();
        p->setID_prefix(1 + 3 * i);
        p->element = i;
        p->atkCurrent = 100;
        p->hpCurrent = 400;
        p->healCurrent = 50;
        p->skillId = -1;
        pd.petsForBattle[i] = p;
    }
    // A single bout with one monster, so boutNum agrees with the one entry pushed into bouts.
    auto battle = std::make_shared<BattleVO>();
    battle->boutNum = 1;
    battle->colorType = "111111";
    battle->levelID = 101;
    battle->bgImage = "battle_bg_2";
    auto bout = std::make_shared<BoutVO>();
    auto m = std::make_shared<MonsterVO>();
    m->setId("1");
    m->element = 1;
    m->hp = 5000;
    m->cd = 3;
    m->resName = "m_004";
    bout->monsters.push_back(m);
    battle->bouts.push_back(bout);

    auto screen = std::make_shared<Battle_POP>();
    screen->bindView(DialogParts::layout("Battle_POP_view"));
    GlobalManager::instance().popLayer1->addChild(screen);
    // Seeded before the battle starts, so that the random draws repeat from run to run.
    BattleRandom::seed(3);
    auto& ctrl = BattleController::instance();
    // updata() below gets a null argument, so the battle has to be in the controller before that
    // call.
    ctrl.battleData = battle;
    screen->updata(nullptr);
    // Runs frames until the board accepts input, 400 at most. The assertion after the loop turns a
    // battle that never gets there into a failure instead of an endless wait.
    for (int i = 0; i < 400 && BattleState::currState() != BattleState::WAITING_FOR_INPUT; ++i)
        rt::FrameLoop::instance().runFrame();
    ASSERT_EQ(BattleState::currState(), BattleState::WAITING_FOR_INPUT);

    // Press on the block of row 3, column 2 and move right and up, one motion per frame.
    auto& board = *ctrl.board;
    // Cells are 104 units wide and high, and 52 is half a cell: the local point is (260, 364), the
    // middle of the cell, which is then converted to stage coordinates.
    const rt::Point at = board.blocksContainer->localToGlobal({104.0 * 2 + 52, 104.0 * 3 + 52});
    // The motion puts the pointer on the block before the button goes down; both events wait in
    // the queue for the same frame.
    pushMouse(SDL_MOUSEMOTION, at.x, at.y, o.windowScale);
    pushMouse(SDL_MOUSEBUTTONDOWN, at.x, at.y, o.windowScale);
    rt::FrameLoop::instance().runFrame();
    ASSERT_TRUE(board.currBlock()) << "the press took no block";
    // A plain pointer kept for comparison: the drag must end with the same block it began with.
    Block* held = board.currBlock();
    double x = at.x, y = at.y;
    // The five steps add up to 120 units right and 60 up. Running a frame after each push lets the
    // board see a gradual drag instead of one jump.
    for (int i = 0; i < 5; ++i) {
        x += 24;
        y -= 12;
        pushMouse(SDL_MOUSEMOTION, x, y, o.windowScale);
        rt::FrameLoop::instance().runFrame();
    }
    EXPECT_EQ(board.currBlock(), held);
    const rt::Rect r = held->getBounds(&app->stage());
    // The point tested lies 30 units above the pointer, which leaves room for a block drawn
    // somewhat higher than the pointer.
    EXPECT_TRUE(r.contains(x, y - 30)) << "block at " << r.x << "," << r.y << " pointer " << x << "," << y;
    ASSERT_TRUE(board.timer);
    EXPECT_TRUE(board.timer->visible());
    EXPECT_EQ(board.timer->parent(), EffectLayer::instance().get());
    EXPECT_LT(board.timer->getBounds(&app->stage()).y, r.y + r.height);  // the bar rides above the block
    // Letting go must both drop the block and hide the bar within a single frame.
    pushMouse(SDL_MOUSEBUTTONUP, x, y, o.windowScale);
    rt::FrameLoop::instance().runFrame();
    EXPECT_EQ(board.currBlock(), nullptr);
    EXPECT_FALSE(board.timer->visible());

    // Teardown goes from user to owner: the battle and the running tweens end while the display
    // objects still exist, then the screen and the application go, and the registry is reset last.
    ctrl.destory();
    rt::Tween::killAll();
    screen.reset();
    app.reset();
    rt::WorldRegistry::resetAll();
}

}  // namespace
