/*
 * Drives a clip's frames as button states. changeState() is the centre: the pointer handlers,
 * setEnabled() and setSelected() all go through it, and it sets the frame, the handlers and the
 * input flags together. Enabled and selected are both read from the one state number, so a button
 * is never selected and disabled at once.
 */
#include "org/core/ButtonMovieClip.hpp"

#include "rt/events/MouseEvent.hpp"

namespace velmora {

namespace {
const char* labelOf(int state) {
    switch (state) {
        case ButtonMovieClip::State_Over: return "over";
        case ButtonMovieClip::State_Down: return "down";
        case ButtonMovieClip::State_Disable: return "disabled";
        case ButtonMovieClip::State_Selected: return "selected";
        default: return "up";
    }
}
}  // namespace

ButtonMovieClip::ButtonMovieClip(std::shared_ptr<rt::MovieClip> clip) {
    if (clip) {
        setName(clip->name());
        setButton(std::move(clip));
    }
    m_addedId = addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) {
        subscribe();
        if (m_button) {
            m_button->setX(0);
            m_button->setY(0);
            addChild(m_button);
        }
    });
    m_removedId = addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event&) {
        // Only the first removal: the wrapper stops listening for further arrivals.
        unsubscribe();
        removeEventListener(m_addedId);
        removeEventListener(m_removedId);
    });
}

// The clip is shared and may outlive the wrapper, while its handlers hold a bare this.
ButtonMovieClip::~ButtonMovieClip() { unsubscribe(); }

void ButtonMovieClip::setButton(std::shared_ptr<rt::MovieClip> clip) {
    // Must come before m_button changes, because the handler ids belong to the old clip.
    unsubscribe();
    m_button = std::move(clip);
    m_labels.clear();
    if (m_button) {
        m_button->setMouseChildren(false);
        for (const auto& l : m_button->currentLabels()) m_labels[l.name] = l.frame;
    }
    setEnabled(true);
}

void ButtonMovieClip::setEnabled(bool on) { changeState(on ? State_Up : State_Disable); }

void ButtonMovieClip::setSelected(bool on) { changeState(on ? State_Selected : State_Up); }

void ButtonMovieClip::changeState(int state) {
    // Listening and input are switched on first for every state, so leaving disabled or selected
    // brings them back; those two states switch them off again below.
    subscribe();
    setInput(true);
    m_state = state;
    if (m_button) {
        auto it = m_labels.find(labelOf(state));
        if (it != m_labels.end()) m_button->gotoAndStop(it->second);
    }
    if (state == State_Disable || state == State_Selected) {
        unsubscribe();
        setInput(false);
    }
}

void ButtonMovieClip::setInput(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
    setButtonMode(on);
    if (m_button) m_button->setButtonMode(on);
}

void ButtonMovieClip::subscribe() {
    // Starting from none keeps a repeated call at four handlers instead of eight.
    unsubscribe();
    if (!m_button) return;
    rt::MovieClip& b = *m_button;
    m_handlers.push_back(b.addEventListener(rt::MouseEvent::MOUSE_OVER, [this](rt::Event&) { changeState(State_Over); }));
    m_handlers.push_back(b.addEventListener(rt::MouseEvent::MOUSE_OUT, [this](rt::Event&) { changeState(State_Up); }));
    m_handlers.push_back(b.addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { changeState(State_Down); }));
    // After a release on the clip the pointer is still over it, hence over and not up.
    m_handlers.push_back(b.addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { changeState(State_Over); }));
}

void ButtonMovieClip::unsubscribe() {
    if (m_button)
        for (auto id : m_handlers) m_button->removeEventListener(id);
    m_handlers.clear();
}

void ButtonMovieClip::dispose() {
    // Needs the clip to remove the handlers from, so it runs before the reset.
    unsubscribe();
    m_button.reset();
}

void ButtonMovieClip::copyProperty(const ButtonMovieClip& other) {
    setEnabled(other.enabled());
    setSelected(other.selected());
}

}  // namespace velmora
