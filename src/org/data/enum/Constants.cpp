/*
 * Supplies the values that depend on a tutorial level or on the current language. The language is
 * read on each call, so a switch takes effect without any reset here.
 */
#include "org/data/enum/Constants.hpp"

#include "org/manager/GlobalManagerState.hpp"

namespace velmora {
namespace {
bool isJapanese() { return GlobalManagerState::language == Constants::Language_JP; }
}  // namespace

// Cells are ElementType numbers: 0 to 4 are elements and 5 is a heart block. Levels 3, 4 and 5
// share one board; callers must test the result, since 0 or 6 gives nullopt.
std::optional<Constants::Board> Constants::getHelpBlockArr(int level) {
    switch (level) {
        case 1:
            return Board{{0, 1, 2, 0, 1, 1}, {0, 5, 0, 2, 5, 2}, {2, 5, 0, 2, 2, 0}, {5, 0, 2, 1, 0, 2},
                         {5, 0, 2, 1, 0, 2}};
        case 2:
            return Board{{0, 1, 0, 1, 5, 5}, {1, 0, 2, 1, 0, 5}, {2, 5, 0, 2, 1, 0}, {5, 0, 2, 1, 0, 2},
                         {5, 0, 2, 1, 0, 2}};
        case 3:
        case 4:
        case 5:
            return Board{{1, 2, 5, 4, 2, 5}, {3, 3, 4, 3, 3, 0}, {0, 1, 3, 4, 5, 2}, {1, 3, 2, 0, 4, 1},
                         {0, 5, 1, 4, 3, 2}};
        default:
            return std::nullopt;
    }
}

int Constants::getTextPixelWidth() { return isJapanese() ? 24 : 12; }

const char* Constants::getLanguageType() { return isJapanese() ? "2" : "1"; }

}  // namespace velmora
