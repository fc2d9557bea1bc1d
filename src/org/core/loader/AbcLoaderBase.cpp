/*
 * Runs one HTTP load from address check to responder callback. startLoad refuses an unusable
 * address at once, otherwise wires progress, completion and error events to the responder, and a
 * received body goes through finish(), which the subclass ends with reportResult or reportFault.
 * The loader must be owned by a shared_ptr, because its callbacks use shared_from_this.
 */
#include "org/core/loader/AbcLoaderBase.hpp"

#include <cctype>

#include "rt/base/Log.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/IOErrorEvent.hpp"
#include "rt/net/ProgressEvent.hpp"

namespace velmora {

AbcLoaderBase::AbcLoaderBase(std::string url, std::shared_ptr<AbcResponder> responder, std::string name)
    : AbcLoaderCommon(std::move(url), std::move(responder), std::move(name)) {}

AbcLoaderBase::~AbcLoaderBase() = default;

namespace {
// Whether the platform's loader can take the address at all.
bool issuable(const std::string& url) {
    if (url.empty()) return false;
    const auto colon = url.find(':');
    const auto slash = url.find('/');
    // A colon marks a scheme only when it comes before the first slash. "data:x" gives the scheme
    // "data" and is refused, while "img/a:b.png" has its slash at 3 and colon at 5, so it is
    // checked as a relative path.
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
        std::string scheme = url.substr(0, colon);
        for (auto& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
        return scheme == "http" || scheme == "https";
    }
    return rt::AssetRoots::isSafeRelative(url);
}
}  // namespace

void AbcLoaderBase::startLoad() {
    markStarted();
    m_errorText.clear();
    if (!issuable(url())) {
        m_errorText = url() + "路径不存在!";
        rt::logError("loader", m_errorText);
        auto keep = shared_from_this();
        reportFault();
        return;
    }
    if (m_loader) m_loader->close();
    m_loader = std::make_unique<rt::URLLoader>();
    rt::URLLoader* loader = m_loader.get();
    loader->addEventListener(rt::ProgressEvent::PROGRESS, [this, loader](rt::Event&) {
        // Updated before the callback so that the responder reads the new ratio.
        setProgress(loader->bytesLoaded(), loader->bytesTotal());
        auto keep = shared_from_this();
        responder()->onProgress(*this);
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
    request.url = url();
    loader->load(request);
}

// isloading() stays true after a stop, so AbcLoaderQueue::startQueue will not start this loader
// again.
void AbcLoaderBase::stopLoad() {
    if (!m_loader) return;
    // Listeners go first, so no event raised by closing can reach the responder.
    m_loader->removeAllEventListeners();
    m_loader->close();
}

void AbcLoaderBase::reportResult() {
    auto r = responder();
    r->onResult(*this);
    r->onComplete(*this);
}

void AbcLoaderBase::reportFault() { responder()->onFault(*this); }

}  // namespace velmora
