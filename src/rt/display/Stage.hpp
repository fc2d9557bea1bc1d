#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/display/DisplayObjectContainer.hpp"

namespace velmora::rt {

class Sprite;

// Where the design sits when the screen is taller than it: at the bottom (extra height shows
// above it) or at the top (extra height shows below it).
enum class StageAlign { Bottom, Top };

// The root of a display tree: design size 640x960, frame rate value, keyboard focus, the one
// pointer (hit testing, down/move/up/click and over/out) and sprite dragging. The Application
// owns one; tests create their own.
class Stage : public DisplayObjectContainer {
public:
    explicit Stage(int width = 640, int height = 960);
    ~Stage() override;

    int stageWidth() const { return m_width; }
    int stageHeight() const { return m_height; }
    void setStageSize(int width, int height);
    StageAlign align() const { return m_align; }
    void setAlign(StageAlign a) { m_align = a; }
    int frameRate() const { return m_frameRate; }
    void setFrameRate(int fps);
    // Background colour 0xRRGGBB painted under the tree.
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb);

    // Keyboard focus (text input). Changing it sends "focusOut" to the old and "focusIn" to the
    // new object (both bubble). Null clears it.
    DisplayObject* focus() const;
    void setFocus(DisplayObject* obj);

    // Deepest interactive object that takes the pointer at the stage point, or null.
    DisplayObject* hitTest(double stageX, double stageY) const;
    // Feeds the pointer: MouseEvent::MOUSE_DOWN, MOUSE_MOVE or MOUSE_UP at stage coordinates.
    // Sends the event to the hit object (the stage when nothing is hit), "click" after an up on
    // the object that got the down, over/out and roll over/out when the object under the
    // pointer changes, and moves a dragged sprite.
    void dispatchPointer(const std::string& type, double stageX, double stageY);
    double mouseX() const { return m_mouseX; }
    double mouseY() const { return m_mouseY; }
    bool pointerDown() const { return m_pointerDown; }

    // Sends a KeyboardEvent (KEY_DOWN / KEY_UP, cancelable) to the focus, or the stage when
    // nothing on the stage has focus. Returns false when a listener prevented the default.
    bool dispatchKey(const std::string& type, std::uint32_t keyCode, std::uint32_t charCode = 0);

    // Dragging (Sprite::startDrag / stopDrag call these).
    void startDrag(Sprite& sprite, bool lockCenter, std::optional<Rect> bounds);
    void stopDrag();
    Sprite* dragTarget() const;

    bool isInteractive() const override { return true; }

    // --- renderer bookkeeping ---
    // Stage pixels shown by objects taken off the stage since the last frame (kept few: beyond a
    // handful they are merged into one).
    void addLostArea(const Rect& r);
    std::vector<Rect> takeLostAreas() { return std::exchange(m_lostAreas, {}); }
    // The renderer that last took the stage's changes (another one must redraw everything).
    const void* damageCollector() const { return m_damageCollector; }
    void setDamageCollector(const void* renderer) { m_damageCollector = renderer; }

private:
    // A non-owning reference that notices when the object is destroyed.
    struct Handle {
        DisplayObject* raw = nullptr;
        std::weak_ptr<bool> alive;
        void set(DisplayObject* d) {
            raw = d;
            alive = d ? d->aliveToken() : std::weak_ptr<bool>();
        }
        DisplayObject* get() const { return raw && !alive.expired() ? raw : nullptr; }
    };
    DisplayObject* pointerTarget(double stageX, double stageY);
    void updateOver(DisplayObject* target);
    void updateDrag();
    DisplayObject* onThisStage(const Handle& h) const;

    int m_width;
    int m_height;
    int m_frameRate = 24;
    std::uint32_t m_color = 0xFFFFFF;
    Handle m_focus;
    Handle m_downTarget;
    Handle m_overTarget;
    double m_mouseX = 0, m_mouseY = 0;
    bool m_pointerDown = false;
    StageAlign m_align = StageAlign::Bottom;
    Handle m_drag;
    Point m_dragOffset;
    std::optional<Rect> m_dragBounds;
    std::vector<Rect> m_lostAreas;
    const void* m_damageCollector = nullptr;
};

}  // namespace velmora::rt
