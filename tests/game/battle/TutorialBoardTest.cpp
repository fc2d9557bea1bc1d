// The tutorial's fixed boards and scripted moves: each step accepts one arrangement; any other
// swapped move is undone and costs no turn.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "BattleHarness.hpp"
#include "game/controller/help/HelpController.hpp"

namespace velmora::test {
namespace {

class TutorialBoardTest : public BattleHarness {
protected:
    void SetUp() override {
        BattleHarness::SetUp();
        PlayerData::instance().helpON = true;
    }
    void TearDown() override {
        PlayerData::instance().helpON = false;
        BattleHarness::TearDown();
    }
    // A tutorial level whose one monster neither dies nor strikes during the script.
    void startLevel(int level) {
        auto battle = makeBattle({monster(0, 1000000, 0, 50)});
        battle->levelID = level;
        start(battle);
    }
    int monsterCd() { return ctrl().monsterCellArr.at(0)->cd(); }
    int type(int r, int c) { return board().blockAt(r, c)->type(); }
    std::vector<int> row(int r) {
        std::vector<int> out;
        for (int c = 0; c < Chessboard::Column_Num; ++c) out.push_back(type(r, c));
        return out;
    }
    // Presses the first cell, moves through the others and lifts; then the frames of whatever follows
    // run until input is awaited again.
    void drag(const std::vector<std::pair<int, int>>& path) {
        press(path.front().first, path.front().second);
        for (std::size_t i = 1; i < path.size(); ++i) {
            moveToCell(path[i].first, path[i].second);
            frame();
        }
        lift();
        settle();
    }
    void settle() {
        for (int i = 0; i < 600; ++i) {
            frame();
            if (state() == BattleState::WAITING_FOR_INPUT && !blocksMoving()) {
                // A few more frames: nothing may start after input is awaited.
                for (int k = 0; k < 3; ++k) frame();
                if (state() == BattleState::WAITING_FOR_INPUT) return;
            }
        }
        FAIL() << "input was not awaited again (state " << state() << ")";
    }
    bool blocksMoving() {
        for (int r = 0; r < Chessboard::Row_Num; ++r)
            for (int c = 0; c < Chessboard::Column_Num; ++c)
                if (Block* b = board().blockAt(r, c); b && rt::Tween::isTweening(b)) return true;
        return false;
    }
    static const std::string& guideFrame() { return HelpController::instance().guideFrame(); }
};

TEST_F(TutorialBoardTest, FirstLevelRunsItsFourStepsWithTheFixedRefills) {
    startLevel(1);
    ASSERT_TRUE(board().isHelp);
    ASSERT_EQ(board().battleHelpStep(), 1);
    const int cd = monsterCd();

    // Step 1: a wrong swap stays where the player left it, costs no turn, and the step is tried
    // again from there.
    drag({{0, 1}, {0, 2}});
    EXPECT_EQ(board().battleHelpStep(), 1);
    EXPECT_EQ(type(0, 1), 2);
    EXPECT_EQ(type(0, 2), 1);
    EXPECT_EQ(monsterCd(), cd);
    drag({{0, 2}, {0, 1}, {0, 0}});
    EXPECT_EQ(board().battleHelpStep(), 2);
    EXPECT_EQ(guideFrame(), "Map_1_2");
    EXPECT_EQ(row(0), (std::vector<int>{1, 0, 2, 0, 1, 1})) << "step 1 clears nothing";
    EXPECT_EQ(monsterCd(), cd - 1) << "the accepted move is a turn";

    // Step 2: (0, 4) down to (2, 4) clears the woods of row 1; the refill is the step-3 sequence.
    drag({{0, 4}, {1, 4}, {2, 4}});
    EXPECT_EQ(board().battleHelpStep(), 3);
    EXPECT_EQ(guideFrame(), "Map_1_3");
    EXPECT_EQ(row(0), (std::vector<int>{1, 0, 2, 0, 1, 1}));
    EXPECT_EQ(row(1), (std::vector<int>{0, 5, 0, 0, 5, 1}));

    // Step 3 tried short: the row glides back, no turn passes.
    const auto before = board().getChessBlock();
    const int cd3 = monsterCd();
    drag({{2, 0}, {2, 1}, {2, 2}});
    EXPECT_EQ(board().battleHelpStep(), 3);
    EXPECT_EQ(board().getChessBlock(), before);
    EXPECT_EQ(monsterCd(), cd3);
    for (int c = 0; c < Chessboard::Column_Num; ++c) {
        EXPECT_DOUBLE_EQ(board().blockAt(2, c)->x(), Block::Width * c);
        EXPECT_DOUBLE_EQ(board().blockAt(2, c)->y(), Block::Height * 2);
    }

    // Step 3 in full: six columns of three clear and all 18 cells refill from the step-4 sequence.
    drag({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}});
    EXPECT_EQ(board().battleHelpStep(), 4);
    EXPECT_EQ(guideFrame(), "Map_1_4");
    EXPECT_EQ(monsterCd(), cd3 - 1);
    const std::vector<int> seq{1, 5, 2, 2, 1, 0, 1, 1, 0, 2, 0, 1, 5, 5, 0, 0, 2, 5};
    for (int c = 0; c < 6; ++c)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(type(2 - k, c), seq[3 * c + k]) << "cell (" << 2 - k << ", " << c << ")";

    // Step 4 led astray: undone, the guide back on its first frame.
    const auto before4 = board().getChessBlock();
    drag({{1, 0}, {1, 1}, {1, 2}, {2, 2}});
    EXPECT_EQ(board().battleHelpStep(), 4);
    EXPECT_EQ(board().getChessBlock(), before4);
    EXPECT_EQ(guideFrame(), "Map_1_4");

    // Step 4 along its path: accepted, the guide taken off, the script's last step.
    drag({{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}, {3, 4}});
    EXPECT_EQ(board().battleHelpStep(), 5);
    EXPECT_TRUE(board().recordArr.empty());
}

TEST_F(TutorialBoardTest, ThirdLevelUndoesAPathDraggedBackAndAcceptsItsTwoSteps) {
    startLevel(3);
    ASSERT_EQ(board().battleHelpStep(), 8);
    const int cd = monsterCd();
    Block* upper = board().blockAt(1, 2);
    Block* lower = board().blockAt(2, 2);

    // Dragged down and back up: no arrangement reached, the blocks sit at their recorded cells.
    drag({{1, 2}, {2, 2}, {1, 2}});
    EXPECT_EQ(board().battleHelpStep(), 8);
    EXPECT_EQ(board().blockAt(1, 2), upper);
    EXPECT_EQ(board().blockAt(2, 2), lower);
    EXPECT_EQ(monsterCd(), cd);

    // Step 8: five lights of row 1 clear; row 0's first five cells take the step-9 sequence.
    drag({{1, 2}, {2, 2}});
    EXPECT_EQ(board().battleHelpStep(), 9);
    EXPECT_EQ(guideFrame(), "Map_3_2");
    EXPECT_EQ(row(0), (std::vector<int>{3, 1, 3, 5, 0, 5}));
    EXPECT_EQ(row(1), (std::vector<int>{1, 2, 5, 4, 2, 0}));

    // Step 9: the dark plus clears.
    drag({{2, 4}, {3, 4}, {3, 3}, {4, 3}});
    EXPECT_EQ(board().battleHelpStep(), 10);
    EXPECT_EQ(monsterCd(), cd - 2);
}

TEST_F(TutorialBoardTest, SecondAndFourthLevelsAcceptTheirStepsInTurn) {
    struct Move {
        std::vector<std::pair<int, int>> path;
        int stepAfter;
        std::string frameAfter;
        std::vector<int> row0;  // row 0 once the turn is over (empty: not checked)
    };
    struct Case {
        int level;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {2,
         {{{{0, 0}, {0, 1}}, 6, "Map_2_2", {1, 0, 0, 1, 5, 5}},
          {{{0, 0}, {0, 1}}, 7, "Map_2_3", {0, 1, 0, 1, 5, 5}},
          {{{0, 3}, {0, 4}, {0, 5}, {1, 5}}, 8, "", {}}}},
        {4, {{{{1, 2}, {2, 2}}, 11, "", {}}}},
    };
    for (const Case& c : cases) {
        startLevel(c.level);
        for (const Move& m : c.moves) {
            // A wrong way first (the first cell and back): undone, the step stays.
            const int step = board().battleHelpStep();
            const auto before = board().getChessBlock();
            drag({m.path[0], m.path[1], m.path[0]});
            EXPECT_EQ(board().battleHelpStep(), step) << "level " << c.level;
            EXPECT_EQ(board().getChessBlock(), before) << "level " << c.level;
            drag(m.path);
            EXPECT_EQ(board().battleHelpStep(), m.stepAfter) << "level " << c.level;
            if (!m.frameAfter.empty()) {
                EXPECT_EQ(guideFrame(), m.frameAfter) << "level " << c.level;
            }
            if (!m.row0.empty()) {
                EXPECT_EQ(row(0), m.row0) << "level " << c.level << " step " << step;
            }
        }
        ctrl().clearBattle();
        board().clearChess();
    }
}

TEST_F(TutorialBoardTest, ScriptStartsOnlyForTheFirstFourLevelsWhileTheTutorialRuns) {
    struct Case {
        bool helpOn;
        int level;
        bool isHelp;
        int step;
    };
    for (const Case& c : {Case{true, 1, true, 1}, Case{true, 2, true, 5}, Case{true, 3, true, 8},
                          Case{true, 4, true, 10}, Case{true, 5, false, 1}, Case{false, 2, false, 1}}) {
        Chessboard fresh;
        PlayerData::instance().helpON = c.helpOn;
        fresh.setLevelID(c.level);
        EXPECT_EQ(fresh.isHelp, c.isHelp) << "level " << c.level;
        EXPECT_EQ(fresh.battleHelpStep(), c.step) << "level " << c.level;
    }
}

}  // namespace
}  // namespace velmora::test
