#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/net/rpc/ZRPCError.hpp"
#include "lib/net/rpc/ZRPCRequestObject.hpp"
#include "lib/net/rpc/ZRPCTransport.hpp"
#include "rt/base/Result.hpp"
#include "rt/bytes/ByteArray.hpp"

namespace velmora {

// One batch: filled with calls, sent once, then alive on its own (it keeps itself alive while in
// flight) until its reply is dispatched, its error delivered or its time-out fires.
//
// Reply rules: an empty, non-inflatable or unreadable reply, a batch error, or fewer results
// than calls end the batch with an error (509, the server's id, or 509 "parameters are
// unconformity") and no call's handler runs. Otherwise completeHandle runs first, then each
// call's handlers in call order: an Error result goes to the call's error handlers, or to the
// batch's error path when it has none; then pushed calls go to ZRPCHandlePool. A handler that
// throws ends the dispatch of that reply (logged).
//
// Transport errors are re-sent at once with the same request (same body and address) while the
// re-send counter before increment does not exceed RetryTimes; the next failure ends the batch
// with (-1, "request time out"). The time-out timer (rt::Scheduler) runs from the send and is not
// restarted by re-sends; when it fires the batch ends with (0, "request time out"), the transport
// is closed and nothing that arrives later is delivered.
//
// Create it with std::make_shared (ZRPCClient does): the timer and the transport reach the batch
// through weak references.
class ZRPCRequester : public std::enable_shared_from_this<ZRPCRequester> {
public:
    using CompleteHandle = std::function<void()>;
    using ErrorHandle = std::function<void(const ZRPCError&)>;
    enum class State { Filling, InFlight, Over };

    static constexpr int RetryTimes = 3;
    static constexpr std::int64_t kDefaultTimeOutMs = 60000;

    ZRPCRequester(std::unique_ptr<ZRPCTransport> transport, CompleteHandle complete, ErrorHandle error);
    ~ZRPCRequester();
    ZRPCRequester(const ZRPCRequester&) = delete;
    ZRPCRequester& operator=(const ZRPCRequester&) = delete;

    void input(ZRPCRequestObject call);
    const std::vector<ZRPCRequestObject>& calls() const { return m_calls; }

    // Time-out delay in milliseconds; setting it stops a running timer.
    void setTimeOut(std::int64_t ms);
    std::int64_t timeOut() const { return m_timeOutMs; }

    void setHeadData(std::vector<std::uint8_t> head) { m_head = std::move(head); }
    void setTailData(std::vector<std::uint8_t> tail) { m_tail = std::move(tail); }
    const std::vector<std::uint8_t>& headData() const { return m_head; }
    const std::vector<std::uint8_t>& tailData() const { return m_tail; }
    // The uncompressed body once written by go().
    const rt::ByteArray& dataBatched() const { return m_body; }

    // Writes, compresses and POSTs the batch to url (already carrying its time stamp). Fails and
    // sends nothing when the body cannot be written (Invalid: a text over 65535 bytes) or the
    // batch was already sent (State).
    rt::Result<void> go(const std::string& url);
    // Ends the batch with an error: stops the timer, then calls errorHandle when set.
    void errorAction(const ZRPCError& error);
    void remove() {}

    State state() const { return m_state; }
    int retryPass() const { return m_retryPass; }
    const std::string& url() const { return m_request.url; }
    bool timerRunning() const { return m_timerId != 0; }

private:
    void startTimer();
    void stopTimer();
    void send();
    void onReply(std::vector<std::uint8_t> body);
    void onIOError(const std::string& text);
    void onTimeOut();
    void finish();
    void dispatch(const WireValue& results);

    std::unique_ptr<ZRPCTransport> m_transport;
    CompleteHandle m_complete;
    ErrorHandle m_error;
    std::vector<ZRPCRequestObject> m_calls;
    std::vector<std::uint8_t> m_head;
    std::vector<std::uint8_t> m_tail;
    rt::ByteArray m_body;
    rt::URLRequest m_request;
    std::int64_t m_timeOutMs = kDefaultTimeOutMs;
    std::uint64_t m_timerId = 0;
    int m_retryPass = 0;
    State m_state = State::Filling;
    std::shared_ptr<ZRPCRequester> m_self;  // keeps an in-flight batch alive
};

}  // namespace velmora
