/*
 * Tests the chessboard's rules: which blocks form a group, in which order groups clear, how cells
 * are filled and refilled, and how blocks fall. Some tests call the board directly, while others
 * set isExchange and CHECK_MATCHING, as a finished move does, and let frames carry the battle
 * through fading, refill and falling back to the next check. Random fills are made repeatable by
 * seeding BattleRandom where the outcome has to be the same again. The last test plays one move
 * twice, by frames and by bare calls of the resolving steps, and compares the results.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "BattleHarness.hpp"
#include "rt/base/Log.hpp"

using namespace velmora;
using velmora::test::BattleHarness;
using velmora::test::background;

namespace {

using Cells = std::set<std::pair<int, int>>;

// Cells are compared as a set, so their order inside a group is tested through the effect cell
// alone.
struct ExpectedGroup {
    int type;
    Cells cells;
    std::pair<int, int> effect;  // the cell of the block whose place the group's effect takes
};

struct MatchCase {
    const char* name;
    // The background has no block of type 0 and no run of its own, so the groups found come from
    // these cells alone.
    Cells fire;  // cells of type 0 over the background
    std::vector<ExpectedGroup> groups;  // in clearing order
};

Chessboard::Types withFire(const Cells& fire) {
    auto t = background();
    for (auto [r, c] : fire) t[r][c] = 0;
    return t;
}

// Looks back two cells from each cell, so a run is noticed at its third block: equal types in
// columns 1, 2 and 3 are found at column 3. The tests on c and r keep the look back inside the
// grid.
bool hasRun(const Chessboard::Types& t) {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) {
            if (c >= 2 && t[r][c] == t[r][c - 1] && t[r][c] == t[r][c - 2]) return true;
            if (r >= 2 && t[r][c] == t[r - 1][c] && t[r][c] == t[r - 2][c]) return true;
        }
    return false;
}

class Board : public BattleHarness {};

}  // namespace

TEST_F(Board, GroupsComboOrderAndEffectBlockByShape) {
    const std::vector<MatchCase> cases = {
        {"row of three", {{0, 0}, {0, 1}, {0, 2}}, {{0, {{0, 0}, {0, 1}, {0, 2}}, {0, 2}}}},
        {"column of three", {{1, 4}, {2, 4}, {3, 4}}, {{0, {{1, 4}, {2, 4}, {3, 4}}, {3, 4}}}},
        {"L of five", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}, {{0, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}, {1, 0}}}},
        {"plus of five", {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}, {{0, {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}, {3, 2}}}},
        {"T of five", {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}}, {{0, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}}, {1, 1}}}},
        {"T of four keeps its stem", {{0, 0}, {0, 1}, {0, 2}, {1, 1}}, {{0, {{0, 0}, {0, 1}, {0, 2}}, {0, 2}}}},
        {"square of four clears nothing", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {}},
        {"two rows of three", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},
         {{0, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}, {1, 2}}}},
        {"bridge: the joining blocks stay",
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {2, 4}, {2, 5}},
         {{0, {{0, 0}, {0, 1}, {0, 2}, {2, 3}, {2, 4}, {2, 5}}, {2, 3}}}},
        {"higher group first",
         {{3, 0}, {3, 1}, {3, 2}, {0, 3}, {0, 4}, {0, 5}},
         {{0, {{0, 3}, {0, 4}, {0, 5}}, {0, 5}}, {0, {{3, 0}, {3, 1}, {3, 2}}, {3, 2}}}},
        {"same top row: the left one first",
         {{1, 0}, {2, 0}, {3, 0}, {1, 5}, {2, 5}, {3, 5}},
         {{0, {{1, 0}, {2, 0}, {3, 0}}, {3, 0}}, {0, {{1, 5}, {2, 5}, {3, 5}}, {3, 5}}}},
    };
    for (const auto& mc : cases) {
        SCOPED_TRACE(mc.name);
        board().clearChess();
        board().initChessByType(withFire(mc.fire));
        auto groups = board().findGroups();
        // This has to stop the test, since the loop below uses the same index in both lists.
        ASSERT_EQ(groups.size(), mc.groups.size());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            Cells got;
            for (Block* b : groups[g]) {
                got.insert({b->row, b->column});
                EXPECT_EQ(b->type(), mc.groups[g].type);
                EXPECT_FALSE(b->cancelFlag);
            }
            EXPECT_EQ(got, mc.groups[g].cells) << "group " << g;
            const int n = static_cast<int>(groups[g].size());
            // For 3 blocks the index is 2, for 5 or 6 it is 3. The order is that of findGroups'
            // own search, not reading order: in "two rows of three" index 3 is cell (1, 2), where
            // reading order would give (1, 0). A change of the search order moves the effects.
            Block* eb = groups[g][(n + 1) / 2];
            EXPECT_EQ(std::make_pair(eb->row, eb->column), mc.groups[g].effect) << "group " << g;
        }
    }
}

TEST_F(Board, StateMachineClearsGroupsInComboOrderThenCascades) {
    start(makeBattle({monster(2, 100000, 0, 9)}));
    layBoard(withFire({{3, 0}, {3, 1}, {3, 2}, {0, 3}, {0, 4}, {0, 5}}));
    // Without this flag the check would not be taken as the result of a player's move.
    board().isExchange = true;  // as after a move that swapped
    BattleState::setCurrState(BattleState::CHECK_MATCHING);
    std::vector<Cells> faded;
    int fadeFrames = 0;
    for (int i = 0; i < 400 && state() != BattleState::WAITING_FOR_INPUT; ++i) {
        frame();
        if (state() == BattleState::FADEING_WAIT) {
            ++fadeFrames;
            Cells g;
            for (Block* b : board().fadingGroup()) g.insert({b->row, b->column});
            // A group is seen on several frames while it fades, so it is recorded only when it
            // differs from the last one.
            if (faded.empty() || faded.back() != g) faded.push_back(g);
        }
        // Stops before gravity and refill, so that both the list and the frame count hold the
        // first check's groups alone.
        if (state() == BattleState::REFRESH_BLOCKS) break;
    }
    ASSERT_GE(faded.size(), 2u);
    EXPECT_EQ(faded[0], (Cells{{0, 3}, {0, 4}, {0, 5}}));
    EXPECT_EQ(faded[1], (Cells{{3, 0}, {3, 1}, {3, 2}}));
    // Each group fades in 7 frames; the next starts on the following frame.
    EXPECT_EQ(fadeFrames, 2 * 7);
    EXPECT_EQ(board().comboNum, 2);
    // Gravity, refill and fall; every later check is the same move's cascade.
    EXPECT_GT(framesUntil(BattleState::REMOVE_COMBO, 2000), 0);
    // A lower bound, because random refills may form further groups that add to the two laid here.
    EXPECT_GE(ctrl().comboDelegate().comboNum(), 2);
    // The board's own count is back at zero by then, while the delegate still holds the move's
    // total.
    EXPECT_EQ(board().comboNum, 0);
}

TEST_F(Board, FirstFillHasNoRunOfThreeOverManySeeds) {
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        BattleRandom::seed(seed);
        // A fill keeps blocks that are already there, so without clearing, the first seed's board
        // would be tested 400 times.
        board().clearChess();
        board().initChessBlocks();
        auto t = board().getChessBlock();
        ASSERT_FALSE(hasRun(t)) << "seed " << seed;
    }
}

TEST_F(Board, MaskGovernsFillAndRefills) {
    struct Case {
        // A '1' at position i allows type i, so "111000" leaves 0, 1 and 2, and a mask may be
        // shorter than six. "110000" names two types only: it is set aside with a warning and all
        // six are allowed.
        const char* mask;
        std::set<int> allowed;
        bool warns;
    };
    for (const Case& c : {Case{"111000", {0, 1, 2}, false}, Case{"1111", {0, 1, 2, 3}, false},
                          Case{"110000", {0, 1, 2, 3, 4, 5}, true}, Case{"", {0, 1, 2, 3, 4, 5}, true}}) {
        SCOPED_TRACE(c.mask);
        int warnings = 0;
        // The sink counts into a local variable by reference, so the old sink must be back before
        // this round of the loop ends.
        auto old = rt::setLogSink([&](rt::LogLevel level, std::string_view, std::string_view) {
            if (level == rt::LogLevel::Warn) ++warnings;
        });
        board().clearChess();
        board().initChessBlocks(c.mask);
        rt::setLogSink(old);
        EXPECT_EQ(warnings > 0, c.warns);
        EXPECT_EQ(std::set<int>(board().allowedTypes().begin(), board().allowedTypes().end()), c.allowed);
        std::set<int> seen;
        // Looks at the first fill and then at 19 refills of an emptied board, which shows that
        // refresh keeps to the types chosen by the fill.
        for (int round = 0; round < 20; ++round) {
            for (auto& row : board().getChessBlock())
                for (int t : row) seen.insert(t);
            board().clearChess();
            board().refresh();
        }
        for (int t : seen) EXPECT_TRUE(c.allowed.count(t)) << t;
        if (c.allowed.size() == 6) {
            // More than three types must turn up, or the fallback to all six would not show in the
            // blocks themselves.
            EXPECT_GT(seen.size(), 3u);
        }
    }
}

TEST_F(Board, PartialFillKeepsBlocksAndAllLandTogether) {
    board().clearChess();
    board().initChessByType(background());
    // Eight steps bring the laid blocks to rest before one of them is remembered.
    for (int i = 0; i < 8; ++i) board().fallingBlocks();
    Block* kept = board().blockAt(2, 2);
    board().initChessBlocks();
    // Compares the pointer, not the type: a full board must keep the very same block.
    EXPECT_EQ(board().blockAt(2, 2), kept);
    // Every block of a fill falls 520 px and lands on the 8th frame at 24 frames a second.
    board().clearChess();
    board().initChessBlocks();
    // Row 0 rests at 0, so the start is one board height above it: 5 rows of 104 px.
    EXPECT_DOUBLE_EQ(board().blockAt(0, 0)->y(), -520);
    int frames = 0;
    while (board().checkForFallingBlocks() && frames < 50) {
        board().fallingBlocks();
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_DOUBLE_EQ(board().blockAt(r, c)->y(), 104.0 * r);
}

TEST_F(Board, RefillDropsNewBlocksFromAboveInCellOrder) {
    start(makeBattle({monster(2, 100000, 0, 9)}));
    // A column whose rows 0 to 2 clear: the three fire blocks in column 1.
    auto t = background();
    t[0][1] = t[1][1] = t[2][1] = 0;
    layBoard(t);
    // This block lies below the gap, so neither gravity nor refill may move or replace it.
    Block* low = board().blockAt(4, 1);
    board().isExchange = true;
    BattleState::setCurrState(BattleState::CHECK_MATCHING);
    ASSERT_GT(framesUntil(BattleState::FALL_BLOCKS_WAIT, 100), 0);
    EXPECT_EQ(board().blockAt(4, 1), low);
    // Three cells are missing, so the new blocks start 3 x 104 = 312 px above their places: 0 -
    // 312, 104 - 312 and 208 - 312. They keep their distance from each other on the way down.
    EXPECT_DOUBLE_EQ(board().blockAt(0, 1)->y(), -312);
    EXPECT_DOUBLE_EQ(board().blockAt(1, 1)->y(), -208);
    EXPECT_DOUBLE_EQ(board().blockAt(2, 1)->y(), -104);
    // Each falls its distance in 8 frames.
    EXPECT_EQ(framesUntil(BattleState::CHECK_MATCHING, 20), 8);
    EXPECT_DOUBLE_EQ(board().blockAt(0, 1)->y(), 0);
}

TEST_F(Board, LostBattleDropsEveryBlockAndShowsGameOverOnLanding) {
    start(makeBattle({monster(2, 100000, 0, 9)}));
    // Read before startOver, as the fall is measured from where the block rested.
    double y0 = board().blockAt(0, 0)->y();
    board().startOver();
    EXPECT_EQ(state(), BattleState::FAIL_FALL_WAIT);
    int frames = 0;
    Block* b = board().blockAt(0, 0);
    while (state() == BattleState::FAIL_FALL_WAIT && frames < 50) {
        frame();
        ++frames;
        // On the landing frame the state has already moved on and the screen exists, so the check
        // applies only while blocks still fall.
        if (state() == BattleState::FAIL_FALL_WAIT) {
            EXPECT_EQ(ctrl().gameOver, nullptr);
        }
    }
    EXPECT_EQ(frames, 8);
    EXPECT_DOUBLE_EQ(b->y(), y0 + 520);
    EXPECT_EQ(state(), BattleState::WAITING);
    ASSERT_NE(ctrl().gameOver, nullptr);
    EXPECT_EQ(ctrl().gameOver->parent(), screen.get());
    EXPECT_EQ(board().blockAt(0, 0), nullptr);
}

TEST_F(Board, ConversionsReplaceBlocksAndKeepTheState) {
    start(makeBattle({monster(2, 100000, 0, 9)}));
    layBoard(background());
    auto before = board().getChessBlock();
    board().changeBlockType(0, 5);  // no fire on the background
    EXPECT_EQ(board().getChessBlock(), before);
    board().changeBlockType(1, 5);
    for (auto& row : board().getChessBlock())
        for (int t : row) EXPECT_NE(t, 1);
    // No frame has run since the conversions, so this shows that the calls themselves start no
    // match check.
    EXPECT_EQ(state(), BattleState::WAITING_FOR_INPUT);
}

namespace {

// True from the first match check to the landing of the refill. The loops below end at the first
// state outside this set, before the pets' attacks begin.
bool resolving(int s) {
    return s == BattleState::CHECK_MATCHING || s == BattleState::CHECK_FADE || s == BattleState::FADEING_WAIT ||
           s == BattleState::REFRESH_BLOCKS || s == BattleState::FALL_BLOCKS_WAIT;
}

// The defaulted comparison takes in every member, so one check covers grid, combos, attacks and
// heal together.
struct MoveOutcome {
    Chessboard::Types board;
    int combos = 0;
    std::vector<int> attacks;
    int heal = 0;
    bool operator==(const MoveOutcome&) const = default;
};

}  // namespace

// The resolving steps called alone, as the move benchmark calls them, end where the battle's own
// frames end from the same board and seed; they touch no sprite, and one later view update makes
// every sprite stand for its cell and lends the labels the frames lent.
TEST_F(Board, ResolvingStepsAloneEndWhereTheFramedMoveEnds) {
    auto& pd = PlayerData::instance();
    // The attacks differ, from 100 to 140, so that damage credited to the wrong head would show in
    // the outcome.
    for (int i = 0; i < 5; ++i) pd.petsForBattle[i] = pet(i, 100 + 10 * i, 500, 40);
    start(makeBattle({monster(2, 100000000, 0, 9)}));
    auto outcome = [&] {
        MoveOutcome o{board().getChessBlock(), ctrl().comboDelegate().comboNum(), {}, ctrl().currHeal()};
        for (auto& head : ctrl().petHeadArr) o.attacks.push_back(head->currAttack());
        return o;
    };
    // Takes back what a move has added to heads, heal and combos. Without it the second run would
    // start with the first run's sums and could not match.
    auto forget = [&] {
        for (auto& head : ctrl().petHeadArr) head->setCurrAttack(0);
        ctrl().setCurrHeal(0);
        ctrl().comboDelegate().clearLabels();
        ctrl().comboDelegate().reset();
    };
    auto spritesFollowGrid = [&] {
        auto t = board().getChessBlock();
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c) {
                Block* b = board().blockAt(r, c);
                // Inside a lambda a failed ASSERT leaves only the lambda; it keeps the null block
                // from being used, but the test goes on.
                ASSERT_NE(b, nullptr) << r << "," << c;
                EXPECT_EQ(b->type(), t[r][c]) << r << "," << c;
                EXPECT_EQ(std::make_pair(b->row, b->column), std::make_pair(r, c));
            }
        // Exactly 5 x 6 sprites: a cleared block left in the container would make more.
        EXPECT_EQ(board().blocksContainer->numChildren(), 30);
    };
    // The board laid and the refills' seed set, as after a move that swapped.
    auto beginMove = [&](const Chessboard::Types& t, std::uint64_t seed) {
        layBoard(t);
        // Seeded after the board is laid, so both runs refill from the same first draw.
        BattleRandom::seed(seed);
        board().isExchange = true;
        BattleState::setCurrState(BattleState::CHECK_MATCHING);
    };
    for (std::uint64_t seed : {3u, 17u, 40u, 99u, 123u}) {
        SCOPED_TRACE(seed);
        // A move's result over the seed's fill: a row of fire and a column of hearts.
        BattleRandom::seed(seed);
        board().clearChess();
        board().initChessBlocks();
        ASSERT_GT(framesUntil(BattleState::WAITING_FOR_INPUT, 50), 0);
        auto t = board().getChessBlock();
        // The two runs have different types and cannot join, so at least two groups clear whatever
        // the seed filled in.
        for (int c = 0; c < 3; ++c) t[4][c] = 0;
        for (int r = 0; r < 3; ++r) t[r][5] = 5;

        beginMove(t, seed * 7);
        for (int i = 0; i < 2000 && resolving(state()); ++i) frame();
        // End state, outcome and label count have to be read before forget() wipes them.
        const int endState = state();
        const MoveOutcome framed = outcome();
        const int labels = ctrl().comboDelegate().comboLen();
        spritesFollowGrid();
        ASSERT_GE(framed.combos, 2);
        ASSERT_GE(labels, 1);
        forget();

        beginMove(t, seed * 7);
        std::vector<Block*> before;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c) before.push_back(board().blockAt(r, c));
        for (int guard = 0; guard < 1000 && resolving(state()); ++guard) {
            // The state is read once per step, because the called step moves it on; a second read
            // could run two steps in one round.
            const int s = state();
            // The calls follow the framed order without its waits: a group is removed at once
            // instead of fading, and the last branch treats the fall as finished.
            if (s == BattleState::CHECK_MATCHING) board().matchingBlocks();
            else if (s == BattleState::CHECK_FADE) board().checkFadeBlocks();
            else if (s == BattleState::FADEING_WAIT) board().removeOneGroup();
            else if (s == BattleState::REFRESH_BLOCKS) board().refresh();
            else BattleState::setCurrState(BattleState::CHECK_MATCHING);
        }
        EXPECT_EQ(state(), endState);
        EXPECT_EQ(outcome(), framed);
        // The same sprites must still stand in the same cells, although the grid of types has
        // moved on.
        for (int r = 0, i = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c, ++i) EXPECT_EQ(board().blockAt(r, c), before[i]) << r << "," << c;
        // The labels wait for the view as well: none is lent until updateView runs, which then has
        // to catch up with the whole move.
        EXPECT_EQ(ctrl().comboDelegate().comboLen(), 0);

        board().updateView();
        spritesFollowGrid();
        EXPECT_EQ(ctrl().comboDelegate().comboLen(), labels);
        // Leaves no sums and an open input state behind for the next seed.
        forget();
        BattleState::setCurrState(BattleState::WAITING_FOR_INPUT);
    }
}
