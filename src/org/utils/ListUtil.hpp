#pragma once
#include <memory>
#include <vector>

#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Rect.hpp"

namespace velmora {

// Drag and flick scrolling of a container of cells inside a fixed window, with a bounce back at
// the ends, an optional scroll bar and the hiding of cells far outside the window.
//
// The window is a rectangle the caller keeps: its width and height are the visible size and its
// y (x for a horizontal list) is the scroll offset, which the list changes in place. Presses are
// taken on the whole stage, so cells need no drag handling; once the finger has moved 10 px from
// the press no tap reaches the cells until the release. A release within 300 ms of the press
// flicks the window by the dragged distance / 1.5 (/ 1 at HIGH_SPEED) over 0.5 s; a window past
// an end slides back over 0.5 s. Registration ends when the list leaves the stage.
//
// Hiding works in blocks: the cells whose origins lie in the window at registration form the
// first block (shown), the following cells blocks of the same size (hidden); each scroll tests
// one box per block. With no cell origin in the window every cell is its own block.
class ListUtil {
public:
    ListUtil() = delete;

    static constexpr int NORMAL_SPEED = 0;
    static constexpr int HIGH_SPEED = 1;

    // The scroll bar, when given, is a container with the children "slider" and "bg".
    static void registeredListVerticalControl(const std::shared_ptr<rt::DisplayObjectContainer>& list,
                                              const std::shared_ptr<rt::Rect>& rect, double listHeight,
                                              const std::shared_ptr<rt::DisplayObjectContainer>& scrollBar = nullptr,
                                              bool blockShow = true, int speed = NORMAL_SPEED);
    static void registeredListHorizontalControl(const std::shared_ptr<rt::DisplayObjectContainer>& list,
                                                const std::shared_ptr<rt::Rect>& rect, double listWidth,
                                                const std::shared_ptr<rt::DisplayObjectContainer>& scrollBar = nullptr,
                                                bool blockShow = true);
    // Ends the control of a registered list (a list that is not registered is left alone).
    static void clearListControl(const rt::DisplayObjectContainer* list);
    static bool isRegistered(const rt::DisplayObjectContainer* list);
    // The sizes of the list's blocks in order (empty when it has none).
    static std::vector<std::size_t> blockSizes(const rt::DisplayObjectContainer* list);
};

}  // namespace velmora
