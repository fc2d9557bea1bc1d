#pragma once
#include <cstdint>
#include <memory>

#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

// The home screen's controller: the vertical drag and flick of the button bar. The bar stays
// between 0 and min(0, stage height - bar height - hub bar height), so a bar that fits the space
// always springs back to 0.
// placeholder: the buttons' taps, the see-through adventure button, the banner carousel and the
// entrance motion come with the home screen
class HomePageController : public Singleton<HomePageController> {
public:
    explicit HomePageController(Token) {}
    ~HomePageController();

    // Holds the screen (the first time) and puts its bar "buttonBar_DB" back at y 0.
    void init(const std::shared_ptr<rt::DisplayObjectContainer>& screen);
    void destroy();
    // The bar's lowest allowed y.
    double lowerBound() const;
    // The hub bar's height below the bar (set by the screen; 0 without one).
    double hubBarHeight = 0;

private:
    void onPress(double y);
    void onMove(double y);
    void onRelease(double y);
    void stopFollowing();
    void moveBarTo(double y, bool clampEachFrame);

    std::weak_ptr<rt::DisplayObjectContainer> m_screen;
    std::shared_ptr<rt::DisplayObject> m_bar;
    double m_firstY = 0, m_lastY = 0;
    std::int64_t m_pressMs = 0;
    rt::ListenerId m_pressId = 0, m_moveId = 0, m_upId = 0;
};

}  // namespace velmora
