#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/GameOver.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/controller/BattleController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleVO.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/library/Library.hpp"
#include "rt/resources/JsonLibrary.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora::test {

// A stand-in battle screen on a stage: the board panel, the head row and the monster row, bound
// to the battle controller, stepped frame by frame on the virtual clock (24 frames a second).
class BattleHarness : public ::testing::Test {
protected:
    static constexpr double kBoardX = 8, kBoardY = 400;  // the board panel on the stage
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
    std::int64_t m_ms = 0;

    void SetUp() override {
        rt::Clock::instance().setVirtual(true);
        // The shipped resource library: blocks, heads, monsters and marks are its pictures.
        rt::Library::setCurrent(std::make_shared<rt::JsonLibrary>(
            std::vector<std::filesystem::path>{std::filesystem::path(VELMORA_SOURCE_DIR) / "assets"}));
        auto chess = std::make_shared<rt::Sprite>();
        chess->setName("chess_PN");
        chess->setX(kBoardX);
        chess->setY(kBoardY);
        auto heads = std::make_shared<rt::Sprite>();
        heads->setName("head_PN");
        heads->setY(260);
        auto monsterRow = std::make_shared<rt::Sprite>();
        monsterRow->setName("monsterPN");
        screen->addChild(monsterRow);
        screen->addChild(heads);
        screen->addChild(chess);
        stage->addChild(screen);
        ctrl().init(screen);
    }
    void TearDown() override { ctrl().destory(); }

    static BattleController& ctrl() { return BattleController::instance(); }
    Chessboard& board() { return *ctrl().board; }
    static int state() { return BattleState::currState(); }

    // One frame: the clock moves 1/24 s, the frame event runs the state machine, tweens step.
    void frame() {
        std::int64_t next = (static_cast<std::int64_t>(m_frames + 1) * 1000) / 24;
        rt::Clock::instance().advance(next - m_ms0());
        ++m_frames;
        rt::Event e(rt::Event::ENTER_FRAME);
        rt::DisplayObject::broadcastEvent(e);
        rt::Tween::updateAll();
    }
    int framesUntil(int wanted, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (state() == wanted) return i;
        }
        return -1;
    }
    double seconds() const { return m_frames / 24.0; }

    // Stage point of the centre of a cell.
    static rt::Point cellPoint(int r, int c) {
        return {kBoardX + 3 + 104.0 * c + 52, kBoardY + 5 + 104.0 * r + 52};
    }
    void press(int r, int c) {
        auto p = cellPoint(r, c);
        stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, p.x, p.y);
    }
    void moveTo(double x, double y) { stage->dispatchPointer(rt::MouseEvent::MOUSE_MOVE, x, y); }
    void moveToCell(int r, int c) {
        auto p = cellPoint(r, c);
        moveTo(p.x, p.y);
    }
    void lift() {
        stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, stage->mouseX(), stage->mouseY());
    }

    // A battle of one bout with the given monsters and a team of the given pets (slot order).
    static std::shared_ptr<BattleVO> makeBattle(const std::vector<std::shared_ptr<MonsterVO>>& monsters,
                                                std::string mask = "111111") {
        auto b = std::make_shared<BattleVO>();
        b->boutNum = 1;
        b->colorType = std::move(mask);
        b->levelID = 100;
        auto bout = std::make_shared<BoutVO>();
        bout->id = 1;
        bout->monsters = monsters;
        b->bouts.push_back(bout);
        return b;
    }
    static std::shared_ptr<MonsterVO> monster(int element, int hp, int def, int cd, int atk = 10) {
        auto m = std::make_shared<MonsterVO>();
        m->setId("1");
        m->element = element;
        m->hp = hp;
        m->def = def;
        m->cd = cd;
        m->atk = atk;
        m->resName = "m_001";
        return m;
    }
    static std::shared_ptr<PetVO> pet(int element, int atk, int hp = 500, int heal = 100) {
        auto p = std::make_shared<PetVO>();
        p->setID_prefix(1);
        p->element = element;
        p->atkCurrent = atk;
        p->hpCurrent = hp;
        p->healCurrent = heal;
        p->skillId = -1;
        return p;
    }
    // Starts the battle and lets the board drop in.
    void start(const std::shared_ptr<BattleVO>& battle, std::uint64_t seed = 1) {
        BattleRandom::seed(seed);
        ctrl().battleData = battle;
        ctrl().enterBattle();
        ASSERT_EQ(framesUntil(BattleState::WAITING_FOR_INPUT, 50), 8);
        openCurtain();
    }
    // Runs frames until the bout curtain has risen (it asks for input once it has).
    void openCurtain() {
        for (int i = 0; i < 100 && curtainMoving(); ++i) frame();
        ASSERT_FALSE(curtainMoving());
    }
    static bool curtainMoving() {
        auto& c = ctrl().boutNumSP;
        return c && (rt::Tween::isTweening(c->leftHalf().get()) || rt::Tween::isTweening(c->rightHalf().get()));
    }
    // Replaces the board with the given types and waits for input.
    void layBoard(const Chessboard::Types& types) {
        board().clearChess();
        board().initChessByType(types);
        ASSERT_GT(framesUntil(BattleState::WAITING_FOR_INPUT, 50), 0);
    }

private:
    int m_frames = 0;
    std::int64_t m_ms0() const { return (static_cast<std::int64_t>(m_frames) * 1000) / 24; }
};

// A background of heavy types 1..4 in which no two neighbours match, so only the blocks a test
// writes over it form components.
inline Chessboard::Types background() {
    Chessboard::Types t(5, std::vector<int>(6));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) t[r][c] = 1 + (c + 2 * r) % 4;
    return t;
}

}  // namespace velmora::test
