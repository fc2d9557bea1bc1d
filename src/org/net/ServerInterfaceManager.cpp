#include "org/net/ServerInterfaceManager.hpp"

#include "game/data/PlayerData.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ZRPCClient.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/err/Err_Server_VO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "rt/base/Log.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {

ServerInterfaceManager::~ServerInterfaceManager() = default;

void ServerInterfaceManager::callLoginServer(const std::string& name, WireValue::Array args,
                                             ZRPCResultHandler onResult) {
    call(GlobalManager::instance().loginURL_out, name, std::move(args), std::move(onResult));
}

void ServerInterfaceManager::callDataServer(const std::string& name, WireValue::Array args,
                                            ZRPCResultHandler onResult) {
    call(GlobalManager::instance().dataURL_out, name, std::move(args), std::move(onResult));
}

void ServerInterfaceManager::call(const std::string& url, const std::string& name, WireValue::Array args,
                                  ZRPCResultHandler onResult) {
    auto client = std::make_shared<ZRPCClient>();
    client->setRequestURI(url);
    std::weak_ptr<ZRPCClient> weak = client;
    // The client is released on a later turn: it is still running this callback.
    auto release = [this, weak] {
        rt::Scheduler::instance().setTimeout(0, [this, weak] {
            if (auto c = weak.lock()) std::erase(m_clients, c);
        });
    };
    auto finished = [release] {
        Connecting_CP::hideConnecting();
        release();
    };
    auto failed = [release](const ZRPCError& e) {
        Connecting_CP::hideConnecting();
        AbcDispatcher::dispatchEvent(ComController_org::instance().Err_Server_COM,
                                     std::make_shared<Err_Server_VO>(e.id(), e.msg()));
        release();
    };
    client->readyRequest(finished, failed);
    auto head = RpcBatchCodec::encodeHead({PlayerData::idArr.begin(), PlayerData::idArr.end()});
    if (head && client->requester()) client->requester()->setHeadData(std::move(*head));
    std::vector<ZRPCResultHandler> handlers;
    if (onResult) handlers.push_back(std::move(onResult));
    if (auto added = client->newRequest(name, std::move(args), std::move(handlers)); !added.ok()) {
        rt::logError("server", "cannot add call " + name + ": " + added.message());
        return;
    }
    Connecting_CP::showConnecting();
    if (auto sent = client->doRequest(); !sent.ok()) {
        rt::logError("server", "cannot send " + name + ": " + sent.message());
        Connecting_CP::hideConnecting();
        return;
    }
    ++m_sent;
    m_clients.push_back(client);
}

}  // namespace velmora
