#include "org/module/ui/gameStart/component/NewsBox_CP.hpp"

#include <algorithm>
#include <cmath>

#include "game/data/NewsData.hpp"
#include "org/core/Singleton.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/utils/ImageLoader.hpp"
#include "rt/base/Log.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/UrlOpener.hpp"
#include "rt/time/TimerEvent.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {

constexpr double kW = NewsVO::WITDTH;
constexpr double kH = NewsVO::HEIGHT;

// The scroll window shared by every carousel of the run.
class NewsBoxWindow : public Singleton<NewsBoxWindow> {
public:
    explicit NewsBoxWindow(Token) {}
    rt::Rect rect{0, 0, kW, kH};
};

double stageXOf(const rt::Event& e) {
    const auto* m = dynamic_cast<const rt::MouseEvent*>(&e);
    return m ? m->stageX() : 0;
}

}  // namespace

// One banner: its picture over a 540 x 170 tap area, and its dot in the dot row.
class NewsBoxRender : public rt::Sprite {
public:
    explicit NewsBoxRender(std::shared_ptr<NewsVO> vo) : m_vo(std::move(vo)) {
        // The tap area: drawn at alpha 0 it still takes taps and costs no drawing.
        auto area = std::make_shared<rt::Shape>();
        area->graphics().beginFill(0, 1);
        area->graphics().drawRect(0, 0, kW, kH);
        area->graphics().endFill();
        area->setAlpha(0);
        addChild(area);
        m_picture = m_vo->getImg();
        if (m_picture) addChild(m_picture);
        setMouseChildren(false);  // a tap lands on the banner itself
        dot = DialogParts::layout("SelectButton_DB_view");
        if (dot) dot->gotoAndStop(1);
    }
    const NewsVO& vo() const { return *m_vo; }
    void setCurrent(bool on) {
        if (on == m_current) return;
        m_current = on;
        if (dot) dot->gotoAndStop(on ? 2 : 1);
    }
    bool current() const { return m_current; }
    void dropPicture() {
        if (!m_picture) return;
        m_picture->destroy();
        if (m_picture->parent()) removeChild(m_picture.get());
        m_picture.reset();
    }
    std::shared_ptr<rt::MovieClip> dot;
    rt::ListenerId tapId = 0;

private:
    std::shared_ptr<NewsVO> m_vo;
    std::shared_ptr<ImageLoader> m_picture;
    bool m_current = false;
};

rt::Rect& NewsBox_CP::RECT() { return NewsBoxWindow::instance().rect; }

std::shared_ptr<NewsBox_CP> NewsBox_CP::create(const std::shared_ptr<rt::DisplayObjectContainer>& view) {
    auto box = std::make_shared<NewsBox_CP>(view);
    box->start();
    return box;
}

NewsBox_CP::NewsBox_CP(const std::shared_ptr<rt::DisplayObjectContainer>& view) : m_view(view) {
    if (!view) return;
    m_container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(view->getChildByName("container"));
    if (!m_container) {
        m_container = std::make_shared<rt::Sprite>();
        m_container->setName("container");
        view->addChild(m_container);
    }
    m_dotRow = std::make_shared<rt::Sprite>();
    m_dotRow->setName("dots");
    m_dotRow->setMouseEnabled(false);
    m_dotRow->setMouseChildren(false);
    const auto list = NewsData::exists() ? NewsData::instance().news() : std::vector<std::shared_ptr<NewsVO>>{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        auto banner = std::make_shared<NewsBoxRender>(list[i]);
        banner->setName("banner" + std::to_string(m_banners.size()));
        if (banner->dot) {
            banner->dot->setX(static_cast<double>(m_banners.size()) * banner->dot->width());
            m_dotRow->addChild(banner->dot);
        }
        banner->setX(static_cast<double>(m_banners.size()) * kW);
        m_container->addChild(banner);
        m_banners.push_back(std::move(banner));
    }
    view->addChild(m_dotRow);
    m_dotRow->setX(544 - m_dotRow->width());
    m_dotRow->setY(150);
    view->setChildIndex(m_container.get(), 0);
    m_totalWidth = static_cast<double>(m_banners.size()) * kW;
    // The window is shared with carousels of longer lists: keep it on one of these banners.
    rt::Rect& w = RECT();
    w.x = std::clamp(w.x, 0.0, std::max(0.0, m_totalWidth - kW));
    w.y = 0;
    w.width = kW;
    w.height = kH;
    pickCurrent();
    applyWindow();
}

NewsBox_CP::~NewsBox_CP() { destroy(); }

void NewsBox_CP::start() {
    std::weak_ptr<NewsBox_CP> weak = weak_from_this();
    for (const auto& banner : m_banners) {
        NewsBoxRender* raw = banner.get();
        banner->tapId = banner->addEventListener(rt::MouseEvent::CLICK, [weak, raw](rt::Event&) {
            if (auto box = weak.lock()) box->onBannerTap(*raw);
        });
    }
    if (!m_container) return;
    m_pressId = m_container->addEventListener(rt::MouseEvent::MOUSE_DOWN, [weak](rt::Event& e) {
        if (auto box = weak.lock()) box->onPress(stageXOf(e));
    });
    m_timer = std::make_shared<rt::Timer>(TURN_MS);
    m_tickId = m_timer->addEventListener(rt::TimerEvent::TIMER, [weak](rt::Event&) {
        if (auto box = weak.lock()) box->tick();
    });
    rt::DisplayObjectContainer* container = m_container.get();
    m_addedId = m_container->addEventListener(rt::Event::ADDED_TO_STAGE, [weak, container](rt::Event& e) {
        auto box = weak.lock();
        if (box && e.target() == container && box->m_timer) box->m_timer->start();
    });
    m_removedId = m_container->addEventListener(rt::Event::REMOVED_FROM_STAGE, [weak, container](rt::Event& e) {
        auto box = weak.lock();
        if (!box || e.target() != container) return;
        if (box->m_timer) box->m_timer->reset();
        box->stopFollowing();
    });
    m_timer->start();
}

int NewsBox_CP::currentIndex() const {
    for (std::size_t i = 0; i < m_banners.size(); ++i)
        if (m_banners[i] == m_current) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<rt::Sprite> NewsBox_CP::bannerAt(std::size_t i) const {
    return i < m_banners.size() ? m_banners[i] : nullptr;
}

std::shared_ptr<rt::MovieClip> NewsBox_CP::dotAt(std::size_t i) const {
    return i < m_banners.size() ? m_banners[i]->dot : nullptr;
}

void NewsBox_CP::tick() {
    if (m_banners.empty()) return;
    const int at = currentIndex();
    const std::size_t next = at < 0 || static_cast<std::size_t>(at) + 1 >= m_banners.size() ? 0 : at + 1;
    setCurrent(m_banners[next]);
    scrollToCurrent();
}

void NewsBox_CP::scrollToCurrent() {
    if (!m_current) return;
    rt::Tween::killTweensOf(m_motionX.get());
    *m_motionX = RECT().x;
    std::weak_ptr<NewsBox_CP> weak = weak_from_this();
    rt::TweenVars vars;
    vars.set("value", m_current->x());
    vars.onUpdate = [weak] {
        auto box = weak.lock();
        if (!box) return;
        RECT().x = *box->m_motionX;
        box->applyWindow();
        box->pickCurrent();
    };
    rt::Tween::to(rt::TweenTarget::ofValue(m_motionX), SCROLL_SECONDS, std::move(vars));
}

void NewsBox_CP::applyWindow() {
    if (m_container) m_container->setScrollRect(RECT());
}

void NewsBox_CP::pickCurrent() {
    const rt::Rect& w = RECT();
    const double centre = w.x + kW / 2;
    for (auto it = m_banners.rbegin(); it != m_banners.rend(); ++it) {
        auto& banner = *it;
        const double left = banner->x(), right = left + kW;
        const bool reached = w.containsPoint({left, 0}) || w.containsPoint({right, 0}) || (left <= w.x && w.x <= right);
        banner->setVisible(reached);
        if (reached && centre > left && centre < right && banner != m_current) setCurrent(banner);
    }
}

void NewsBox_CP::setCurrent(const std::shared_ptr<NewsBoxRender>& banner) {
    if (m_current) m_current->setCurrent(false);
    m_current = banner;
    if (m_current) m_current->setCurrent(true);
}

void NewsBox_CP::onPress(double stageX) {
    rt::Stage* st = m_container ? m_container->stage() : nullptr;
    if (!st) return;
    if (m_timer) m_timer->reset();
    rt::Tween::killTweensOf(m_motionX.get());
    stopFollowing();
    m_stage = st;
    m_stageAlive = st->aliveToken();
    std::weak_ptr<NewsBox_CP> weak = weak_from_this();
    m_moveId = st->addEventListener(rt::MouseEvent::MOUSE_MOVE, [weak](rt::Event& e) {
        if (auto box = weak.lock()) box->onMove(e);
    });
    m_upId = st->addEventListener(rt::MouseEvent::MOUSE_UP, [weak](rt::Event&) {
        if (auto box = weak.lock()) box->onRelease();
    });
    m_lastX = stageX;
}

void NewsBox_CP::onMove(rt::Event& e) {
    if (parentMoving) return;
    const double x = stageXOf(e);
    const double dx = m_lastX - x;
    if (std::abs(dx) >= DRAG_STEP && !m_dragging) {
        m_dragging = true;
        if (m_container) m_container->setMouseChildren(false);
    }
    // The sideways drag is the carousel's: the home screen's bar drag must not see it.
    if (m_dragging) e.stopImmediatePropagation();
    rt::Rect& w = RECT();
    w.x = std::clamp(w.x + dx, 0.0, std::max(0.0, m_totalWidth - kW));
    applyWindow();
    pickCurrent();
    m_lastX = x;
}

void NewsBox_CP::onRelease() {
    m_dragging = false;
    if (m_container) m_container->setMouseChildren(true);
    stopFollowing();
    scrollToCurrent();
    if (m_timer) {
        m_timer->reset();
        m_timer->start();
    }
}

void NewsBox_CP::stopFollowing() {
    if (m_stage && !m_stageAlive.expired()) {
        if (m_moveId) m_stage->removeEventListener(m_moveId);
        if (m_upId) m_stage->removeEventListener(m_upId);
    }
    m_moveId = m_upId = 0;
    m_stage = nullptr;
}

void NewsBox_CP::onBannerTap(const NewsBoxRender& banner) {
    if (m_dragging) return;
    const std::string& response = banner.vo().response;
    if (response.find("http") != std::string::npos) {
        if (!rt::UrlOpener::open(response)) rt::logWarn("home", "banner address refused: " + response);
        return;
    }
    if (!Common_POP::exists()) return;
    if (response == "shop")
        Common_POP::instance().shopClick();
    else if (response == "pet")
        Common_POP::instance().petClick();
    else if (response == "summer")
        Common_POP::instance().summonClick();
}

void NewsBox_CP::destroy() {
    rt::Tween::killTweensOf(m_motionX.get());
    stopFollowing();
    if (m_dotRow) {
        if (auto* p = m_dotRow->parent()) p->removeChild(m_dotRow.get());
        m_dotRow.reset();
    }
    m_current.reset();
    for (auto& banner : m_banners) {
        if (banner->tapId) banner->removeEventListener(banner->tapId);
        banner->tapId = 0;
        banner->dropPicture();
        if (auto* p = banner->parent()) p->removeChild(banner.get());
    }
    m_banners.clear();
    if (m_container) {
        if (m_pressId) m_container->removeEventListener(m_pressId);
        if (m_addedId) m_container->removeEventListener(m_addedId);
        if (m_removedId) m_container->removeEventListener(m_removedId);
    }
    m_pressId = m_addedId = m_removedId = 0;
    if (m_timer) {
        m_timer->reset();
        if (m_tickId) m_timer->removeEventListener(m_tickId);
    }
    m_tickId = 0;
    m_timer.reset();
    m_container.reset();
    m_view.reset();
}

}  // namespace velmora
