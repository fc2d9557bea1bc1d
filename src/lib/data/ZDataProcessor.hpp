#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZRPCClient.hpp"
#include "lib/net/rpc/ZRPCError.hpp"
#include "lib/net/rpc/ZRPCRequestObject.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class ZDataBase;

// Base of the classes that fill the table store with data from the game server. It drives the
// remote-call client through the steps of a batch (open, add the call, send) and announces
// updated data with a ZDataEvent. Its reply, error and request-building steps do nothing: a
// subclass supplies them (and sets the client and builds the request object before loadData).
class ZDataProcessor : public rt::EventDispatcher {
public:
    // Course bits of loadData; each bit is tested by itself (5, open and send, works too).
    static constexpr int COURSE_READY_REQUEST = 1;
    static constexpr int COURSE_ONLY_ADD_REQUEST = 2;
    static constexpr int COURSE_READY_REQUEST_AND_ADD_REQUEST = 3;
    static constexpr int COURSE_DO_REQUEST = 4;
    static constexpr int COURSE_ADD_REQUEST_AND_DO_REQUEST = 6;
    static constexpr int COURSE_ALL_ACTION = 7;

    explicit ZDataProcessor(ZDataBase* store, std::shared_ptr<ZRPCClient> client = nullptr);
    ~ZDataProcessor() override = default;

    ZDataBase* store() const { return m_store; }

    const WireValue::Array& RequestParameter() const { return m_parameters; }
    // Stores the parameters, then rebuilds the request object.
    void setRequestParameter(WireValue::Array parameters);
    const std::shared_ptr<ZRPCRequestObject>& RequestObject() const { return m_requestObject; }

    // The reply handlers; an empty list first becomes the processor's own dataHandle alone.
    const std::vector<ZRPCResultHandler>& CallBacks();
    // Puts dataHandle in front of the caller's list (which changes) and keeps that list.
    void setCallBacks(std::vector<ZRPCResultHandler>& handlers);
    // The same for the error handlers and errorHandle.
    const std::vector<ZRPCErrorHandler>& ErrorHandles();
    void setErrorHandles(std::vector<ZRPCErrorHandler>& handlers);

    const std::shared_ptr<ZRPCClient>& RPCClient() const { return m_client; }
    void setRPCClient(std::shared_ptr<ZRPCClient> client) { m_client = std::move(client); }

    // Rebuilds the request object, then runs the course's steps in order: bit 1 opens a batch
    // (the client's default handlers), bit 2 adds the request object, bit 4 sends. A step the
    // processor lacks a client (every step) or a request object (bit 2) for is skipped. Gives the
    // client's error text of the first step that fails ("requester is null" without an open
    // batch), nothing when all ran; later steps are not run.
    [[nodiscard]] std::optional<std::string> loadData(int course = COURSE_ALL_ACTION);

    // Sends ZDataEvent "datasourceDataUpdate" without data to the listeners, at once.
    void dataUpdated();

protected:
    virtual void dataHandle(const WireValue& /*reply*/) {}
    virtual void errorHandle(const ZRPCError& /*error*/) {}
    virtual void updateRequestObject() {}
    void setRequestObject(std::shared_ptr<ZRPCRequestObject> request) { m_requestObject = std::move(request); }

private:
    ZRPCResultHandler ownDataHandle();
    ZRPCErrorHandler ownErrorHandle();

    ZDataBase* m_store;
    std::shared_ptr<ZRPCRequestObject> m_requestObject;
    std::shared_ptr<ZRPCClient> m_client;
    WireValue::Array m_parameters;
    std::vector<ZRPCResultHandler> m_callBacks;
    std::vector<ZRPCErrorHandler> m_errorHandles;
};

}  // namespace velmora
