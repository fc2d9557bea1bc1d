/*
 * Plays a list of pictures on one canvas. play registers a display-frame listener that drives
 * step, which shows the next frame, loops, or ends through stop and its callback. Leaving the
 * stage stops a running play and releases the instance, after which play does nothing.
 */
#include "game/effect/Blitting.hpp"

#include "rt/events/Event.hpp"

namespace velmora {

Blitting::Blitting(Frames frames, Description description, std::string effectType)
    : type(std::move(effectType)), m_frames(std::move(frames)), m_description(std::move(description)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    setName(type);
    canvas = std::make_shared<rt::Bitmap>();
    addChild(canvas);
    // Without a description m_count stays 0, so the first step already counts as the end of the
    // effect.
    if (m_description) {
        const auto& d = *m_description;
        // Three frames give 20 numbers, and 20 / 6 rounds down to 3, ignoring the two size values.
        m_count = static_cast<int>(d.size() / 6);
        if (d.size() >= 2) {
            W = d[d.size() - 2];
            H = d[d.size() - 1];
        }
    }
    showFrame(0);
    // Leaving the stage (itself or an ancestor taken off) ends the instance for good.
    addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event&) {
        // stop comes before release, because release drops the callback without running it.
        if (m_playing) stop();
        release();
    });
}

Blitting::~Blitting() {
    if (m_frameId) removeEventListener(m_frameId);
}

void Blitting::play(bool loop, bool removeAtEnd, std::function<void()> callback, int period) {
    if (m_released) return;
    m_loop = loop;
    m_removeAtEnd = removeAtEnd;
    m_callback = std::move(callback);
    m_period = period < 1 ? 1 : period;
    m_index = 0;
    m_playing = true;
    // A restart reuses the registered listener; a second one would step twice per display frame.
    if (!m_frameId) m_frameId = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { step(); });
}

void Blitting::stop() {
    if (m_frameId) {
        removeEventListener(m_frameId);
        m_frameId = 0;
    }
    m_playing = false;
    m_loop = false;
    m_removeAtEnd = false;
    // The callback is moved out before it runs, so it may call play with a new callback without
    // that being cleared here.
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback();
}

void Blitting::step() {
    if (!m_playing) return;
    // With period 3, two ticks return here and the third moves on.
    if (++m_tick < m_period) return;
    m_tick = 0;
    ++m_index;
    if (m_index < m_count) {
        showFrame(m_index);
        return;
    }
    if (m_loop) {
        m_index = 0;
        showFrame(0);
        return;
    }
    // Taking the instance off runs stop (and the callback) through the stage removal when it is on
    // the stage; otherwise it is stopped here. `keep` holds the instance until this call is done.
    rt::DisplayObjectPtr keep;
    if (m_removeAtEnd)
        if (auto* p = parent()) keep = p->removeChild(this);
    if (m_playing) stop();
}

void Blitting::showFrame(int i) {
    if (!m_frames || !canvas || m_frames->empty() || i < 0 || i >= static_cast<int>(m_frames->size())) return;
    canvas->setBitmapData((*m_frames)[i]);
    if (m_description && static_cast<std::size_t>(i * 6 + 5) < m_description->size()) {
        // The offset is negated: a frameX of -5 puts the canvas at x = 5.
        canvas->setX(-(*m_description)[i * 6 + 4]);
        canvas->setY(-(*m_description)[i * 6 + 5]);
    }
}

void Blitting::release() {
    if (m_released) return;
    m_released = true;
    if (m_frameId) {
        removeEventListener(m_frameId);
        m_frameId = 0;
    }
    if (canvas) {
        canvas->setBitmapData(nullptr);
        removeChild(canvas.get());
        canvas.reset();
    }
    // Other instances share this list, so only this instance's reference is dropped.
    m_frames.reset();
    m_description.reset();
    m_callback = nullptr;
    m_index = 0;
    m_tick = 0;
}

}  // namespace velmora
