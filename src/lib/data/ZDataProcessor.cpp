/*
 * Takes the client through a request batch and builds handler lists that start with the
 * processor's own handlers. loadData() has the subclass rebuild the request object, then runs the
 * chosen steps until adding or sending fails. It announces nothing itself; dataUpdated() is a
 * separate call.
 */
#include "lib/data/ZDataProcessor.hpp"

#include <optional>
#include <string>
#include <type_traits>

#include "lib/event/ZDataEvent.hpp"

namespace velmora {

namespace {
// The failure text of a client step's outcome (an error text, or a result with ok()/message()).
template <class R>
std::optional<std::string> failureOf(const R& r) {
    // Decided at compile time, so ok() and message() are needed only from result types that are
    // not an optional text.
    if constexpr (std::is_same_v<R, std::optional<std::string>>) {
        return r;
    } else {
        if (r.ok()) return std::nullopt;
        return std::string(r.message());
    }
}
}  // namespace

ZDataProcessor::ZDataProcessor(ZDataBase* store, std::shared_ptr<ZRPCClient> client)
    : m_store(store), m_client(std::move(client)) {}

void ZDataProcessor::setRequestParameter(WireValue::Array parameters) {
    // Stored before the rebuild, so an override of updateRequestObject() can read the new
    // parameters.
    m_parameters = std::move(parameters);
    updateRequestObject();
}

// The handlers given to the client call back only while the processor lives.
ZRPCResultHandler ZDataProcessor::ownDataHandle() {
    // The token is tested before the captured this is used, so a reply arriving after the
    // processor is gone is dropped.
    return [this, alive = aliveToken()](const WireValue& reply) {
        if (alive.lock()) dataHandle(reply);
    };
}
ZRPCErrorHandler ZDataProcessor::ownErrorHandle() {
    return [this, alive = aliveToken()](const ZRPCError& e) {
        if (alive.lock()) errorHandle(e);
    };
}

const std::vector<ZRPCResultHandler>& ZDataProcessor::CallBacks() {
    // Once filled, the list is no longer empty, so repeated reads do not add the handler again.
    if (m_callBacks.empty()) m_callBacks.push_back(ownDataHandle());
    return m_callBacks;
}
void ZDataProcessor::setCallBacks(std::vector<ZRPCResultHandler>& handlers) {
    // A caller's list {a, b} becomes {dataHandle, a, b}, and the copy kept here is the same.
    handlers.insert(handlers.begin(), ownDataHandle());
    m_callBacks = handlers;
}
const std::vector<ZRPCErrorHandler>& ZDataProcessor::ErrorHandles() {
    if (m_errorHandles.empty()) m_errorHandles.push_back(ownErrorHandle());
    return m_errorHandles;
}
void ZDataProcessor::setErrorHandles(std::vector<ZRPCErrorHandler>& handlers) {
    handlers.insert(handlers.begin(), ownErrorHandle());
    m_errorHandles = handlers;
}

std::optional<std::string> ZDataProcessor::loadData(int course) {
    // Runs ahead of the client check, so the request object is rebuilt even when no client is set.
    updateRequestObject();
    if (!m_client) return std::nullopt;
    // Course 6 (2 + 4) skips this step and relies on a batch opened earlier.
    if (course & COURSE_READY_REQUEST) m_client->readyRequest();
    if ((course & COURSE_ONLY_ADD_REQUEST) && m_requestObject) {
        // Returning here keeps a batch whose call could not be added from being sent.
        if (auto failure = failureOf(m_client->newRequestObject(*m_requestObject))) return failure;
    }
    if (course & COURSE_DO_REQUEST) {
        if (auto failure = failureOf(m_client->doRequest())) return failure;
    }
    return std::nullopt;
}

void ZDataProcessor::dataUpdated() {
    ZDataEvent e(ZDataEvent::DATASOURCE_DATA_UPDATE);
    dispatchEvent(e);
}

}  // namespace velmora
