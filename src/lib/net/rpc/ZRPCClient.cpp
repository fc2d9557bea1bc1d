/*
 * Fills one batch at a time and hands it over for sending. readyRequest creates the requester, the
 * two newRequest forms add calls to it, and doRequest sends it and then drops the client's
 * pointer, so the next batch needs another readyRequest. Handlers are chosen when the batch opens,
 * but the address is read only when it is sent.
 */
#include "lib/net/rpc/ZRPCClient.hpp"

#include <cmath>

#include "lib/net/rpc/URLLoaderTransport.hpp"
#include "rt/time/Clock.hpp"

namespace velmora {

ZRPCClient::ZRPCClient(TransportFactory factory) : m_factory(std::move(factory)) {
    if (!m_factory) m_factory = [] { return std::make_unique<URLLoaderTransport>(); };
    // The defaults outlive nothing: a batch still in flight when the client is gone stays silent.
    auto alive = aliveToken();
    m_defaultComplete = [this, alive] {
        if (alive.expired()) return;
        ZRPCEvent ev(ZRPCEvent::REQUEST_COMPLETE);
        dispatchEvent(ev);
    };
    m_defaultError = [this, alive](const ZRPCError& e) {
        if (alive.expired()) return;
        ZRPCEvent ev(ZRPCEvent::REQUEST_ERROR, e);
        dispatchEvent(ev);
    };
}

ZRPCClient::~ZRPCClient() = default;

void ZRPCClient::readyRequest(CompleteHandle complete, ErrorHandle error) {
    // The conditional makes a new function object, so a default is copied, not moved from, and
    // still serves later batches.
    m_requester = std::make_shared<ZRPCRequester>(m_factory(), complete ? std::move(complete) : m_defaultComplete,
                                                  error ? std::move(error) : m_defaultError);
}

namespace {
rt::Error requesterIsNull() { return rt::Error{rt::Error::Code::State, std::string(ZRPCError::REQUESTER_IS_NULL)}; }
}  // namespace

rt::Result<void> ZRPCClient::newRequest(std::string funcName, WireValue::Array vars,
                                        std::vector<ZRPCResultHandler> callBacks, std::int64_t timeOutMs,
                                        std::vector<ZRPCErrorHandler> errorHandles) {
    if (!m_requester) return requesterIsNull();
    m_requester->input(ZRPCRequestObject{std::move(funcName), std::move(vars), std::move(callBacks), std::move(errorHandles)});
    m_requester->setTimeOut(timeOutMs);
    return {};
}

rt::Result<void> ZRPCClient::newRequestObject(ZRPCRequestObject call) {
    if (!m_requester) return requesterIsNull();
    m_requester->input(std::move(call));
    return {};
}

rt::Result<void> ZRPCClient::doRequest() {
    // Tested before the requester: with neither an address nor an open batch, the handler gets the
    // error and the result is still success.
    if (m_uri.empty()) {
        if (m_defaultError) m_defaultError(ZRPCError(ZRPCError::CONNECT_FAIL_ID));
        return {};
    }
    if (!m_requester) return requesterIsNull();
    // Rounds down to whole milliseconds: 1.2349 s becomes 1234.
    const auto epochMs = static_cast<std::int64_t>(std::floor(rt::Clock::instance().wallSeconds() * 1000.0));
    auto sent = m_requester->go(stampedUrl(m_uri, epochMs));
    // A failed send returns before the reset, so the batch stays open with its calls.
    if (!sent.ok()) return sent;
    m_requester.reset();
    return {};
}

std::string ZRPCClient::stampedUrl(const std::string& uri, std::int64_t epochMs) {
    // With stamp 5, "a" becomes "a?t=5" and "a?x=1" becomes "a?x=1&t=5".
    return uri + (uri.find('?') == std::string::npos ? "?t=" : "&t=") + std::to_string(epochMs);
}

}  // namespace velmora
