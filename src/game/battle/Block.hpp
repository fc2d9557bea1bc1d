#pragma once
#include <memory>

#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

// One block of the board: a type 0..5 (the element, 5 the heart), its cell and its fall and fade.
class Block : public rt::Sprite {
public:
    static constexpr int Width = 104;
    static constexpr int Height = 104;

    Block(const rt::BitmapDataPtr& picture, int type);

    int type() const { return m_type; }

    int row = -1;
    int column = -1;
    bool cancelFlag = false;
    bool isFalling = false;
    int speed = 2;
    double fallEndY = 0;
    int nextYLocation = 0;
    bool locationInvalid = false;
    bool isFading = false;
    double fadeValue = 0.15;

    // A row or column other than -1 becomes the cell; the block is then placed at its cell.
    void updateLocation(int r = -1, int c = -1);
    // Starts a fall to endY, or to the cell's y when -1; it lasts a third of a second of frames.
    void startFalling(int endY = -1);
    // One frame of the fall.
    void falling();
    void startFade() { isFading = true; }
    // One frame of the fade.
    void fading();
    // The swap motion of a displaced block to the cell (targetRow, targetColumn), and of the ghost
    // to this block's cell.
    void move(int targetRow, int targetColumn, const std::shared_ptr<rt::DisplayObject>& ghost, bool vertical);
    // Starts a motion of this block (the swap, a conversion's growth), which the pool ends.
    void tweenTo(double seconds, rt::TweenVars vars);
    // Back to a clean state for the pool.
    void resetForPool();

private:
    int m_type;
    bool m_tweened = false;  // a motion may still run (ending one is a search of all motions)
    std::shared_ptr<rt::Bitmap> m_bitmap;
};

}  // namespace velmora
