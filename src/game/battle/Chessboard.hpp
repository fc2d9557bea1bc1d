#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/Block.hpp"
#include "rt/display/Rect.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class Event;
class MouseEvent;
}  // namespace velmora::rt

namespace velmora {

class OperateTimer;
class HelpController;

// The battle's 5 x 6 board of blocks: fills, refills, falls, the drag of one block under the
// time bar, matching, clearing and cascades. It has no frame handler: the battle controller's
// state machine calls its steps, and each step writes the next state.
//
// The steps that resolve a move (matchingBlocks, checkFadeBlocks, removeOneGroup, refresh) work
// on a grid of block types alone and note what the blocks on screen must do; updateView then
// makes the sprites, effects, labels and numbers follow. The controller calls it after every
// step of its frame; every other operation of the board brings the view up to date first.
class Chessboard : public rt::Sprite {
public:
    static constexpr int Row_Num = 5;
    static constexpr int Column_Num = 6;
    static constexpr std::array<int, 4> rowList{0, -1, 1, 0};
    static constexpr std::array<int, 4> colList{-1, 0, 0, 1};

    using Types = std::vector<std::vector<int>>;
    using Group = std::vector<Block*>;

    Chessboard();
    ~Chessboard() override;

    // --- fills (Part of the board) ---
    void initChessBlocks(std::string_view mask = "111111");
    void initChessByType(const Types& types, std::string_view mask = "111111");
    Types getChessBlock() const;
    void refresh();
    void fallingBlocks();
    bool checkForFallingBlocks() const;
    void startOver();
    void failFallWait();
    void changeBlockType(int fromType, int toType);
    void changeBlock();
    void clearChess();

    // --- drag ---
    void doMouseDown(rt::MouseEvent& e);
    void doMouseMove(rt::MouseEvent& e);
    // Also the time bar's time-up action (no event).
    void doMouseUp(rt::MouseEvent* e = nullptr);
    void mouseOnGuider() { onGuider = true; }
    void mouseOutGuider() { onGuider = false; }

    // --- matching and clearing ---
    void matchingBlocks();
    void checkFadeBlocks();
    void fadingBlocks();
    bool checkForFadingBlocks() const;
    void removeOneGroup();

    // The groups a check of the grid as it stands finds, in clearing order (first combo first);
    // marks nothing and changes no state.
    std::vector<Group> findGroups();

    // Applies the changes the resolving steps noted to the block sprites and starts the groups'
    // effects, in the order the steps made them. Cheap when nothing is noted.
    void updateView();

    // --- access ---
    // The block sprite of the cell, as the view last followed the grid.
    Block* blockAt(int r, int c) const { return blocksArray[r][c].get(); }
    const std::vector<int>& allowedTypes() const { return colorArr; }
    const Group& fadingGroup() const { return fadeBlocks; }
    bool isExchange = false;
    bool onGuider = false;
    int comboNum = 0;
    bool isHelp = false;
    int _battleHelpStep = 1;
    // Stores the level; while the tutorial runs, levels 1 to 4 start their scripted moves.
    void setLevelID(int id);
    int battleHelpStep() const { return _battleHelpStep; }
    // The blocks of the current scripted step's cells, recorded at the press, in the step's order.
    std::vector<std::shared_ptr<Block>> recordArr;
    std::shared_ptr<rt::Sprite> blocksContainer;
    std::shared_ptr<OperateTimer> timer;
    Block* currBlock() const { return _currBlock.get(); }
    std::shared_ptr<rt::Bitmap> shadowBlock;
    double mx = 0, my = 0;

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

private:
    static constexpr int Cell_Num = Row_Num * Column_Num;
    // Cells of a group or a component (index row * Column_Num + column), in search order.
    struct CellList {
        int size = 0;
        std::array<std::uint8_t, Cell_Num> cells{};
        void push(int cell) { cells[size++] = static_cast<std::uint8_t>(cell); }
    };
    // One change of the view the resolving steps noted.
    struct ViewChange {
        enum Kind : std::uint8_t { Fade, Remove, Move, Add, Fall } kind;
        std::uint8_t cell = 0;     // Move: from; Add: the cell
        std::uint8_t to = 0;       // Move: to
        std::int8_t type = 0;      // Add: the type; Fade: the group's type
        std::uint8_t count = 0;    // Fade, Remove: the group's cells in m_viewCells
        std::uint16_t first = 0;   //   from this one
        std::uint16_t combo = 0;   // Fade: the combo number; Add: blocks above the fall's start
    };

    std::shared_ptr<Block> takeBlock(int type);
    void giveBack(const std::shared_ptr<Block>& block);
    // A new block of the type grows from the centre of the one at (r, c) over 0.5 s, replacing it.
    void growInPlace(int r, int c, int type);
    void setMask(std::string_view mask);
    // A new sprite at the cell, starting at startY (the view only).
    void placeNew(int r, int c, int type, double startY);
    // The sprite and the grid of a cell together (operations outside the resolve).
    void setBlock(int r, int c, const std::shared_ptr<Block>& block);
    void getSameBlockGroups();
    void findLikeTypeBlocks(int start);
    void clearBlockInGroup(const CellList& candidate);
    void moveBlocksDown();
    void collectGroups();
    void noteGroup(ViewChange::Kind kind, const CellList& group, int combo, int type);
    void releaseHeld();
    void placeTimer();
    void addStageListeners();
    void removeStageListeners();
    // The scripted tutorial: the current step's refill sequence (empty for none), the record at a
    // press, the step's check at a release, and the glide of a block back to its cell.
    const std::vector<int>& helpBlockType() const;
    void recordBeforeMove();
    void checkBattleHelp();
    void moveTo(const std::shared_ptr<Block>& block, int row, int column);

    std::array<rt::BitmapDataPtr, 6> blockBitmapDatas{};
    std::array<std::array<std::shared_ptr<Block>, Column_Num>, Row_Num> blocksArray{};
    rt::Rect _blockMoveRect;
    std::shared_ptr<Block> _currBlock;
    std::vector<Block*> fadeBlocks;
    std::shared_ptr<rt::BitmapData> shadowBitmapData;
    int _levelID = 0;
    // The grid the resolve works on: each cell's block type, -1 for none.
    std::array<std::int8_t, Cell_Num> m_cells;
    // The groups found by the last check, the first to clear last; the group now fading.
    std::array<CellList, Cell_Num / 3> clearGroups{};
    int m_groupCount = 0;
    CellList m_fadeCells;
    std::vector<int> colorArr{0, 1, 2, 3, 4, 5};
    HelpController* helpCtrl = nullptr;

    // The group search's working state: the regions holding a run of three, each cell's region
    // (-1: not yet searched) and its mark as part of a run of three.
    std::array<CellList, Cell_Num / 3> m_components{};
    int m_componentCount = 0;
    std::array<std::int8_t, Cell_Num> m_componentOf{};
    std::array<bool, Cell_Num> m_marked{};
    // The view changes noted since the last updateView, and the cells of their groups.
    std::vector<ViewChange> m_changes;
    std::vector<std::uint8_t> m_viewCells;
    bool m_updatingView = false;

    rt::ListenerId m_downId = 0, m_moveId = 0, m_upId = 0;
    rt::EventDispatcher* m_downOn = nullptr;
    bool m_timerMade = false;
};

}  // namespace velmora
