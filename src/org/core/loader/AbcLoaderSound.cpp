/*
 * Loads one sound and forwards its events to the responder, with a new sound object for each
 * start. Like the HTTP loaders, it must be owned by a shared_ptr.
 */
#include "org/core/loader/AbcLoaderSound.hpp"

#include <exception>

#include "rt/base/Log.hpp"
#include "rt/sound/Sound.hpp"

namespace velmora {

AbcLoaderSound::AbcLoaderSound(std::string url, std::shared_ptr<AbcResponder> responder, std::string name)
    : AbcLoaderCommon(std::move(url), std::move(responder), std::move(name)) {}

AbcLoaderSound::~AbcLoaderSound() {
    // The handlers capture this loader's raw pointer, and a caller of sound() may keep the sound
    // alive longer than the loader.
    if (m_sound) m_sound->removeAllEventListeners();
}

void AbcLoaderSound::startLoad() {
    markStarted();
    if (m_sound) {
        m_sound->removeAllEventListeners();
        m_sound->close();
    }
    m_sound = std::make_shared<rt::Sound>();
    rt::Sound* s = m_sound.get();
    s->addEventListener(rt::ProgressEvent::PROGRESS, [this, s](rt::Event&) {
        setProgress(s->bytesLoaded(), s->bytesTotal());
        auto keep = shared_from_this();
        responder()->onProgress(*this);
    });
    s->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) {
        // Holds the loader through the callbacks, which may release its last other owner.
        auto keep = shared_from_this();
        auto r = responder();
        // An error raised by either callback is reported through the fault callback.
        try {
            r->onResult(*this);
            // Skipped when onResult throws. If this call throws instead, the responder gets
            // onFault after it has already had onResult.
            r->onComplete(*this);
        } catch (const std::exception& e) {
            rt::logWarn("loader", std::string("sound handler failed: ") + e.what());
            r->onFault(*this);
        }
    });
    s->addEventListener(rt::IOErrorEvent::IO_ERROR, [this](rt::Event&) {
        auto keep = shared_from_this();
        responder()->onFault(*this);
    });
    s->load(url());
}

void AbcLoaderSound::stopLoad() {
    if (!m_sound) return;
    // Detached before closing so that the responder hears nothing more from this load.
    m_sound->removeAllEventListeners();
    m_sound->close();
}

}  // namespace velmora
