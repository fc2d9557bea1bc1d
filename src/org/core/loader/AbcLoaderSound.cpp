#include "org/core/loader/AbcLoaderSound.hpp"

#include <exception>

#include "rt/app/Log.hpp"
#include "rt/sound/Sound.hpp"

namespace velmora {

AbcLoaderSound::AbcLoaderSound(std::string url, std::shared_ptr<AbcResponder> responder, std::string name)
    : m_url(std::move(url)),
      m_name(std::move(name)),
      m_responder(responder ? std::move(responder) : std::make_shared<AbcResponder>()) {}

AbcLoaderSound::~AbcLoaderSound() {
    if (m_sound) m_sound->removeAllEventListeners();
}

void AbcLoaderSound::startLoad() {
    m_isloading = true;
    if (m_sound) {
        m_sound->removeAllEventListeners();
        m_sound->close();
    }
    m_sound = std::make_shared<rt::Sound>();
    rt::Sound* s = m_sound.get();
    s->addEventListener(rt::ProgressEvent::PROGRESS, [this, s](rt::Event&) {
        m_progress = s->bytesTotal() ? double(s->bytesLoaded()) / double(s->bytesTotal()) : 0.0;
        auto keep = shared_from_this();
        m_responder->onProgress(*this);
    });
    s->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) {
        auto keep = shared_from_this();
        auto responder = m_responder;
        // An error raised by either callback is reported through the fault callback.
        try {
            responder->onResult(*this);
            responder->onComplete(*this);
        } catch (const std::exception& e) {
            rt::logWarn("loader", std::string("sound handler failed: ") + e.what());
            responder->onFault(*this);
        }
    });
    s->addEventListener(rt::IOErrorEvent::IO_ERROR, [this](rt::Event&) {
        auto keep = shared_from_this();
        auto responder = m_responder;
        responder->onFault(*this);
    });
    s->load(m_url);
}

void AbcLoaderSound::stopLoad() {
    if (!m_sound) return;
    m_sound->removeAllEventListeners();
    m_sound->close();
}

}  // namespace velmora
