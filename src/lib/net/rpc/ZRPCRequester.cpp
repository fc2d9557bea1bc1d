/*
 * Packs queued calls into one compressed POST, then turns the reply, a transport failure or the
 * timer into handler calls. go() writes the body, moves the state from Filling to InFlight, sends
 * and starts the timer. The callbacks of transport and timer hold weak references and do nothing
 * unless the state is still InFlight. finish() moves it to Over before handlers run, so one batch
 * has one outcome.
 */
#include "lib/net/rpc/ZRPCRequester.hpp"

#include <exception>

#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ZDataPackager.hpp"
#include "lib/net/rpc/ZRPCHandlePool.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/bytes/Zlib.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {

namespace {
constexpr const char* kTag = "rpc";

// Runs a handler; a throwing handler is logged and reported as false.
template <class F>
bool guarded(const char* what, F&& f) {
    // The second catch takes thrown values not derived from std::exception, so no exception leaves
    // a handler and dispatch() can stop on the false result.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        rt::logError(kTag, std::string(what) + " threw: " + e.what());
    } catch (...) {
        rt::logError(kTag, std::string(what) + " threw");
    }
    return false;
}
}  // namespace

ZRPCRequester::ZRPCRequester(std::unique_ptr<ZRPCTransport> transport, CompleteHandle complete, ErrorHandle error)
    : m_transport(std::move(transport)), m_complete(std::move(complete)), m_error(std::move(error)) {}

ZRPCRequester::~ZRPCRequester() {
    stopTimer();
    if (m_transport) m_transport->close();
}

void ZRPCRequester::input(ZRPCRequestObject call) { m_calls.push_back(std::move(call)); }

void ZRPCRequester::setTimeOut(std::int64_t ms) {
    // The new delay is read at the next startTimer(), which go() calls.
    stopTimer();
    m_timeOutMs = ms;
}

void ZRPCRequester::startTimer() {
    stopTimer();
    // A strong reference here would let the scheduler keep a finished batch alive until the timer
    // fired.
    std::weak_ptr<ZRPCRequester> weak = weak_from_this();
    m_timerId = rt::Scheduler::instance().setTimeout(m_timeOutMs, [weak] {
        if (auto self = weak.lock()) self->onTimeOut();
    });
}

void ZRPCRequester::stopTimer() {
    // Zero means no timer is running, which makes repeated stops harmless.
    if (m_timerId == 0) return;
    rt::Scheduler::instance().clearTimeout(m_timerId);
    m_timerId = 0;
}

rt::Result<void> ZRPCRequester::go(const std::string& url) {
    using Code = rt::Error::Code;
    // The state leaves Filling only after the whole body is written, so an Invalid result leaves
    // the batch unsent and still Filling.
    if (m_state != State::Filling) return rt::Error{Code::State, "batch already sent"};
    if (!m_transport) return rt::Error{Code::State, "no transport"};
    ZDataPackager p;
    p.data().writeBytes(m_head.data(), m_head.size());
    // Each call is its name followed by its argument array. No call count is written here; bytes
    // around the calls come from the head and tail data.
    for (const auto& c : m_calls) {
        if (!p.writeUTFString(c.funcName))
            return rt::Error{Code::Invalid, "call name longer than 65535 bytes: " + c.funcName.substr(0, 64)};
        if (!p.writeArray(c.vars))
            return rt::Error{Code::Invalid,
                             "a text in the arguments of \"" + c.funcName + "\" is longer than 65535 bytes"};
    }
    p.data().writeBytes(m_tail.data(), m_tail.size());
    m_body = std::move(p.data());
    // Rewound so that a reader of dataBatched() starts at the first byte.
    m_body.setPosition(0);

    m_request = rt::URLRequest{};
    m_request.url = url;
    m_request.method = "POST";
    m_request.contentType = "application/octet-stream";
    m_request.data = rt::zlib::compress(m_body.bytes());

    m_state = State::InFlight;
    // From here the batch owns itself, so the caller may drop its reference; finish() or a world
    // reset breaks the cycle.
    m_self = weak_from_this().lock();
    // A world reset abandons the batch: no handler runs and the batch lets go of itself.
    rt::WorldRegistry::add(this, "batch in flight", rt::WorldRegistry::Kind::Drop, [this] {
        // The reference moves into a local, so the batch can be destroyed only after the timer is
        // stopped and the members are no longer needed.
        m_state = State::Over;
        stopTimer();
        auto self = std::move(m_self);
    });
    send();
    startTimer();
    return {};
}

void ZRPCRequester::send() {
    std::weak_ptr<ZRPCRequester> weak = weak_from_this();
    ZRPCTransport::Handlers h;
    // Handlers are built anew for each post because they are moved into the transport, while
    // m_request stays unchanged for a re-send.
    h.onComplete = [weak](std::vector<std::uint8_t> body) {
        if (auto self = weak.lock()) self->onReply(std::move(body));
    };
    h.onIOError = [weak](const std::string& text) {
        if (auto self = weak.lock()) self->onIOError(text);
    };
    m_transport->post(m_request, std::move(h));
}

// Callers need their own strong reference, since releasing m_self may drop the last other one.
void ZRPCRequester::finish() {
    m_state = State::Over;
    stopTimer();
    rt::WorldRegistry::remove(this);
    // The caller holds its own reference for the rest of the current call.
    m_self.reset();
}

void ZRPCRequester::errorAction(const ZRPCError& error) {
    stopTimer();
    if (m_error) guarded("error handler", [&] { m_error(error); });
}

void ZRPCRequester::onReply(std::vector<std::uint8_t> body) {
    if (m_state != State::InFlight) return;
    // Keeps the batch alive past finish(), because the error path and dispatch() still use its
    // members.
    auto keep = shared_from_this();
    stopTimer();
    auto reply = RpcBatchCodec::decodeReply(body);
    if (reply.kind != RpcBatchCodec::Reply::Kind::Results) {
        if (reply.kind == RpcBatchCodec::Reply::Kind::Malformed)
            rt::logWarn(kTag, "unreadable reply from " + m_request.url + ": " + reply.failure);
        finish();
        errorAction(reply.error);
        return;
    }
    // Results match calls by position, so a short reply can't be assigned. More results than calls
    // are fine: the surplus is pushed calls.
    if (reply.results.size() < m_calls.size()) {
        finish();
        errorAction(ZRPCError(ZRPCError::CONNECT_FAIL_ID, ZRPCError::PARAMETERS_ARE_UNCONFORMITY));
        return;
    }
    finish();
    dispatch(reply.results);
}

void ZRPCRequester::dispatch(const WireValue& results) {
    // An unset completion handler is skipped; one that throws ends the dispatch before any call's
    // handler runs.
    if (m_complete && !guarded("completion handler", m_complete)) return;
    const auto& items = results.items();
    for (std::size_t i = 0; i < m_calls.size(); ++i) {
        const auto& call = m_calls[i];
        const WireValue& r = items[i];
        if (r.isError()) {
            // Without handlers of its own, the call's error goes to the batch's handler, and the
            // loop goes on to the next call unless that handler throws.
            if (call.errorHandles.empty()) {
                bool ok = true;
                if (m_error) ok = guarded("error handler", [&] { m_error(r.error()); });
                if (!ok) return;
                continue;
            }
            for (const auto& h : call.errorHandles)
                if (h && !guarded("error handler", [&] { h(r.error()); })) return;
            continue;
        }
        for (const auto& h : call.callBacks)
            if (h && !guarded("result handler", [&] { h(r); })) return;
    }
    // With 3 calls and 5 results, items 3 and 4 are pushed calls.
    for (std::size_t i = m_calls.size(); i < items.size(); ++i) {
        const WireValue& pushed = items[i];
        if (!pushed.isArray() || !pushed[0].isText()) {
            rt::logWarn(kTag, "ignoring a pushed call that is not [name, arguments]: " + pushed.toString().substr(0, 80));
            continue;
        }
        if (!guarded("pushed call handler", [&] { ZRPCHandlePool::connect().call(pushed[0].text(), pushed[1].items()); }))
            return;
    }
}

void ZRPCRequester::onIOError(const std::string& text) {
    if (m_state != State::InFlight) return;
    auto keep = shared_from_this();
    // The old value is compared, so values 0 to 3 give four re-sends and the fifth failure ends
    // the batch.
    const int before = m_retryPass++;
    if (before <= RetryTimes) {
        rt::logWarn(kTag, "request failed (" + text + "), sending again: " + m_request.url);
        // The timer keeps running, so all attempts share one time-out.
        send();
        return;
    }
    finish();
    errorAction(ZRPCError(-1, ZRPCError::TIME_OUT));
}

void ZRPCRequester::onTimeOut() {
    // The timer has already fired, so its id is cleared and finish() has nothing to cancel.
    m_timerId = 0;
    if (m_state != State::InFlight) return;
    auto keep = shared_from_this();
    // Closing first silences the transport before the error handler runs.
    if (m_transport) m_transport->close();
    m_complete = nullptr;
    finish();
    errorAction(ZRPCError(0, ZRPCError::TIME_OUT));
}

}  // namespace velmora
