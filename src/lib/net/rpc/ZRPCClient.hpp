#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/net/rpc/ZRPCEvent.hpp"
#include "lib/net/rpc/ZRPCRequester.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

// Sends batches of named calls to one endpoint. Use in this order: readyRequest (open a batch),
// newRequest for each call, doRequest (send and forget the batch). Any number of sent batches
// may be in flight at once.
//
// The default handlers dispatch ZRPCEvent::REQUEST_COMPLETE / REQUEST_ERROR (with the ZRPCError
// as data) on the client; setDefaultCompleteHandle / setDefaultErrorHandle replace them. Calls
// that cannot be made ("requester is null": no open batch) fail with an Error::Code::State.
class ZRPCClient : public rt::EventDispatcher {
public:
    using TransportFactory = std::function<std::unique_ptr<ZRPCTransport>()>;
    using CompleteHandle = ZRPCRequester::CompleteHandle;
    using ErrorHandle = ZRPCRequester::ErrorHandle;

    // Without a factory, batches go over the platform's URL loader.
    explicit ZRPCClient(TransportFactory factory = {});
    ~ZRPCClient() override;

    void setRequestURI(std::string uri) { m_uri = std::move(uri); }
    const std::string& requestURI() const { return m_uri; }

    void setDefaultCompleteHandle(CompleteHandle h) { m_defaultComplete = std::move(h); }
    void setDefaultErrorHandle(ErrorHandle h) { m_defaultError = std::move(h); }
    const CompleteHandle& defaultCompleteHandle() const { return m_defaultComplete; }
    const ErrorHandle& defaultErrorHandle() const { return m_defaultError; }

    // Opens a new batch (replacing one still open) with these handlers; an absent one is the
    // client's default handler at this moment.
    void readyRequest(CompleteHandle complete = {}, ErrorHandle error = {});
    // Adds a call and sets the batch's time-out to timeOutMs (the last call added decides).
    rt::Result<void> newRequest(std::string funcName, WireValue::Array vars,
                                std::vector<ZRPCResultHandler> callBacks = {},
                                std::int64_t timeOutMs = ZRPCRequester::kDefaultTimeOutMs,
                                std::vector<ZRPCErrorHandler> errorHandles = {});
    // Adds a prepared call; the time-out stays as it is.
    rt::Result<void> newRequestObject(ZRPCRequestObject call);
    // Sends the open batch to requestURI + "?t=<epoch ms>" ("&t=" when the address has a "?").
    // With no address set: defaultErrorHandle gets ZRPCError(509), nothing is sent and the batch
    // stays open (and the call succeeds: the error went to the handler). Fails when no batch is
    // open or the body cannot be written.
    rt::Result<void> doRequest();

    // The batch being filled (null when none), e.g. to set its head.
    const std::shared_ptr<ZRPCRequester>& requester() const { return m_requester; }

    // The address with its time stamp for the given epoch milliseconds.
    static std::string stampedUrl(const std::string& uri, std::int64_t epochMs);

private:
    TransportFactory m_factory;
    std::string m_uri;
    std::shared_ptr<ZRPCRequester> m_requester;
    CompleteHandle m_defaultComplete;
    ErrorHandle m_defaultError;
};

}  // namespace velmora
