// The whole reply path of the client: a batch of three calls is sent over a scripted transport
// and the input becomes its reply body (inflate, read, dispatch). The first byte picks whether
// the rest is delivered as it is or zlib-compressed first (so the reader sees real input), and
// whether handlers throw. Checks: completion runs before any result handler and at most once,
// each handler runs at most once, and a failed batch runs no result handler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>

#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ZRPCClient.hpp"
#include "lib/net/rpc/ZRPCHandlePool.hpp"
#include "rt/base/Log.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

struct Pending {
    ZRPCTransport::Handlers handlers;
    bool posted = false;
};

class FuzzTransport : public ZRPCTransport {
public:
    explicit FuzzTransport(std::shared_ptr<Pending> p) : m_p(std::move(p)) {}
    void post(const rt::URLRequest&, Handlers h) override {
        m_p->handlers = std::move(h);
        m_p->posted = true;
    }
    void close() override { m_p->handlers = {}; }

private:
    std::shared_ptr<Pending> m_p;
};

struct Counts {
    int complete = 0;
    int results[3] = {0, 0, 0};
    int ownErrors = 0;
    int batchErrors = 0;
    int pushed = 0;
    bool resultBeforeComplete = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
    rt::Clock::instance().setVirtual(true);
    ZRPCHandlePool::connect().newHandle("p", {makePushHandler([](const WireValue::Array&) {})});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const bool throwing = (mode & 2) != 0;

    auto pending = std::make_shared<Pending>();
    ZRPCClient client([pending] { return std::make_unique<FuzzTransport>(pending); });
    client.setRequestURI("http://127.0.0.1:1/vmr/gamedata.py");
    Counts n;
    int pushedCalls = 0;
    ZRPCHandlePool::connect().newHandle("q", {makePushHandler([&](const WireValue::Array&) { ++pushedCalls; })});
    client.readyRequest([&] { ++n.complete; }, [&](const ZRPCError&) { ++n.batchErrors; });
    for (int i = 0; i < 3; ++i) {
        std::vector<ZRPCErrorHandler> own;
        if (i == 1) own.push_back([&](const ZRPCError&) { ++n.ownErrors; });
        const auto added = client.newRequest("call" + std::to_string(i), {i},
                                             {[&n, i, throwing](const WireValue&) {
                                                 if (n.complete == 0) n.resultBeforeComplete = true;
                                                 ++n.results[i];
                                                 if (throwing && i == 0) throw std::runtime_error("handler failed");
                                             }},
                                             60000, std::move(own));
        check(added.ok());
    }
    check(client.doRequest().ok());
    check(pending->posted);

    std::vector<std::uint8_t> body;
    if (mode & 1)
        body = RpcBatchCodec::compress(rest);
    else
        body.assign(rest.begin(), rest.end());
    auto deliver = pending->handlers.onComplete;
    check(static_cast<bool>(deliver));
    deliver(std::move(body));

    check(!n.resultBeforeComplete);
    check(n.complete <= 1);
    for (int r : n.results) check(r <= 1);
    check(n.ownErrors <= 1);
    check(n.batchErrors <= 3);
    if (n.complete == 0) check(n.results[0] + n.results[1] + n.results[2] == 0 && n.ownErrors == 0);
    if (throwing && n.results[0] == 1) check(n.results[1] + n.results[2] + n.ownErrors == 0);
    // A second delivery for the same batch is dropped.
    if (auto again = pending->handlers.onComplete) again(std::vector<std::uint8_t>{});
    check(n.complete <= 1);

    ZRPCHandlePool::connect().removeHandle("q");
    rt::Scheduler::instance().clear();
    return 0;
}
