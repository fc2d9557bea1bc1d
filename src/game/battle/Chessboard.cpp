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
    _blockMoveRect = {0, 0, 5.0 * W, 4.0 * W};
    setScrollRect(rt::Rect{0, 0, 6.0 * W, 5.0 * W});
    shadowBitmapData = std::make_shared<rt::BitmapData>(W, W, true, 0);
    shadowBlock = std::make_shared<rt::Bitmap>(shadowBitmapData);
    shadowBlock->setAlpha(0.2);
    for (int t = 0; t < 6; ++t) blockBitmapDatas[t] = ObjectPools::fetchBitmapData(kPictures[t]);
    helpCtrl = &HelpController::instance();
    m_components.resize(Row_Num * Column_Num);
    for (auto& c : m_components) c.reserve(Row_Num * Column_Num);
    m_stack.reserve(Row_Num * Column_Num);
}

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

void Chessboard::giveBack(const std::shared_ptr<Block>& block) {
    blocksContainer->removeChild(block);
    block->resetForPool();
    ObjectPools::storeBlock(block);
}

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

// ---------------------------------------------------------------- fills

void Chessboard::initChessBlocks(std::string_view mask) {
    setMask(mask);
    std::vector<int> candidates;
    candidates.reserve(6);
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c) {
            int rowEx = -1, colEx = -1;
            if (c > 1 && blocksArray[r][c - 1] && blocksArray[r][c - 2] &&
                blocksArray[r][c - 1]->type() == blocksArray[r][c - 2]->type())
                rowEx = blocksArray[r][c - 1]->type();
            if (r > 1 && blocksArray[r - 1][c] && blocksArray[r - 2][c] &&
                blocksArray[r - 1][c]->type() == blocksArray[r - 2][c]->type())
                colEx = blocksArray[r - 1][c]->type();
            candidates.clear();
            for (int t : colorArr)
                if (t != rowEx && t != colEx) candidates.push_back(t);
            int type = candidates[BattleRandom::below(static_cast<int>(candidates.size()))];
            if (!blocksArray[r][c]) {
                placeNew(r, c, type, -double(W) * (Row_Num - r));
                blocksArray[r][c]->startFalling();
            }
        }
    isExchange = false;
    onGuider = false;
    blocksContainer->setAlpha(1);
    BattleState::setCurrState(BattleState::FALL_BLOCKS_WAIT);
}

void Chessboard::initChessByType(const Types& types, std::string_view mask) {
    setMask(mask);
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c) {
            if (blocksArray[r][c]) continue;
            int type = 0;
            if (r < static_cast<int>(types.size()) && c < static_cast<int>(types[r].size())) type = types[r][c];
            if (type < 0 || type > 5) type = colorArr[BattleRandom::below(static_cast<int>(colorArr.size()))];
            placeNew(r, c, type, -double(W) * (Row_Num - r));
            blocksArray[r][c]->startFalling();
        }
    isExchange = false;
    blocksContainer->setAlpha(1);
    BattleState::setCurrState(BattleState::FALL_BLOCKS_WAIT);
}

Chessboard::Types Chessboard::getChessBlock() const {
    Types out(Row_Num, std::vector<int>(Column_Num, -1));
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c)
            if (blocksArray[r][c]) out[r][c] = blocksArray[r][c]->type();
    return out;
}

void Chessboard::refresh() {
    // A scripted step's sequence is taken from its start at each refill; cells beyond it are random.
    static const std::vector<int> kNone;
    const std::vector<int>& fixed = isHelp ? helpBlockType() : kNone;
    std::size_t next = 0;
    for (int c = 0; c < Column_Num; ++c) {
        int k = 0;
        for (int r = Row_Num - 1; r >= 0; --r) {
            if (blocksArray[r][c]) continue;
            ++k;
            int type = next < fixed.size() ? fixed[next++]
                                           : colorArr[BattleRandom::below(static_cast<int>(colorArr.size()))];
            placeNew(r, c, type, -double(W) * k);
        }
    }
    for (auto& row : blocksArray)
        for (auto& b : row)
            if (b && b->locationInvalid) b->startFalling();
    BattleState::setCurrState(BattleState::FALL_BLOCKS_WAIT);
}

void Chessboard::fallingBlocks() {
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

void Chessboard::startOver() {
    for (auto& row : blocksArray)
        for (auto& b : row)
            if (b) {
                b->locationInvalid = true;
                b->startFalling(static_cast<int>(b->y()) + Row_Num * W);
            }
    BattleState::setCurrState(BattleState::FAIL_FALL_WAIT);
}

void Chessboard::failFallWait() {
    for (auto& row : blocksArray)
        for (auto& b : row)
            if (b) b->falling();
    if (checkForFallingBlocks()) return;
    BattleState::setCurrState(BattleState::WAITING);
    clearChess();
    BattleController::instance().showGameOver();
}

void Chessboard::clearChess() {
    for (auto& row : blocksArray)
        for (auto& b : row)
            if (b) {
                auto old = std::move(b);
                b = nullptr;
                giveBack(old);
            }
}

void Chessboard::changeBlockType(int fromType, int toType) {
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c)
            if (blocksArray[r][c] && blocksArray[r][c]->type() == fromType) growInPlace(r, c, toType);
}

void Chessboard::changeBlock() {
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c)
            if (blocksArray[r][c]) growInPlace(r, c, BattleRandom::below(6));
}

void Chessboard::growInPlace(int r, int c, int type) {
    auto old = blocksArray[r][c];
    auto b = takeBlock(type);
    b->row = r;
    b->column = c;
    b->setX(old->x() + W / 2.0);
    b->setY(old->y() + W / 2.0);
    b->setScaleX(0);
    b->setScaleY(0);
    blocksContainer->addChild(b);
    blocksArray[r][c] = b;
    rt::TweenVars v;
    v.set("x", old->x()).set("y", old->y()).set("scaleX", 1).set("scaleY", 1);
    b->tweenTo(0.5, std::move(v));
    giveBack(old);
}

// ---------------------------------------------------------------- stage

void Chessboard::onAddedToStage() {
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

void Chessboard::doMouseDown(rt::MouseEvent& e) {
    if (BattleState::currState() != BattleState::WAITING_FOR_INPUT || _currBlock) return;
    rt::Stage* s = stage();
    if (!s) return;
    rt::Rect bounds = blocksContainer->getBounds(s);
    if (e.stageX() < bounds.x || e.stageX() > bounds.x + bounds.width || e.stageY() < bounds.y ||
        e.stageY() > bounds.y + bounds.height)
        return;
    rt::Point p = blocksContainer->globalToLocal({e.stageX(), e.stageY()});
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
    isExchange = false;
    if (isHelp) recordBeforeMove();
    _currBlock = blocksArray[r][c];
    blocksContainer->setChildIndex(_currBlock.get(), blocksContainer->numChildren() - 1);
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
    mx = p.x;
    my = p.y;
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
    if (e.stageX() < 0 || e.stageX() > 640 || e.stageY() < 0 || e.stageY() > 960) {
        doMouseUp(&e);
        return;
    }
    rt::Point p = blocksContainer->globalToLocal({e.stageX(), e.stageY()});
    int c = static_cast<int>(std::floor(p.x / W));
    int r = static_cast<int>(std::floor(std::max(0.0, p.y) / W));
    if (c < 0 || c >= Column_Num || r >= Row_Num) return;
    if ((r != _currBlock->row || c != _currBlock->column) && !onGuider) {
        isExchange = true;
        std::shared_ptr<Block> displaced = blocksArray[r][c];
        bool vertical = std::abs(my - p.y) > std::abs(mx - p.x);
        int R = _currBlock->row, C = _currBlock->column;
        if (displaced) displaced->move(R, C, shadowBlock, vertical);
        SoundManager::instance().playSFX(SoundType::seChange);
        blocksArray[R][C] = displaced;
        mx = p.x;
        my = p.y;
        _currBlock->row = r;
        _currBlock->column = c;
        blocksArray[r][c] = _currBlock;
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
    if (isExchange && isHelp) checkBattleHelp();
    else if (isExchange) BattleState::setCurrState(BattleState::CHECK_MATCHING);
    if (shadowBlock->parent()) shadowBlock->parent()->removeChild(shadowBlock.get());
}

// ---------------------------------------------------------------- the scripted tutorial

void Chessboard::setLevelID(int id) {
    _levelID = id;
    if (!PlayerData::exists() || !PlayerData::instance().helpON) return;
    static constexpr int kFirstStep[5] = {0, 1, 5, 8, 10};
    if (id < 1 || id > 4) return;
    isHelp = true;
    _battleHelpStep = kFirstStep[id];
    recordArr.clear();
}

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
    for (const HelpCell& cell : step->cells) {
        const Block* b = blocksArray[cell.row][cell.column].get();
        if (!b || b->type() != cell.type) accepted = false;
    }
    if (accepted) {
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
    if (_battleHelpStep == 4) {
        helpCtrl->gotoFrame("Map_1_4");
        helpCtrl->showBattleGuide();
    }
}

void Chessboard::moveTo(const std::shared_ptr<Block>& block, int row, int column) {
    blocksArray[row][column] = block;
    block->row = row;
    block->column = column;
    rt::TweenVars v;
    v.set("x", double(W) * column).set("y", double(W) * row);
    block->tweenTo(0.3, std::move(v));
}

// ---------------------------------------------------------------- matching

bool Chessboard::inCandidate(const Block* b, const std::vector<Block*>& candidate) const {
    return std::find(candidate.begin(), candidate.end(), b) != candidate.end();
}

void Chessboard::findLikeTypeBlocks(Block* start) {
    std::vector<Block*>& component = m_components[m_componentCount];
    component.clear();
    m_stack.clear();
    // Cells pushed so far: each is either still on the stack or already taken.
    bool pushed[Row_Num][Column_Num] = {};
    m_stack.push_back(start);
    pushed[start->row][start->column] = true;
    const int type = start->type();
    while (!m_stack.empty()) {
        Block* top = m_stack.back();
        m_stack.pop_back();
        component.push_back(top);
        for (int i = 0; i < 4; ++i) {
            int r = top->row + rowList[i], c = top->column + colList[i];
            if (r < 0 || r >= Row_Num || c < 0 || c >= Column_Num) continue;
            Block* n = blocksArray[r][c].get();
            if (!n || n->type() != type || pushed[r][c]) continue;
            pushed[r][c] = true;
            m_stack.push_back(n);
        }
    }
}

void Chessboard::getSameBlockGroups() {
    m_componentCount = 0;
    for (auto& row : m_found) row.fill(false);
    for (int r = 0; r < Row_Num; ++r)
        for (int c = 0; c < Column_Num; ++c) {
            Block* b = blocksArray[r][c].get();
            if (!b || m_found[r][c]) continue;
            findLikeTypeBlocks(b);
            const auto& comp = m_components[m_componentCount];
            for (Block* x : comp) m_found[x->row][x->column] = true;
            if (comp.size() >= 3) ++m_componentCount;
        }
}

void Chessboard::checkInGroup(Block* start, const std::vector<Block*>& candidate, bool right) {
    Block* counted[Row_Num > Column_Num ? Row_Num : Column_Num];
    int count = 0;
    int r = start->row, c = start->column;
    while (true) {
        Block* cur = blocksArray[r][c].get();
        if (!cur || !inCandidate(cur, candidate)) break;
        counted[count++] = cur;
        if (right) ++c;
        else ++r;
        if (r >= Row_Num || c >= Column_Num) break;
    }
    if (count >= 3)
        for (int i = 0; i < count; ++i) counted[i]->cancelFlag = true;
}

void Chessboard::clearBlockInGroup(const std::vector<Block*>& candidate) {
    Group group;
    if (!m_spareGroups.empty()) {
        group = std::move(m_spareGroups.back());
        m_spareGroups.pop_back();
        group.clear();
    }
    for (Block* b : candidate)
        if (b->cancelFlag) group.push_back(b);
    if (group.empty()) m_spareGroups.push_back(std::move(group));
    else clearGroups.push_back(std::move(group));
}

void Chessboard::collectGroups() {
    getSameBlockGroups();
    for (std::size_t i = m_componentCount; i-- > 0;) {
        const auto& cand = m_components[i];
        for (Block* b : cand) {
            checkInGroup(b, cand, true);
            checkInGroup(b, cand, false);
        }
        clearBlockInGroup(cand);
    }
}

std::vector<Chessboard::Group> Chessboard::findGroups() {
    collectGroups();
    std::vector<Group> out(clearGroups.rbegin(), clearGroups.rend());
    for (auto& g : clearGroups) {
        for (Block* b : g) b->cancelFlag = false;
        m_spareGroups.push_back(std::move(g));
    }
    clearGroups.clear();
    return out;
}

void Chessboard::matchingBlocks() {
    collectGroups();
    if (!clearGroups.empty()) {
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

void Chessboard::checkFadeBlocks() {
    if (clearGroups.empty()) {
        moveBlocksDown();
        return;
    }
    fadeBlocks = std::move(clearGroups.back());
    clearGroups.pop_back();
    if (fadeBlocks.empty()) {
        m_spareGroups.push_back(std::move(fadeBlocks));
        fadeBlocks.clear();
        return;
    }
    ++comboNum;
    static const std::string* kCombo[10] = {&SoundType::se_combo_01, &SoundType::se_combo_02, &SoundType::se_combo_03,
                                            &SoundType::se_combo_04, &SoundType::se_combo_05, &SoundType::se_combo_06,
                                            &SoundType::se_combo_07, &SoundType::se_combo_08, &SoundType::se_combo_09,
                                            &SoundType::se_combo_10};
    if (comboNum <= 10) SoundManager::instance().playSFX(*kCombo[comboNum - 1]);
    const int n = static_cast<int>(fadeBlocks.size());
    Block* eb = fadeBlocks[(n + 1) / 2 < n ? (n + 1) / 2 : n - 1];
    rt::Point at = localToGlobal({eb->x(), eb->y() + 50});
    BattleController::instance().addEffect(at, comboNum, eb->type(), n);
    for (Block* b : fadeBlocks) b->startFade();
    BattleState::setCurrState(BattleState::FADEING_WAIT);
}

void Chessboard::fadingBlocks() {
    for (Block* b : fadeBlocks) b->fading();
    if (!checkForFadingBlocks()) removeOneGroup();
}

bool Chessboard::checkForFadingBlocks() const {
    for (const Block* b : fadeBlocks)
        if (b->isFading) return true;
    return false;
}

void Chessboard::removeOneGroup() {
    for (Block* b : fadeBlocks) {
        b->cancelFlag = false;
        int r = b->row, c = b->column;
        std::shared_ptr<Block> held = blocksArray[r][c];
        blocksArray[r][c] = nullptr;
        if (held) giveBack(held);
    }
    fadeBlocks.clear();
    m_spareGroups.push_back(std::move(fadeBlocks));
    fadeBlocks = {};
    BattleState::setCurrState(BattleState::CHECK_FADE);
}

void Chessboard::moveBlocksDown() {
    for (int c = Column_Num - 1; c >= 0; --c) {
        int k = 0;
        for (int r = Row_Num - 1; r >= 0; --r) {
            auto& cell = blocksArray[r][c];
            if (!cell) {
                ++k;
                continue;
            }
            if (k > 0) {
                auto b = std::move(cell);
                cell = nullptr;
                b->row = r + k;
                b->locationInvalid = true;
                blocksArray[r + k][c] = std::move(b);
            }
        }
    }
    BattleState::setCurrState(BattleState::REFRESH_BLOCKS);
}

}  // namespace velmora
