#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ZRPCClient.hpp"
#include "lib/net/rpc/ZRPCTransport.hpp"

namespace velmora::rpctest {

// A transport whose answers the test gives by hand. Every transport made by factory() gets a
// Channel that outlives it, so tests can look at what was posted after the batch is over.
class ScriptedNet {
public:
    struct Post {
        std::string url;
        std::string method;
        std::string contentType;
        std::vector<std::uint8_t> body;
    };
    struct Channel {
        std::vector<Post> posts;
        ZRPCTransport::Handlers handlers;      // current, cleared by close()
        ZRPCTransport::Handlers lastHandlers;  // kept, to play a misbehaving late delivery
        bool waiting = false;                  // a post is waiting for its answer
        bool closed = false;
        bool destroyed = false;

        void reply(std::vector<std::uint8_t> body) {
            waiting = false;
            auto fn = handlers.onComplete;
            if (fn) fn(std::move(body));
        }
        void ioError(const std::string& text = "connection refused") {
            waiting = false;
            auto fn = handlers.onIOError;
            if (fn) fn(text);
        }
        // Delivers through the handlers of the last post even after close().
        void lateReply(std::vector<std::uint8_t> body) {
            auto fn = lastHandlers.onComplete;
            if (fn) fn(std::move(body));
        }
        void lateIOError() {
            auto fn = lastHandlers.onIOError;
            if (fn) fn("late");
        }
    };

    class Transport : public ZRPCTransport {
    public:
        explicit Transport(std::shared_ptr<Channel> c) : m_c(std::move(c)) {}
        ~Transport() override { m_c->destroyed = true; }
        void post(const rt::URLRequest& r, Handlers h) override {
            m_c->posts.push_back(Post{r.url, r.method, r.contentType, r.data});
            m_c->handlers = h;
            m_c->lastHandlers = std::move(h);
            m_c->waiting = true;
        }
        void close() override {
            m_c->closed = true;
            m_c->waiting = false;
            m_c->handlers = {};
        }

    private:
        std::shared_ptr<Channel> m_c;
    };

    ZRPCClient::TransportFactory factory() {
        return [this] {
            channels.push_back(std::make_shared<Channel>());
            return std::make_unique<Transport>(channels.back());
        };
    }
    Channel& last() { return *channels.back(); }
    // Every call posted so far, decoded, in posting order.
    std::vector<RpcCall> calls() const {
        std::vector<RpcCall> out;
        for (const auto& ch : channels)
            for (const auto& post : ch->posts)
                for (auto& call : RpcBatchCodec::decodeRequest(post.body).calls) out.push_back(call);
        return out;
    }

    std::vector<std::shared_ptr<Channel>> channels;
};

}  // namespace velmora::rpctest
