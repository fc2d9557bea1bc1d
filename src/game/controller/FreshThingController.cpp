/*
 * Runs a looping one-line ticker on a text strip it holds only weakly. init finds the field and
 * listens for the strip entering and leaving the stage; from then on play, slideIn, slideOut and
 * play again call each other through tween and timer callbacks. Both slides animate the shared
 * number m_motionX, which is copied into the window's x and applied as a clip to the field and its
 * picture. m_playing keeps a second cycle from starting beside the running one, and pause clears
 * it together with the tween and the timer.
 */
#include "game/controller/FreshThingController.hpp"

#include <cmath>

#include "game/data/FreshThingData.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/utils/EffectUtil.hpp"
#include "rt/events/Event.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Ease.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr double kSlideInSeconds = 1.0;
constexpr std::int64_t kHoldMs = 2000;
constexpr double kSecondsPerWindowWidth = 10.0;
}  // namespace

// The list starts with the welcome text, so the strip can run before resetData brings other lines.
FreshThingController::FreshThingController(Token)
    : m_lines(std::vector<std::string>{Message::instance().WELCOME_TEXT}) {}

// The tween and timer callbacks and both stage listeners capture this, so they must all be gone
// before the object is.
FreshThingController::~FreshThingController() {
    stopMotion();
    if (m_holdId) rt::Scheduler::instance().clearTimeout(m_holdId);
    if (auto strip = m_strip.lock()) {
        strip->removeEventListener(m_addedId);
        strip->removeEventListener(m_removedId);
    }
}

void FreshThingController::init(const std::shared_ptr<rt::DisplayObjectContainer>& strip) {
    if (!strip || m_setUp) return;
    m_setUp = true;
    m_strip = strip;
    std::shared_ptr<rt::TextField> txt;
    for (const auto& child : strip->children())
        if (child && child->name() == "_txt")
            if ((txt = std::dynamic_pointer_cast<rt::TextField>(child))) break;
    m_txt = txt;
    // The window keeps the strip's size but starts at the origin, because its x serves as the
    // scroll position.
    m_window = strip->getBounds(strip.get());
    m_window.x = 0;
    m_window.y = 0;
    applyWindow();
    m_addedId = strip->addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { onAdded(); });
    m_removedId = strip->addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event&) { pause(); });
    // A strip already on the stage sends no added event now, so the start is made by hand.
    if (strip->stage()) onAdded();
}

void FreshThingController::onAdded() {
    if (m_lines) play();
}

// The line under way is dropped, not resumed: nextLine has already advanced, so the strip's return
// shows the following line.
void FreshThingController::pause() {
    m_playing = false;
    stopMotion();
    if (m_holdId) rt::Scheduler::instance().clearTimeout(m_holdId);
    m_holdId = 0;
}

void FreshThingController::play() {
    auto strip = m_strip.lock();
    auto txt = m_txt.lock();
    // During a cycle this returns at once, so lines set by resetData wait until the current one
    // has slid out.
    if (m_playing || !m_setUp || !strip || !strip->stage() || !txt) return;
    // A strip without width has nothing to show and would make the slide-out endless.
    if (m_window.width <= 0) return;
    stopMotion();
    m_playing = true;
    txt->setText(nextLine());
    // slideOut takes this width as its travel distance, so it has to be set before the slides
    // begin.
    txt->setWidth(txt->textWidth() + 10);
    showPicture(*strip, *txt);
    slideIn();
}

void FreshThingController::showPicture(rt::DisplayObjectContainer& strip, rt::TextField& txt) {
    // The line slides as a picture drawn once: a moving text field would be laid out and
    // rasterised again at every frame. The field stays (hidden) as the line's model.
    if (m_picture && m_picture->parent()) m_picture->parent()->removeChild(m_picture.get());
    // The previous round left the field hidden; it is shown again while its picture is drawn.
    txt.setVisible(true);
    m_picture = EffectUtil::cacheBitmap(&txt);
    if (!m_picture) return;
    // The picture's own offset is saved before its position is overwritten, since applyWindow
    // subtracts it to clip the same part as in the field.
    m_pictureOrigin = {m_picture->x(), m_picture->y()};
    m_picture->setName("_txt_picture");
    m_picture->setMouseEnabled(false);
    m_picture->setMouseChildren(false);
    m_picture->setX(txt.x());
    m_picture->setY(txt.y());
    strip.addChildAt(m_picture, strip.getChildIndex(&txt) + 1);
    txt.setVisible(false);
}

std::string FreshThingController::nextLine() {
    if (m_lines && !m_lines->empty()) {
        if (m_index >= m_lines->size()) m_index = 0;
        return (*m_lines)[m_index++];
    }
    return LanguageManager::instance().getValueById("UI_0928_28");
}

void FreshThingController::applyWindow() {
    if (auto txt = m_txt.lock()) txt->setScrollRect(m_window);
    if (m_picture) {
        // The same part of the line, at whole pixels so the picture is only copied.
        rt::Rect r = m_window;
        r.x = std::round(r.x) - m_pictureOrigin.x;
        r.y -= m_pictureOrigin.y;
        m_picture->setScrollRect(r);
    }
}

void FreshThingController::stopMotion() { rt::Tween::killTweensOf(m_motionX.get()); }

// The window moves from minus its width to 0: at -600 it lies wholly left of the text, so the line
// enters from the right.
void FreshThingController::slideIn() {
    *m_motionX = -m_window.width;
    m_window.x = *m_motionX;
    applyWindow();
    rt::TweenVars vars;
    vars.set("value", 0);
    vars.ease = &rt::ease::linear;
    vars.onUpdate = [this] {
        m_window.x = *m_motionX;
        applyWindow();
    };
    vars.onComplete = [this] {
        m_window.x = 0;
        applyWindow();
        m_holdId = rt::Scheduler::instance().setTimeout(kHoldMs, [this] { slideOut(); });
    };
    rt::Tween::to(rt::TweenTarget::ofValue(m_motionX), kSlideInSeconds, std::move(vars));
}

void FreshThingController::slideOut() {
    m_holdId = 0;
    auto txt = m_txt.lock();
    const double textWidth = txt ? txt->width() : 0;
    *m_motionX = 0;
    m_window.x = 0;
    applyWindow();
    rt::TweenVars vars;
    vars.set("value", textWidth);
    vars.ease = &rt::ease::linear;
    vars.onUpdate = [this] {
        m_window.x = *m_motionX;
        applyWindow();
    };
    vars.onComplete = [this] {
        // Cleared first, or play would take the cycle as still running and the loop would end.
        m_playing = false;
        play();
    };
    rt::Tween::to(rt::TweenTarget::ofValue(m_motionX), textWidth / m_window.width * kSecondsPerWindowWidth,
                  std::move(vars));
}

void FreshThingController::resetData() {
    ++m_resetCount;
    m_lines = FreshThingData::instance().data();
    m_index = 0;
    play();
}

}  // namespace velmora
