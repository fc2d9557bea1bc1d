#pragma once
// The remote calls of a controller test over a transport whose replies the test gives by hand:
// the facade pointed at it, the calls it was sent (name and arguments, in order) and the reply to
// the last batch.
#include <vector>

#include "../lib/net/rpc/ScriptedTransport.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/net/ServerInterfaceManager.hpp"

namespace velmora::testing {

inline void useScriptedNet(rpctest::ScriptedNet& net) {
    GlobalManager::instance().dataURL_out = "http://127.0.0.1:8790/vmr/gamedata.py";
    ServerInterfaceManager::instance().setTransportFactory(net.factory());
}

inline std::vector<RpcCall> postedCalls(const rpctest::ScriptedNet& net) {
    std::vector<RpcCall> out;
    for (const auto& ch : net.channels)
        for (const auto& post : ch->posts)
            for (auto& call : RpcBatchCodec::decodeRequest(post.body).calls) out.push_back(call);
    return out;
}

// One result for the last batch sent.
inline void replyLast(rpctest::ScriptedNet& net, WireValue result) {
    net.last().reply(*RpcBatchCodec::encodeReply({std::move(result)}));
}

}  // namespace velmora::testing
