#include "org/core/loader/AbcLoaderBase.hpp"

#include "rt/net/IOErrorEvent.hpp"
#include "rt/net/ProgressEvent.hpp"

namespace velmora {

AbcLoaderBase::AbcLoaderBase(std::string url, std::shared_ptr<AbcResponder> responder, std::string name)
    : m_url(std::move(url)),
      m_name(std::move(name)),
      m_responder(responder ? std::move(responder) : std::make_shared<AbcResponder>()) {}

AbcLoaderBase::~AbcLoaderBase() = default;

void AbcLoaderBase::startLoad() {
    m_isloading = true;
    if (m_loader) m_loader->close();
    m_loader = std::make_unique<rt::URLLoader>();
    rt::URLLoader* loader = m_loader.get();
    loader->addEventListener(rt::ProgressEvent::PROGRESS, [this, loader](rt::Event&) {
        m_progress = loader->bytesTotal() ? double(loader->bytesLoaded()) / double(loader->bytesTotal()) : 0.0;
        auto keep = shared_from_this();
        m_responder->onProgress(*this);
    });
    loader->addEventListener(rt::Event::COMPLETE, [this, loader](rt::Event&) {
        auto keep = shared_from_this();  // a callback may drop the last other reference
        finish(loader->data());
    });
    // A non-2xx status arrives as an I/O error: the failure path, never the success path.
    loader->addEventListener(rt::IOErrorEvent::IO_ERROR, [this](rt::Event&) {
        auto keep = shared_from_this();
        reportFault();
    });
    rt::URLRequest request;
    request.url = m_url;
    loader->load(request);
}

void AbcLoaderBase::stopLoad() {
    if (!m_loader) return;
    m_loader->removeAllEventListeners();
    m_loader->close();
}

void AbcLoaderBase::reportResult() {
    auto responder = m_responder;  // the callbacks may replace or drop this loader
    responder->onResult(*this);
    responder->onComplete(*this);
}

void AbcLoaderBase::reportFault() {
    auto responder = m_responder;
    responder->onFault(*this);
}

}  // namespace velmora
