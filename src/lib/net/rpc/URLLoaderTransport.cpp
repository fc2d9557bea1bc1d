/*
 * Passes the loader's completion data or error text to the handlers from the latest post(), which
 * replace any earlier set.
 */
#include "lib/net/rpc/URLLoaderTransport.hpp"

namespace velmora {

URLLoaderTransport::URLLoaderTransport() {
    // Handlers are copied before the call: a handler may destroy this transport.
    m_loader.addEventListener(rt::Event::COMPLETE, [this](rt::Event&) {
        auto fn = m_handlers.onComplete;
        if (fn) fn(m_loader.data());
    });
    m_loader.addEventListener(rt::IOErrorEvent::IO_ERROR, [this](rt::Event& e) {
        auto fn = m_handlers.onIOError;
        auto* io = dynamic_cast<rt::IOErrorEvent*>(&e);
        if (fn) fn(io ? io->text() : std::string("I/O error"));
    });
}

URLLoaderTransport::~URLLoaderTransport() { m_loader.close(); }

void URLLoaderTransport::post(const rt::URLRequest& request, Handlers handlers) {
    // Set before load(), so an event raised during that call already finds this request's
    // handlers.
    m_handlers = std::move(handlers);
    m_loader.load(request);
}

void URLLoaderTransport::close() {
    m_loader.close();
    // With empty handlers, a late event finds no function to call and is ignored.
    m_handlers = {};
}

}  // namespace velmora
