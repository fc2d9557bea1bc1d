/*
 * Runs a match board of six columns by five rows: a held block is dragged across cells, changing
 * places with the blocks it reaches, and the runs left on release are cleared and refilled.
 * m_cells holds the type in each cell (-1 for empty) and changes at once, while blocksArray holds
 * the displayed blocks and catches up when updateView replays the notes in m_changes. Work on
 * blocksArray during play therefore has to start from updateView. Control passes through
 * BattleState: matching, fading group by group, dropping, refilling, falling, then matching again
 * until no run is left. In the scripted tutorial a move must satisfy its step before it is
 * matched.
 */
#include "game/battle/Chessboard.hpp"

#include <algorithm>
#include <cmath>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/OperateTimer.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/ElementType.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "rt/base/Log.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
// Indexed by block type, so the order is fixed: the mask characters, the tutorial tables and
// blockBitmapDatas all use the same 0 to 5.
constexpr const char* kPictures[6] = {"j_fire", "j_water", "j_natrual", "j_light", "j_dark", "j_heart"};
constexpr int W = Block::Width;

// One scripted tutorial step: the cells it records and checks with the types it accepts, the guide
// frame it leads to (none: the guide is taken off), and which moves of a recorded block its undo
// sends back (by row, by column or by either).
struct HelpCell {
    int row, column, type;
};
enum class Undo { None, Row, Column, Both };
struct HelpStep {
    std::vector<HelpCell> cells;
    bool record;
    const char* frame;
    Undo undo;
};
// Steps count from 1, and a number outside the table gives null, which callers take as having no
// script. The table is static, so the returned pointer stays good after _battleHelpStep moves on.
const HelpStep* helpStep(int step) {
    static const std::vector<HelpStep> kSteps{
        {{{0, 0, 1}, {0, 1, 0}}, false, "Map_1_2", Undo::None},
        {{{0, 4, 5}, {1, 4, 2}, {2, 4, 1}}, true, "Map_1_3", Undo::Row},
        {{{2, 0, 5}, {2, 1, 0}, {2, 2, 2}, {2, 3, 1}, {2, 4, 0}, {2, 5, 2}}, true, "Map_1_4", Undo::Column},
        {{{1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {2, 2, 2}, {3, 2, 0}, {3, 3, 1}, {3, 4, 5}}, true, nullptr, Undo::Both},
        {{{0, 0, 1}, {0, 1, 0}}, true, "Map_2_2", Undo::Both},
        {{{0, 0, 0}, {0, 1, 1}}, true, "Map_2_3", Undo::Both},
        {{{0, 3, 5}, {0, 4, 5}, {0, 5, 5}, {1, 5, 1}}, true, nullptr, Undo::Both},
        {{{1, 2, 3}, {2, 2, 4}}, true, "Map_3_2", Undo::Both},
        {{{2, 4, 4}, {3, 4, 0}, {3, 3, 4}, {4, 3, 5}}, true, nullptr, Undo::Both},
        {{{1, 2, 3}, {2, 2, 4}}, true, nullptr, Undo::Both},
    };
    return step >= 1 && step <= static_cast<int>(kSteps.size()) ? &kSteps[step - 1] : nullptr;
}
}  // namespace

Chessboard::Chessboard() {
    setMouseEnabled(false);
    blocksContainer = std::make_shared<rt::Sprite>();
    blocksContainer->setX(3);
    blocksContainer->setY(5);
    addChild(blocksContainer);
    // The drag limit applies to the held block's upper left corner, so it is one cell smaller each
    // way than the board: a corner at 5W, 4W puts the block in the last column and row.
    _blockMoveRect = {0, 0, 5.0 * W, 4.0 * W};
    // Clips everything outside the cells, which hides new blocks waiting at negative y until they
    // fall into view.
    setScrollRect(rt::Rect{0, 0, 6.0 * W, 5.0 * W});
    shadowBitmapData = std::make_shared<rt::BitmapData>(W, W, true, 0);
    shadowBlock = std::make_shared<rt::Bitmap>(shadowBitmapData);
    shadowBlock->setAlpha(0.2);
    for (int t = 0; t < 6; ++t) blockBitmapDatas[t] = ObjectPools::fetchBitmapData(kPictures[t]);
    helpCtrl = &HelpController::instance();
    // -1 marks an empty cell. The fills only place blocks in cells below 0, so a board starting at
    // 0 would count as full of type 0.
    m_cells.fill(-1);
    fadeBlocks.reserve(Cell_Num);
    m_changes.reserve(4 * Cell_Num);
    m_viewCells.reserve(4 * Cell_Num);
}

// Works from blocksArray, since those are the blocks that exist on display; notes still in
// m_changes are dropped unplayed. The pictures go last, after the blocks have been handed to the
// pool.
Chessboard::~Chessboard() {
    for (auto& row : blocksArray)
        for (auto& b : row)
            if (b) {
                blocksContainer->removeChild(b);
                b->resetForPool();
                ObjectPools::storeBlock(b);
                b = nullptr;
            }
    for (auto& p : blockBitmapDatas)
        if (p) ObjectPools::disposeBitmapData(p);
}

// ---------------------------------------------------------------- pieces

std::shared_ptr<Block> Chessboard::takeBlock(int type) {
    std::shared_ptr<Block> b = ObjectPools::fetchBlock(type);
    if (!b) b = std::make_shared<Block>(blockBitmapDatas[type], type);
    b->setAlpha(1);
    b->setScaleX(1);
    b->setScaleY(1);
    return b;
}

// The block must already be out of its blocksArray slot, or about to be overwritten there;
// otherwise the board would go on using a block that the pool can hand out again.
void Chessboard::giveBack(const std::shared_ptr<Block>& block) {
    blocksContainer->removeChild(block);
    block->resetForPool();
    ObjectPools::storeBlock(block);
}

// Character i of the mask allows type i, and a missing character counts as not allowed. "110100"
// gives {0, 1, 3}, while "11" gives only two types and falls back to all six.
void Chessboard::setMask(std::string_view mask) {
    colorArr.clear();
    for (int i = 0; i < 6; ++i)
        if (i < static_cast<int>(mask.size()) && mask[i] == '1') colorArr.push_back(i);
    if (colorArr.size() < 3) {
        // A fill needs three types: with fewer, a cell can be left without any candidate.
        rt::logWarn("battle", "colour mask \"" + std::string(mask) + "\" allows fewer than three block types; using 111111");
        colorArr = {0, 1, 2, 3, 4, 5};
    }
}

// Fills the display side only. m_cells is left to the caller, because during a replay the model
// already holds this block and may have moved on since. The block waits at startY until
// startFalling is called; locationInvalid marks it for the next Fall note.
void Chessboard::placeNew(int r, int c, int type, double startY) {
    auto b = takeBlock(type);
    b->setX(W * c);
    b->setY(startY);
    b->locationInvalid = true;
    b->row = r;
    b->column = c;
    blocksArray[r][c] = b;
    blocksContainer->addChild(b);
}

// Writes model and display together, so it is only right when no notes are pending. Otherwise the
// replay would later apply older changes on top of this one.
void Chessboard::setBlock(int r, int c, const std::shared_ptr<Block>& block) {
    blocksArray[r][c] = block;
    m_cells[r * Column_Num + c] = static_cast<std::int8_t>(block ? block->type() : -1);
}

// ---------------------------------------------------------------- fills

void Chessboard::initChessBlocks(std::string_view mask) {
    updateView();
    setMask(mask);
    std::vector<int> candidates;
    candidates.reserve(6);
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c) {
            int rowEx = -1, colEx = -1;
            const int cell = r * Column_Num + c;
            // Two like blocks to the left rule out their type, and likewise two above. With 2, 2
            // on the left and 4, 4 above, types 2 and 4 drop out, so at least one of three allowed
            // types remains.
            if (c > 1 && m_cells[cell - 1] >= 0 && m_cells[cell - 1] == m_cells[cell - 2]) rowEx = m_cells[cell - 1];
            if (r > 1 && m_cells[cell - Column_Num] >= 0 &&
                m_cells[cell - Column_Num] == m_cells[cell - 2 * Column_Num])
                colEx = m_cells[cell - Column_Num];
            candidates.clear();
            for (int t : colorArr)
                if (t != rowEx && t != colEx) candidates.push_back(t);
            // The draw comes before the test for an empty cell, so a fill takes one number per
            // cell from BattleRandom whatever the board holds. Moving it inside the test would
            // change later draws when some cells are already filled.
            int type = candidates[BattleRandom::below(static_cast<int>(candidates.size()))];
            if (m_cells[cell] < 0) {
                // The start height makes all rows fall equally far: with five rows, row 4 starts
                // at -W and row 0 at -5W, and both travel 5W.
                placeNew(r, c, type, -double(W) * (Row_Num - r));
                m_cells[cell] = static_cast<std::int8_t>(type);
                blocksArray[r][c]->startFalling();
            }
        }
    // With isExchange false, the end of this fall leads to waiting for input instead of to
    // matching.
    isExchange = false;
    onGuider = false;
    blocksContainer->setAlpha(1);
    BattleState::setCurrState(BattleState::FALL_BLOCKS_WAIT);
}

// Fills the empty cells from a given layout. A cell the layout does not reach becomes type 0,
// while a type outside 0 to 5 is drawn from the mask's types. Runs in the layout are kept, since
// nothing is excluded here and isExchange is cleared.
void Chessboard::initChessByType(const Types& types, std::string_view mask) {
    updateView();
    setMask(mask);
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c) {
            if (m_cells[r * Column_Num + c] >= 0) continue;
            int type = 0;
            if (r < static_cast<int>(types.size()) && c < static_cast<int>(types[r].size())) type = types[r][c];
            if (type < 0 || type > 5) type = colorArr[BattleRandom::below(static_cast<int>(colorArr.size()))];
            placeNew(r, c, type, -double(W) * (Row_Num - r));
            m_cells[r * Column_Num + c] = static_cast<std::int8_t>(type);
            blocksArray[r][c]->startFalling();
        }
    isExchange = false;
    blocksContainer->setAlpha(1);
    BattleState::setCurrState(BattleState::FALL_BLOCKS_WAIT);
}

// Reads m_cells, so the result includes changes not yet shown, and no updateView is needed.
Chessboard::Types Chessboard::getChessBlock() const {
    Types out(Row_Num, std::vector<int>(Column_Num, -1));
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c) out[r][c] = m_cells[r * Column_Num + c];
    return out;
}

// Refills the model and leaves the display to the notes. Columns go left to right and each is
// filled from the bottom up, which is the order in which a scripted sequence is used up.
void Chessboard::refresh() {
    // A scripted step's sequence is taken from its start at each refill; cells beyond it are random.
    static const std::vector<int> kNone;
    const std::vector<int>& fixed = isHelp ? helpBlockType() : kNone;
    std::size_t next = 0;
    for (int c = 0; c < Column_Num; ++c) {
        int k = 0;
        for (int r = Row_Num - 1; r >= 0; --r) {
            const int cell = r * Column_Num + c;
            if (m_cells[cell] >= 0) continue;
            // k counts the gaps in this column from the bottom. With rows 0 to 2 empty, row 2 gets
            // k 1 and starts at -W, and row 0 gets k 3 and starts at -3W; all three fall 3W and
            // keep their spacing.
            ++k;
            int type = next < fixed.size() ? fixed[next++]
                                           : colorArr[BattleRandom::below(static_cast<int>(colorArr.size()))];
            m_cells[cell] = static_cast<std::int8_t>(type);
            // The new block drops from k cells above the board.
            ViewChange change{ViewChange::Add};
            change.cell = static_cast<std::uint8_t>(cell);
            change.type = static_cast<std::int8_t>(type);
            change.combo = static_cast<std::uint16_t>(k);
            m_changes.push_back(change);
        }
    }
    // One Fall note after all the Add notes starts the new blocks and the ones moved down
    // together.
    m_changes.push_back(ViewChange{ViewChange::Fall});
    BattleState::setCurrState(BattleState::FALL_BLOCKS_WAIT);
}

// Advances the fall by one step per call and leaves the state alone while a block is still
// falling. isExchange stays true through a whole cascade, so each refill after a move is matched
// again; after an opening fill the board waits for input.
void Chessboard::fallingBlocks() {
    updateView();
    for (auto& row : blocksArray)
        for (auto& b : row)
            if (b) b->falling();
    if (checkForFallingBlocks()) return;
    BattleState::setCurrState(isExchange ? BattleState::CHECK_MATCHING : BattleState::WAITING_FOR_INPUT);
}

bool Chessboard::checkForFallingBlocks() const {
    for (const auto& row : blocksArray)
        for (const auto& b : row)
            if (b && b->isFalling) return true;
    return false;
}

// Drops the whole board out of sight by sending each block a full board height below where it
// stands. m_cells is untouched until failFallWait clears the board.
void Chessboard::startOver() {
    updateView();
    for (auto& row : blocksArray)
        for (auto& b : row)
            if (b) {
                b->locationInvalid = true;
                b->startFalling(static_cast<int>(b->y()) + Row_Num * W);
            }
    BattleState::setCurrState(BattleState::FAIL_FALL_WAIT);
}

void Chessboard::failFallWait() {
    updateView();
    for (auto& row : blocksArray)
        for (auto& b : row)
            if (b) b->falling();
    if (checkForFallingBlocks()) return;
    // The state is set before showGameOver, so a state chosen during that call is not overwritten
    // here.
    BattleState::setCurrState(BattleState::WAITING);
    clearChess();
    BattleController::instance().showGameOver();
}

void Chessboard::clearChess() {
    updateView();
    for (auto& row : blocksArray)
        for (auto& b : row)
            if (b) {
                auto old = std::move(b);
                b = nullptr;
                giveBack(old);
            }
    m_cells.fill(-1);
}

// Replaces blocks in place without setting a state, so a run made by the new types stays until
// matchingBlocks is next reached.
void Chessboard::changeBlockType(int fromType, int toType) {
    updateView();
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c)
            if (blocksArray[r][c] && blocksArray[r][c]->type() == fromType) growInPlace(r, c, toType);
}

void Chessboard::changeBlock() {
    updateView();
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c)
            if (blocksArray[r][c]) growInPlace(r, c, BattleRandom::below(6));
}

// old is a copy of the pointer, which keeps the replaced block at hand after setBlock overwrites
// its slot; its position is still needed for the tween.
void Chessboard::growInPlace(int r, int c, int type) {
    auto old = blocksArray[r][c];
    auto b = takeBlock(type);
    b->row = r;
    b->column = c;
    // Position and scale run together so the block grows from its middle. At scale 0.5 it is W/2
    // wide and its x is a quarter of W past the old one, leaving its centre where the old block's
    // was.
    b->setX(old->x() + W / 2.0);
    b->setY(old->y() + W / 2.0);
    b->setScaleX(0);
    b->setScaleY(0);
    blocksContainer->addChild(b);
    setBlock(r, c, b);
    rt::TweenVars v;
    v.set("x", old->x()).set("y", old->y()).set("scaleX", 1).set("scaleY", 1);
    b->tweenTo(0.5, std::move(v));
    giveBack(old);
}

// ---------------------------------------------------------------- stage

void Chessboard::onAddedToStage() {
    // The timer is made once, even if the board is put on a stage again. It lives on the effect
    // layer and can outlast the board, so the callback checks the weak pointer before using this.
    if (!m_timerMade) {
        m_timerMade = true;
        timer = std::make_shared<OperateTimer>();
        std::weak_ptr<rt::DisplayObject> weakSelf = self();
        timer->overCallBack = [this, weakSelf] {
            if (!weakSelf.expired()) doMouseUp(nullptr);
        };
        EffectLayer::instance()->addChild(timer);
        timer->setVisible(false);
    }
    const PlayerData& pd = PlayerData::instance();
    // With either tutorial flag on, presses are heard on the block container, otherwise on the
    // whole stage. doMouseDown therefore checks the position itself. The target is kept in
    // m_downOn so that the listener is later removed from the same object.
    rt::EventDispatcher* target = (pd.helpON || pd.PVPhelpON) ? static_cast<rt::EventDispatcher*>(blocksContainer.get())
                                                              : static_cast<rt::EventDispatcher*>(stage());
    if (target && !m_downId) {
        m_downOn = target;
        m_downId = target->addEventListener(rt::MouseEvent::MOUSE_DOWN,
                                            [this](rt::Event& e) { doMouseDown(static_cast<rt::MouseEvent&>(e)); });
    }
}

void Chessboard::onRemovedFromStage() {
    removeStageListeners();
    if (m_downId && m_downOn) m_downOn->removeEventListener(m_downId);
    m_downId = 0;
    m_downOn = nullptr;
    // The held block is released before clearChess, so that it is no longer dragged or scaled up
    // when it goes to the pool.
    releaseHeld();
    clearChess();
}

void Chessboard::addStageListeners() {
    rt::Stage* s = stage();
    if (!s) return;
    if (!m_moveId)
        m_moveId = s->addEventListener(rt::MouseEvent::MOUSE_MOVE,
                                       [this](rt::Event& e) { doMouseMove(static_cast<rt::MouseEvent&>(e)); });
    if (!m_upId)
        m_upId = s->addEventListener(rt::MouseEvent::MOUSE_UP,
                                     [this](rt::Event& e) { doMouseUp(static_cast<rt::MouseEvent*>(&e)); });
}

void Chessboard::removeStageListeners() {
    // The listeners live on the stage the board was on; the stage outlives the board's stay on it.
    if (rt::Stage* s = stage()) {
        if (m_moveId) s->removeEventListener(m_moveId);
        if (m_upId) s->removeEventListener(m_upId);
    }
    m_moveId = m_upId = 0;
}

// Lets go of the block without judging the move: unlike doMouseUp it sets no state and runs no
// tutorial check, since the board is leaving the stage.
void Chessboard::releaseHeld() {
    if (!_currBlock) return;
    if (timer) timer->over();
    _currBlock->setScaleX(1);
    _currBlock->setScaleY(1);
    _currBlock->stopDrag();
    _currBlock->updateLocation();
    _currBlock = nullptr;
    if (shadowBlock->parent()) shadowBlock->parent()->removeChild(shadowBlock.get());
}

// ---------------------------------------------------------------- drag

void Chessboard::placeTimer() {
    if (!timer || !_currBlock) return;
    rt::Point g = blocksContainer->localToGlobal({_currBlock->x(), _currBlock->y()});
    rt::Point l = timer->parent() ? timer->parent()->globalToLocal(g) : g;
    timer->setX(l.x + 10);
    timer->setY(l.y - 40);
}

// Starts a drag only while input is awaited and no block is held. The replay comes first so that
// the block found under the finger is the one the model has in that cell.
void Chessboard::doMouseDown(rt::MouseEvent& e) {
    if (BattleState::currState() != BattleState::WAITING_FOR_INPUT || _currBlock) return;
    updateView();
    rt::Stage* s = stage();
    if (!s) return;
    rt::Rect bounds = blocksContainer->getBounds(s);
    if (e.stageX() < bounds.x || e.stageX() > bounds.x + bounds.width || e.stageY() < bounds.y ||
        e.stageY() > bounds.y + bounds.height)
        return;
    rt::Point p = blocksContainer->globalToLocal({e.stageX(), e.stageY()});
    // floor matters just outside the left and top edges: -0.5 becomes -1 and is refused, where a
    // plain cast would give 0 and pick the first cell.
    int c = static_cast<int>(std::floor(p.x / W)), r = static_cast<int>(std::floor(p.y / W));
    if (r < 0 || r >= Row_Num || c < 0 || c >= Column_Num || !blocksArray[r][c]) return;
    addStageListeners();
    if (isHelp) {
        // The scripted tutorial's guide overlay reports the finger over it and a lift on it.
        auto guide = helpCtrl->battleGuide();
        guide->addEventListener(rt::MouseEvent::MOUSE_MOVE, [this](rt::Event&) { mouseOnGuider(); });
        guide->addEventListener(rt::MouseEvent::MOUSE_OUT, [this](rt::Event&) { mouseOutGuider(); });
        guide->addEventListener(rt::MouseEvent::MOUSE_UP,
                                [this](rt::Event& ev) { doMouseUp(static_cast<rt::MouseEvent*>(&ev)); });
    }
    if (timer) timer->start();
    e.stopPropagation();
    // Cleared at each press, so a press and release without an exchange ends with no matching and
    // no turn spent.
    isExchange = false;
    // Has to run before the first exchange, as the recorded blocks are the ones an undone move
    // puts back.
    if (isHelp) recordBeforeMove();
    _currBlock = blocksArray[r][c];
    blocksContainer->setChildIndex(_currBlock.get(), blocksContainer->numChildren() - 1);
    // The shadow bitmap is reused for each drag; without the wipe, the picture of the last held
    // block would show through.
    shadowBitmapData->fillRect(shadowBitmapData->rect(), 0);
    if (blockBitmapDatas[_currBlock->type()]) {
        const auto& pic = *blockBitmapDatas[_currBlock->type()];
        rt::Matrix m;
        m.tx = (W - pic.width()) / 2;
        m.ty = (W - pic.height()) / 2;
        shadowBitmapData->draw(pic, m);
    }
    shadowBlock->setX(W * c);
    shadowBlock->setY(W * r);
    blocksContainer->addChildAt(shadowBlock, 0);
    // mx and my hold the point of the press, then that of the latest exchange; doMouseMove
    // measures the direction of the next exchange from them.
    mx = p.x;
    my = p.y;
    // At scale 1.2 the block is 1.2W wide, so 0.6W centres it on the finger. Its top is W above
    // the finger and its bottom 0.2W below, which leaves most of it visible.
    _currBlock->setX(mx - 0.6 * W);
    _currBlock->setY(my - W);
    _currBlock->setScaleX(1.2);
    _currBlock->setScaleY(1.2);
    _currBlock->startDrag(false, _blockMoveRect);
    placeTimer();
}

void Chessboard::doMouseMove(rt::MouseEvent& e) {
    e.stopPropagation();
    if (!_currBlock) return;
    // Leaving the 640 by 960 area ends the move as a lift would, with whatever exchanges were made
    // so far.
    if (e.stageX() < 0 || e.stageX() > 640 || e.stageY() < 0 || e.stageY() > 960) {
        doMouseUp(&e);
        return;
    }
    rt::Point p = blocksContainer->globalToLocal({e.stageX(), e.stageY()});
    int c = static_cast<int>(std::floor(p.x / W));
    // A finger above the board counts as row 0, so -30 still steers along the top row. Beyond the
    // sides or below the last row nothing changes.
    int r = static_cast<int>(std::floor(std::max(0.0, p.y) / W));
    if (c < 0 || c >= Column_Num || r >= Row_Num) return;
    // Compares the cell under the finger with the held block's cell, so one cell gives one
    // exchange. A quick jump from column 0 to column 3 exchanges those two directly and leaves the
    // cells between alone.
    if ((r != _currBlock->row || c != _currBlock->column) && !onGuider) {
        isExchange = true;
        std::shared_ptr<Block> displaced = blocksArray[r][c];
        // The direction is the axis on which the finger went further since the last exchange; the
        // displaced block is given it for its glide.
        bool vertical = std::abs(my - p.y) > std::abs(mx - p.x);
        int R = _currBlock->row, C = _currBlock->column;
        if (displaced) displaced->move(R, C, shadowBlock, vertical);
        SoundManager::instance().playSFX(SoundType::seChange);
        // The displaced block takes the cell being left before the held one is written to its new
        // cell, so model and display agree after each exchange. Direct writes are fine here
        // because doMouseDown has caught the display up.
        setBlock(R, C, displaced);
        mx = p.x;
        my = p.y;
        _currBlock->row = r;
        _currBlock->column = c;
        setBlock(r, c, _currBlock);
        // The path of step 4 has several legs, and reaching each of these three cells shows the
        // guide for the next one. Other cells leave the guide as it is.
        if (isHelp && _battleHelpStep == 4) {
            const char* frame = r == 2 && c == 2 ? "Map_1_41"
                                : r == 3 && c == 2 ? "Map_1_42"
                                : r == 3 && c == 4 ? "Map_1_43"
                                                   : nullptr;
            if (frame) {
                helpCtrl->gotoFrame(frame);
                helpCtrl->showBattleGuide();
            }
        }
    }
    placeTimer();
}

// Ends the move, whether by a lift, by leaving the area or by the timer, which passes no event.
// The first call clears _currBlock, so a second one for the same move returns at once.
void Chessboard::doMouseUp(rt::MouseEvent* e) {
    if (!_currBlock) return;
    removeStageListeners();
    if (isHelp) {
        auto guide = helpCtrl->battleGuide();
        guide->removeEventListeners(rt::MouseEvent::MOUSE_MOVE);
        guide->removeEventListeners(rt::MouseEvent::MOUSE_OUT);
        guide->removeEventListeners(rt::MouseEvent::MOUSE_UP);
        onGuider = false;
    }
    if (e) e->stopPropagation();
    if (timer) timer->over();
    _currBlock->setScaleX(1);
    _currBlock->setScaleY(1);
    _currBlock->stopDrag();
    _currBlock->updateLocation();
    _currBlock = nullptr;
    // In the tutorial the step decides whether the move counts. Without an exchange neither branch
    // runs and the state goes on waiting for input.
    if (isExchange && isHelp) checkBattleHelp();
    else if (isExchange) BattleState::setCurrState(BattleState::CHECK_MATCHING);
    if (shadowBlock->parent()) shadowBlock->parent()->removeChild(shadowBlock.get());
}

// ---------------------------------------------------------------- the scripted tutorial

void Chessboard::setLevelID(int id) {
    _levelID = id;
    if (!PlayerData::exists() || !PlayerData::instance().helpON) return;
    // Indexed by level, with slot 0 as filler: level 2 starts at step 5 and level 3 at step 8.
    // Other levels return before isHelp is touched.
    static constexpr int kFirstStep[5] = {0, 1, 5, 8, 10};
    if (id < 1 || id > 4) return;
    isHelp = true;
    _battleHelpStep = kFirstStep[id];
    recordArr.clear();
}

// Gives the types for the refill that follows an accepted step. checkBattleHelp has already raised
// the counter by then, so the list under 3 fills the gaps left by step 2.
const std::vector<int>& Chessboard::helpBlockType() const {
    static const std::vector<int> kNone;
    static const std::vector<int> kStep3{0, 1, 1};
    static const std::vector<int> kStep4{1, 5, 2, 2, 1, 0, 1, 1, 0, 2, 0, 1, 5, 5, 0, 0, 2, 5};
    static const std::vector<int> kStep9{3, 1, 3, 5, 0, 5};
    switch (_battleHelpStep) {
        case 3: return kStep3;
        case 4: return kStep4;
        case 9: return kStep9;
        default: return kNone;
    }
}

void Chessboard::recordBeforeMove() {
    recordArr.clear();
    const HelpStep* step = helpStep(_battleHelpStep);
    if (!step || !step->record) return;
    // Entries match step->cells by index, so an empty cell is recorded as null and not skipped. A
    // step with record false leaves the list empty, and a wrong move there is not undone.
    for (const HelpCell& cell : step->cells) recordArr.push_back(blocksArray[cell.row][cell.column]);
}

void Chessboard::checkBattleHelp() {
    const HelpStep* step = helpStep(_battleHelpStep);
    if (!step) {
        // Past the script: the move is matched as usual.
        BattleState::setCurrState(BattleState::CHECK_MATCHING);
        return;
    }
    bool accepted = true;
    // Each listed cell must hold its type. Step 2, for instance, wants 5, 2 and 1 in rows 0 to 2
    // of column 4; other cells are not looked at.
    for (const HelpCell& cell : step->cells) {
        const Block* b = blocksArray[cell.row][cell.column].get();
        if (!b || b->type() != cell.type) accepted = false;
    }
    if (accepted) {
        // step still points at the accepted step after the counter rises, so the frame shown is
        // the one that step leads to.
        ++_battleHelpStep;
        if (step->frame) helpCtrl->gotoFrame(step->frame);
        else helpCtrl->removeBattleGuide();
        recordArr.clear();
        BattleState::setCurrState(BattleState::CHECK_MATCHING);
        return;
    }
    // Undone: the recorded blocks glide back; the move costs no turn and may be tried again.
    for (std::size_t i = 0; i < recordArr.size() && i < step->cells.size(); ++i) {
        const auto& b = recordArr[i];
        if (!b) continue;
        const int r = step->cells[i].row, c = step->cells[i].column;
        const bool moved = step->undo == Undo::Row      ? b->row != r
                           : step->undo == Undo::Column ? b->column != c
                                                        : b->row != r || b->column != c;
        if (moved) moveTo(b, r, c);
    }
    // doMouseMove may have switched the guide to a later leg, so it goes back to the first frame
    // for the new try.
    if (_battleHelpStep == 4) {
        helpCtrl->gotoFrame("Map_1_4");
        helpCtrl->showBattleGuide();
    }
}

// Writes the destination only; the cell the block leaves keeps its entry until another write
// replaces it.
void Chessboard::moveTo(const std::shared_ptr<Block>& block, int row, int column) {
    setBlock(row, column, block);
    block->row = row;
    block->column = column;
    rt::TweenVars v;
    v.set("x", double(W) * column).set("y", double(W) * row);
    block->tweenTo(0.3, std::move(v));
}

// ---------------------------------------------------------------- matching

void Chessboard::findLikeTypeBlocks(int start) {
    // A depth-first search of the like-typed cells joined to start; the order cells leave the
    // stack is the component's order, which decides a group's effect block.
    CellList& component = m_components[m_componentCount];
    component.size = 0;
    const auto id = static_cast<std::int8_t>(m_componentCount);
    std::uint8_t stack[Cell_Num];
    int top = 0;
    // Cells are marked when pushed, not when popped, so each enters the stack at most once and
    // Cell_Num places are enough.
    stack[top++] = static_cast<std::uint8_t>(start);
    m_componentOf[start] = id;
    const int type = m_cells[start];
    while (top > 0) {
        const int cell = stack[--top];
        component.push(cell);
        const int row = cell / Column_Num, column = cell % Column_Num;
        for (int i = 0; i < 4; ++i) {
            const int r = row + rowList[i], c = column + colList[i];
            if (r < 0 || r >= Row_Num || c < 0 || c >= Column_Num) continue;
            const int n = r * Column_Num + c;
            if (m_cells[n] != type || m_componentOf[n] != -1) continue;
            m_componentOf[n] = id;
            stack[top++] = static_cast<std::uint8_t>(n);
        }
    }
}

void Chessboard::getSameBlockGroups() {
    // A cell clears when it lies in a row or column run of three or more like blocks.
    m_componentCount = 0;
    m_marked.fill(false);
    unsigned runTypes = 0;
    // Windows of three overlap, so a run of four is marked by two of them. The test for t below 0
    // keeps three empty cells from counting as a run.
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0, cell = r * Column_Num; c + 2 < Column_Num; ++c, ++cell) {
            const int t = m_cells[cell];
            if (t < 0 || t != m_cells[cell + 1] || t != m_cells[cell + 2]) continue;
            m_marked[cell] = m_marked[cell + 1] = m_marked[cell + 2] = true;
            // One bit per type: a run of type 2 sets the bit with value 4. Regions of types
            // without a bit are never searched.
            runTypes |= 1u << t;
        }
    for (int cell = 0; cell + 2 * Column_Num < Cell_Num; ++cell) {
        const int t = m_cells[cell];
        if (t < 0 || t != m_cells[cell + Column_Num] || t != m_cells[cell + 2 * Column_Num]) continue;
        m_marked[cell] = m_marked[cell + Column_Num] = m_marked[cell + 2 * Column_Num] = true;
        runTypes |= 1u << t;
    }
    if (!runTypes) return;
    // The groups are the marked cells of each joined region of like blocks, the regions in the
    // order of their first cell row by row; only regions of a type with a run can hold one.
    m_componentOf.fill(-1);
    for (int cell = 0; cell < Cell_Num; ++cell) {
        const int t = m_cells[cell];
        if (t < 0 || !(runTypes & (1u << t)) || m_componentOf[cell] != -1) continue;
        findLikeTypeBlocks(cell);
        // The slot counts only if the region is kept; otherwise the next search reuses it. A kept
        // region has at least three cells, so 30 cells never need more than 10 slots.
        const CellList& comp = m_components[m_componentCount];
        bool marked = false;
        for (int k = 0; k < comp.size && !marked; ++k) marked = m_marked[comp.cells[k]];
        if (marked) {
            ++m_componentCount;
        } else {
            // A region with nothing to clear keeps no slot: its cells are marked searched apart.
            for (int k = 0; k < comp.size; ++k) m_componentOf[comp.cells[k]] = static_cast<std::int8_t>(Cell_Num);
        }
    }
}

// Keeps only the cells that lie in a run. A row of three with a fourth like block hanging below
// one of them gives a group of three, and the fourth stays on the board. Two runs joined by like
// blocks form one group.
void Chessboard::clearBlockInGroup(const CellList& candidate) {
    CellList& group = clearGroups[m_groupCount];
    group.size = 0;
    for (int k = 0; k < candidate.size; ++k)
        if (m_marked[candidate.cells[k]]) group.push(candidate.cells[k]);
    if (group.size > 0) ++m_groupCount;
}

void Chessboard::collectGroups() {
    m_groupCount = 0;
    getSameBlockGroups();
    // Stored backwards because checkFadeBlocks takes groups from the end: the region found first,
    // row by row from the top, is the first to fade.
    for (int i = m_componentCount; i-- > 0;) clearBlockInGroup(m_components[i]);
}

// Reads the list from the end, giving the order in which groups would fade. The count is then
// zeroed so that a later checkFadeBlocks does not clear groups that were only asked for.
std::vector<Chessboard::Group> Chessboard::findGroups() {
    updateView();
    collectGroups();
    std::vector<Group> out;
    for (int g = m_groupCount; g-- > 0;) {
        Group group;
        for (int k = 0; k < clearGroups[g].size; ++k) {
            const int cell = clearGroups[g].cells[k];
            group.push_back(blocksArray[cell / Column_Num][cell % Column_Num].get());
        }
        out.push_back(std::move(group));
    }
    m_groupCount = 0;
    return out;
}

// Called after a move and again after each refill. With no group left, a turn that cleared
// something goes on to its closing effect, where four groups or more can earn the mass effect; a
// turn that cleared nothing completes the attack.
void Chessboard::matchingBlocks() {
    collectGroups();
    if (m_groupCount > 0) {
        BattleState::setCurrState(BattleState::CHECK_FADE);
        return;
    }
    if (comboNum > 0) {
        BattleState::setCurrState(comboNum > 3 && !GlobalManagerState::isLowDevice ? BattleState::MASS_EFFECT
                                                                                    : BattleState::REMOVE_COMBO);
        comboNum = 0;
        return;
    }
    BattleController::instance().playerAttackComplete();
}

// Group cells go into the shared list m_viewCells and the note keeps only their place: with 3
// cells already stored, a group of 4 gets first 3 and count 4.
void Chessboard::noteGroup(ViewChange::Kind kind, const CellList& group, int combo, int type) {
    // The notes' cell offsets are 16-bit; a view left far behind catches up first.
    if (m_viewCells.size() + Cell_Num > 0xFFFF) updateView();
    ViewChange change{kind};
    change.first = static_cast<std::uint16_t>(m_viewCells.size());
    change.count = static_cast<std::uint8_t>(group.size);
    change.combo = static_cast<std::uint16_t>(combo);
    change.type = static_cast<std::int8_t>(type);
    m_viewCells.insert(m_viewCells.end(), group.cells.begin(), group.cells.begin() + group.size);
    m_changes.push_back(change);
}

// Takes one group per call. Blocks move down only when no group is left, so the cell numbers found
// by one matching pass stay right for all its groups.
void Chessboard::checkFadeBlocks() {
    if (m_groupCount == 0) {
        moveBlocksDown();
        return;
    }
    m_fadeCells = clearGroups[--m_groupCount];
    ++comboNum;
    const int n = m_fadeCells.size;
    // The cells keep their type until removeOneGroup, so the first one still tells the group's
    // type.
    const int type = m_cells[m_fadeCells.cells[0]];
    // The turn's numbers count at once; the group's sound, label, missiles and the numbers'
    // pictures come with the view.
    BattleController::instance().countEffect(comboNum, type, n);
    noteGroup(ViewChange::Fade, m_fadeCells, comboNum, type);
    BattleState::setCurrState(BattleState::FADEING_WAIT);
}

void Chessboard::fadingBlocks() {
    // The replay is what fills fadeBlocks for this group; without it the loop would have nothing
    // to fade and the group would go at once.
    updateView();
    for (Block* b : fadeBlocks) b->fading();
    if (!checkForFadingBlocks()) removeOneGroup();
}

bool Chessboard::checkForFadingBlocks() const {
    for (const Block* b : fadeBlocks)
        if (b->isFading) return true;
    return false;
}

void Chessboard::removeOneGroup() {
    for (int k = 0; k < m_fadeCells.size; ++k) m_cells[m_fadeCells.cells[k]] = -1;
    // The note copies the cells, so it has to be made before the size is reset.
    noteGroup(ViewChange::Remove, m_fadeCells, 0, 0);
    m_fadeCells.size = 0;
    BattleState::setCurrState(BattleState::CHECK_FADE);
}

// Scans each column from the bottom, with k counting the gaps met so far. With rows 4 and 2 empty,
// the block in row 3 moves one down to 4 and the one in row 1 moves two down to 3. Going upward, a
// destination is already vacated when it is written.
void Chessboard::moveBlocksDown() {
    for (int c = Column_Num - 1; c >= 0; --c) {
        int k = 0;
        for (int r = Row_Num - 1; r >= 0; --r) {
            const int from = r * Column_Num + c;
            if (m_cells[from] < 0) {
                ++k;
                continue;
            }
            if (k > 0) {
                const int to = from + k * Column_Num;
                m_cells[to] = m_cells[from];
                m_cells[from] = -1;
                ViewChange change{ViewChange::Move};
                change.cell = static_cast<std::uint8_t>(from);
                change.to = static_cast<std::uint8_t>(to);
                m_changes.push_back(change);
            }
        }
    }
    BattleState::setCurrState(BattleState::REFRESH_BLOCKS);
}

// ---------------------------------------------------------------- the view

void Chessboard::updateView() {
    if (m_changes.empty() || m_updatingView) return;
    m_updatingView = true;
    static const std::string* kCombo[10] = {&SoundType::se_combo_01, &SoundType::se_combo_02, &SoundType::se_combo_03,
                                            &SoundType::se_combo_04, &SoundType::se_combo_05, &SoundType::se_combo_06,
                                            &SoundType::se_combo_07, &SoundType::se_combo_08, &SoundType::se_combo_09,
                                            &SoundType::se_combo_10};
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        const ViewChange ch = m_changes[i];
        switch (ch.kind) {
            case ViewChange::Fade: {
                fadeBlocks.clear();
                for (int k = 0; k < ch.count; ++k) {
                    // fadeBlocks holds plain pointers, good only while blocksArray keeps the
                    // blocks; the Remove note clears the list in the same step that gives them
                    // back.
                    const int cell = m_viewCells[ch.first + k];
                    fadeBlocks.push_back(blocksArray[cell / Column_Num][cell % Column_Num].get());
                }
                // Combos past 10 have no sound of their own and play none.
                if (ch.combo >= 1 && ch.combo <= 10) SoundManager::instance().playSFX(*kCombo[ch.combo - 1]);
                const int n = ch.count;
                // The effect starts where the block now stands (a swapped one may still glide).
                Block* eb = fadeBlocks[(n + 1) / 2 < n ? (n + 1) / 2 : n - 1];
                rt::Point at = localToGlobal({eb->x(), eb->y() + 50});
                BattleController::instance().showEffect(at, ch.combo, ch.type, n);
                for (Block* b : fadeBlocks) b->startFade();
                break;
            }
            case ViewChange::Remove:
                for (int k = 0; k < ch.count; ++k) {
                    const int cell = m_viewCells[ch.first + k];
                    std::shared_ptr<Block> held = std::move(blocksArray[cell / Column_Num][cell % Column_Num]);
                    if (held) giveBack(held);
                }
                fadeBlocks.clear();
                break;
            case ViewChange::Move: {
                auto& from = blocksArray[ch.cell / Column_Num][ch.cell % Column_Num];
                std::shared_ptr<Block> b = std::move(from);
                from = nullptr;
                if (!b) break;
                // Blocks only drop within their column, so the row alone changes. locationInvalid
                // makes the coming Fall note start this block; blocks that kept their place are
                // passed over.
                b->row = ch.to / Column_Num;
                b->locationInvalid = true;
                blocksArray[ch.to / Column_Num][ch.to % Column_Num] = std::move(b);
                break;
            }
            case ViewChange::Add:
                // For an Add note, combo carries the number of cells above the board, so 3 starts
                // the block at -3W.
                placeNew(ch.cell / Column_Num, ch.cell % Column_Num, ch.type, -double(W) * ch.combo);
                break;
            case ViewChange::Fall:
                for (auto& row : blocksArray)
                    for (auto& b : row)
                        if (b && b->locationInvalid) b->startFalling();
                break;
        }
    }
    // Both lists go together, because the notes hold offsets into m_viewCells.
    m_changes.clear();
    m_viewCells.clear();
    m_updatingView = false;
}

}  // namespace velmora
