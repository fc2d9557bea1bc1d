#pragma once
#include <memory>
#include <vector>

#include "game/data/vo/NewsVO.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Rect.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/time/Timer.hpp"

namespace velmora {

class NewsBoxRender;

// The banner carousel of the home screen: one 540 x 170 banner of the banner list in view, a row
// of dots marking it, a turn to the next banner every 4 s, sideways dragging and a tap that opens
// the banner's screen or web page. The scroll window is one rectangle for the whole run, so a
// rebuilt home screen shows the banner that was in view when it was left; a new carousel first
// clamps it to its own range, so a shorter list still shows a banner.
class NewsBox_CP : public std::enable_shared_from_this<NewsBox_CP> {
public:
    static constexpr double TURN_MS = 4000;
    static constexpr double SCROLL_SECONDS = 0.3;
    static constexpr double DRAG_STEP = 5;

    // Builds the carousel on the view (its child "container" takes the banners) from the banner
    // list of NewsData. Call start() once it is held by a shared pointer.
    explicit NewsBox_CP(const std::shared_ptr<rt::DisplayObjectContainer>& view);
    static std::shared_ptr<NewsBox_CP> create(const std::shared_ptr<rt::DisplayObjectContainer>& view);
    ~NewsBox_CP();

    // Set by the home screen while its bar is dragged: the carousel then ignores moves.
    bool parentMoving = false;

    // Stops every motion and listener and takes the banners and the dots away.
    void destroy();

    // The one scroll window of every carousel (x is the scroll position).
    static rt::Rect& RECT();

    std::size_t bannerCount() const { return m_banners.size(); }
    // The banner in view (-1 when none).
    int currentIndex() const;
    bool dragging() const { return m_dragging; }
    bool timerRunning() const { return m_timer && m_timer->running(); }
    std::shared_ptr<rt::Sprite> bannerAt(std::size_t i) const;
    std::shared_ptr<rt::MovieClip> dotAt(std::size_t i) const;
    const std::shared_ptr<rt::Sprite>& dotRow() const { return m_dotRow; }

private:
    void start();
    void tick();
    void scrollToCurrent();
    void applyWindow();
    void pickCurrent();
    void setCurrent(const std::shared_ptr<NewsBoxRender>& banner);
    void onPress(double stageX);
    void onMove(rt::Event& e);
    void onRelease();
    void stopFollowing();
    void onBannerTap(const NewsBoxRender& banner);

    std::weak_ptr<rt::DisplayObjectContainer> m_view;
    std::shared_ptr<rt::DisplayObjectContainer> m_container;
    std::vector<std::shared_ptr<NewsBoxRender>> m_banners;
    std::shared_ptr<rt::Sprite> m_dotRow;
    std::shared_ptr<NewsBoxRender> m_current;
    std::shared_ptr<rt::Timer> m_timer;
    std::shared_ptr<double> m_motionX = std::make_shared<double>(0);
    double m_lastX = 0;
    double m_totalWidth = 0;
    bool m_dragging = false;
    rt::Stage* m_stage = nullptr;
    std::weak_ptr<bool> m_stageAlive;
    rt::ListenerId m_pressId = 0, m_addedId = 0, m_removedId = 0, m_tickId = 0, m_moveId = 0, m_upId = 0;
};

}  // namespace velmora
