#pragma once
#include <cstdint>
#include <memory>

#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class Stage;
}

namespace velmora {

class Home_Page_POP;
class NewsBox_CP;

// The home screen's controller: the five buttons, the see-through adventure button, the banner
// carousel, the vertical drag and flick of the button bar and the entrance motion. The bar stays
// between 0 and min(0, stage height - bar height - hub bar height), so a bar that fits the space
// always springs back to 0.
class HomePageController : public Singleton<HomePageController> {
public:
    explicit HomePageController(Token) {}
    ~HomePageController();

    // Holds the screen (the first time: presses, the carousel or no banner box) and, every time,
    // puts the bar back at y 0 and wires the five buttons.
    void init(const std::shared_ptr<Home_Page_POP>& screen);
    // The entrance motion: the screen takes no input until the last button is in; then input
    // comes back and the calendar's notice update is raised.
    void resetButton();
    void destroy();

    // The bar's lowest allowed y.
    double lowerBound() const;
    // The hub bar's height below the bar: when negative, the part of the stage the hub bar covers
    // (from its ticker strip down; 0 without a hub bar on the stage).
    double hubBarHeight = -1;
    double hubHeight() const;

    // The adventure button's tap at a stage point: the map on an opaque pixel of its picture,
    // otherwise the tap goes to what lies behind it (nothing when nothing there takes taps).
    void adventureTap(double stageX, double stageY, rt::Event* original = nullptr);

    const std::shared_ptr<NewsBox_CP>& newsBox() const { return m_newsBox; }
    std::shared_ptr<Home_Page_POP> screen() const { return m_screen.lock(); }
    bool entering() const { return m_entering; }

private:
    void onPress(double y);
    void onMove(double y);
    void onRelease(double y);
    void stopFollowing();
    void moveBarTo(double y, bool clampEachFrame);
    void entranceOver();

    std::weak_ptr<Home_Page_POP> m_screen;
    std::shared_ptr<rt::DisplayObject> m_bar;
    std::shared_ptr<NewsBox_CP> m_newsBox;
    double m_firstY = 0, m_lastY = 0;
    std::int64_t m_pressMs = 0;
    bool m_entering = false;
    std::uint64_t m_entranceId = 0;
    rt::Stage* m_stage = nullptr;  // where the moves and the release are followed
    std::weak_ptr<bool> m_stageAlive;
    rt::ListenerId m_pressId = 0, m_moveId = 0, m_upId = 0;
};

}  // namespace velmora
