#pragma once
// Moves on a live battle board for tests that play it through the pointer: where a cell is on the
// stage, and a swap of two neighbours that lines up three of a kind.
#include <optional>
#include <utility>

#include "game/battle/Block.hpp"
#include "game/battle/Chessboard.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora::testing {

struct BoardCell {
    int row = 0;
    int column = 0;
};

// Stage point of the centre of the cell (blocks stand 104 px apart in the board's block layer).
inline rt::Point cellOnStage(const Chessboard& board, BoardCell cell) {
    return board.blocksContainer->localToGlobal({104.0 * cell.column + 52, 104.0 * cell.row + 52});
}

// The first swap of two neighbouring blocks, row by row, that lines up three of a kind; none when
// no swap does.
inline std::optional<std::pair<BoardCell, BoardCell>> matchingSwap(const Chessboard& board) {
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
                if (ok) return std::pair{BoardCell{r, c}, BoardCell{r2, c2}};
            }
    return std::nullopt;
}

}  // namespace velmora::testing
