/*
 * Plays moves on the chessboard through pointer events and checks the grid, the held block and the
 * battle state they leave behind. A press takes hold of a block, entering another cell swaps it
 * with the block there, and the move ends by a lift, by leaving the stage or by the time bar
 * running out. A move that swapped goes on to CHECK_MATCHING, while one that swapped nothing stays
 * in WAITING_FOR_INPUT. The tests share one battle whose monster does not strike, so a change of
 * state comes from the move itself.
 */
#include "BattleHarness.hpp"
#include "game/battle/OperateTimer.hpp"

using namespace velmora;
using velmora::test::BattleHarness;
using velmora::test::background;

namespace {

class Drag : public BattleHarness {
protected:
    void SetUp() override {
        BattleHarness::SetUp();
        // A monster that never strikes within these tests.
        start(makeBattle({monster(2, 100000, 0, 50)}));
        layBoard(background());
        // Taken after the background is laid, so it is the grid that a test's first press meets.
        before = board().getChessBlock();
    }
    Chessboard::Types before;
    // Reads the countdown at the moment of the call, so the same helper serves before and after a
    // move.
    int cdBefore() const { return ctrl().monsterCellArr.front()->cd(); }
};

// The grid comes in by value, so the caller's snapshot stays as it was.
Chessboard::Types swapped(Chessboard::Types t, int r1, int c1, int r2, int c2) {
    std::swap(t[r1][c1], t[r2][c2]);
    return t;
}

}  // namespace

TEST_F(Drag, PressAndLiftInOneCellIsNoTurn) {
    int cd = cdBefore();
    press(2, 2);
    EXPECT_NE(board().currBlock(), nullptr);
    EXPECT_TRUE(board().timer->visible());
    lift();
    EXPECT_EQ(board().currBlock(), nullptr);
    EXPECT_FALSE(board().timer->visible());
    EXPECT_EQ(state(), BattleState::WAITING_FOR_INPUT);
    // A turn that was started late by the lift would show within these frames.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(state(), BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(board().getChessBlock(), before);
    EXPECT_EQ(cdBefore(), cd);
}

TEST_F(Drag, PathsMoveTheHeldBlockThroughTheGrid) {
    struct Case {
        const char* name;
        int r, c;
        std::vector<std::pair<int, int>> cells;  // cells entered in turn
        std::function<Chessboard::Types(Chessboard::Types)> expect;
        // The expected isExchange, which stays true once a swap was made, even if the held block
        // returns to its first cell.
        bool swappedAny;
    };
    const std::vector<Case> cases = {
        {"three cells right",
         0,
         0,
         {{0, 1}, {0, 2}, {0, 3}},
         [](Chessboard::Types t) {
             // Three swaps in a row shift the passed blocks one cell left: a b c d becomes b c d
             // a.
             int held = t[0][0];
             t[0][0] = t[0][1], t[0][1] = t[0][2], t[0][2] = t[0][3], t[0][3] = held;
             return t;
         },
         true},
        {"diagonal", 1, 1, {{2, 2}}, [](Chessboard::Types t) { return swapped(t, 1, 1, 2, 2); }, true},
        {"out and back", 3, 3, {{3, 4}, {3, 3}}, [](Chessboard::Types t) { return t; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layBoard(background());
        auto start = board().getChessBlock();
        press(c.r, c.c);
        for (auto [r, col] : c.cells) moveToCell(r, col);
        EXPECT_EQ(board().getChessBlock(), c.expect(start));
        EXPECT_EQ(board().isExchange, c.swappedAny);
        lift();
        // The swap flag decides this, not the grid: "out and back" ends on an unchanged board and
        // still uses up the turn.
        EXPECT_EQ(state(), BattleState::CHECK_MATCHING);
        // Nothing on these boards clears: the turn passes to the monsters.
        frame();
        EXPECT_NE(state(), BattleState::CHECK_MATCHING);
        // The next case can press only once input is open again, as presses in other states are
        // ignored.
        ASSERT_GT(framesUntil(BattleState::WAITING_FOR_INPUT, 100), 0);
    }
}

TEST_F(Drag, FingerAboveTheGridCountsAsRowZeroAndOutsideColumnsSwapNothing) {
    press(2, 2);
    auto p = cellPoint(0, 2);
    // One jump gives one swap: the blocks of rows 2 and 0 trade places and row 1 is not touched.
    moveTo(p.x, kBoardY - 60);  // above the board
    // Entering row 0 straight from row 2 swaps the two blocks once.
    EXPECT_EQ(board().getChessBlock(), swapped(before, 2, 2, 0, 2));
    lift();
    // The lift above ended a move that swapped, so the battle must be waiting for input again
    // before the next press can take hold of a block.
    layBoard(background());
    auto fresh = board().getChessBlock();
    press(4, 0);
    moveTo(kBoardX - 5, cellPoint(4, 0).y);            // left of column 0
    moveTo(cellPoint(4, 0).x, kBoardY + 5 + 104 * 5 + 30);  // below row 4
    EXPECT_EQ(board().getChessBlock(), fresh);
    EXPECT_FALSE(board().isExchange);
    lift();
    EXPECT_EQ(state(), BattleState::WAITING_FOR_INPUT);
}

TEST_F(Drag, LeavingTheStageEndsTheMove) {
    press(1, 1);
    moveToCell(1, 2);
    ASSERT_NE(board().currBlock(), nullptr);
    // No lift is sent here; the pointer leaving the stage has to release the block by itself.
    moveTo(700, 500);
    EXPECT_EQ(board().currBlock(), nullptr);
    EXPECT_EQ(state(), BattleState::CHECK_MATCHING);
    // The released block sits in its cell.
    Block* b = board().blockAt(1, 2);
    // Cells are 104 px apart, so column 2 lies at 208 and row 1 at 104.
    EXPECT_DOUBLE_EQ(b->x(), 208);
    EXPECT_DOUBLE_EQ(b->y(), 104);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
}

TEST_F(Drag, TimeBarEndsAHeldMoveAfterItsPhases) {
    struct Case {
        int add;
        double seconds;
    };
    for (const Case& c : {Case{0, 5}, Case{2, 7}}) {
        SCOPED_TRACE(c.add);
        // The reset comes first because the next line adds to the current time: 5 + 0 gives 5 and
        // 5 + 2 gives 7.
        board().timer->resetTime();
        board().timer->setTime(board().timer->time() + c.add);
        EXPECT_EQ(board().timer->time(), static_cast<int>(c.seconds));
        press(2, 2);
        moveToCell(2, 3);
        double t0 = seconds();
        while (board().currBlock() && seconds() - t0 < c.seconds + 1) frame();
        double took = seconds() - t0;
        EXPECT_EQ(board().currBlock(), nullptr);
        // At 24 frames a second a frame takes about 0.042 s, so the limits allow one frame early
        // and four late.
        EXPECT_GE(took, c.seconds - 0.05);
        EXPECT_LE(took, c.seconds + 0.2);
        EXPECT_EQ(state(), BattleState::CHECK_MATCHING);
        ASSERT_GT(framesUntil(BattleState::WAITING_FOR_INPUT, 200), 0);
    }
}

TEST_F(Drag, RemovingTheBoardDuringADragReleasesTheBlockAndTheTimeOutEndsNothing) {
    press(2, 2);
    moveToCell(2, 3);
    auto panel = board().parent();
    // The returned pointer holds the board while it is off the panel, so the same board can be
    // added again at the end.
    auto keep = panel->removeChild(ctrl().board.get());
    EXPECT_EQ(board().currBlock(), nullptr);
    EXPECT_EQ(board().blockAt(0, 0), nullptr);
    // Read after the removal, so the loop tests the time-out alone: 144 frames are 6 seconds,
    // longer than the plain 5 of the bar.
    int s = state();
    for (int i = 0; i < 24 * 6; ++i) frame();
    EXPECT_EQ(state(), s);
    panel->addChild(keep);
}

TEST_F(Drag, PressesOutsideInputStateOrGridAreIgnored) {
    BattleState::setCurrState(BattleState::WAITING);
    press(1, 1);
    EXPECT_EQ(board().currBlock(), nullptr);
    BattleState::setCurrState(BattleState::WAITING_FOR_INPUT);
    // Input is open again, so the position alone can void this press.
    stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, 320, 100);
    EXPECT_EQ(board().currBlock(), nullptr);
}

// After the screen is forgotten, the next binding builds a new board that takes moves.
TEST_F(Drag, ReboundScreenTakesMoves) {
    ctrl().destory();
    auto stage2 = std::make_shared<rt::Stage>();
    auto screen2 = std::make_shared<rt::Sprite>();
    for (const char* name : {"monsterPN", "head_PN", "chess_PN"}) {
        auto s = std::make_shared<rt::Sprite>();
        s->setName(name);
        screen2->addChild(s);
    }
    // The panel must stand at the harness's board origin, because cell points are computed from
    // those constants.
    screen2->getChildByName("chess_PN")->setX(kBoardX);
    screen2->getChildByName("chess_PN")->setY(kBoardY);
    stage->removeChild(screen.get());
    stage2->addChild(screen2);
    ctrl().init(screen2);
    // Replaced before the first press, so that the test's pointer events go to the stage that
    // carries the new screen.
    stage = stage2;
    start(makeBattle({monster(2, 100000, 0, 50)}));
    press(2, 2);
    EXPECT_NE(board().currBlock(), nullptr);
    frame();
    moveToCell(2, 3);
    EXPECT_TRUE(board().isExchange);
    frame();
    moveToCell(3, 3);
    lift();
    EXPECT_EQ(state(), BattleState::CHECK_MATCHING);
}
