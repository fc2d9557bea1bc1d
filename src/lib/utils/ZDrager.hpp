#pragma once
#include <memory>
#include <optional>

#include "rt/display/DisplayObject.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Rect.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

// Lets the pointer drag one display object, optionally only within an area, and records what
// the pointer is over. The content and the stage are held weakly; dragging ends by itself when
// either goes.
class ZDrager : public rt::EventDispatcher {
public:
    explicit ZDrager(const std::shared_ptr<rt::DisplayObject>& content = nullptr, std::optional<rt::Rect> area = std::nullopt);
    ~ZDrager() override;

    void setArea(std::optional<rt::Rect> area) { m_area = area; }
    const std::optional<rt::Rect>& area() const { return m_area; }
    std::shared_ptr<rt::DisplayObject> Content() const { return m_content.lock(); }
    void setContent(const std::shared_ptr<rt::DisplayObject>& content) { m_content = content; }
    // The object under the pointer at the last move (null at start or once it is gone).
    rt::DisplayObject* dropTarget() const;

    // Stores the centre flag (and a given area), then, for content on the stage, takes hold of
    // it: at its origin when centring, else where the pointer is; from then on every pointer move
    // on the stage moves it. Starting again renews the hold only.
    void startDrag(bool centre = false, std::optional<rt::Rect> area = std::nullopt);
    // Stops following pointer moves; nothing without a drag.
    void stopDrag();
    bool dragging() const { return m_listener != 0; }

private:
    void onMove(rt::Event& e);

    bool m_centre = false;
    rt::Point m_grab;
    rt::Point m_offset;
    std::optional<rt::Rect> m_area;
    rt::DisplayObject* m_dropTarget = nullptr;
    std::weak_ptr<bool> m_dropAlive;
    std::weak_ptr<rt::DisplayObject> m_content;
    rt::Stage* m_stage = nullptr;
    std::weak_ptr<bool> m_stageAlive;
    rt::ListenerId m_listener = 0;
};

}  // namespace velmora
