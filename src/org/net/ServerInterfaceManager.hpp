#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZRPCRequestObject.hpp"
#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"

namespace velmora {

class ZRPCClient;

// The game's road to the server: one call or a batch for the login or the data endpoint, with
// the session head and the connecting indicator. Failures go to the server-error command.
class ServerInterfaceManager : public Singleton<ServerInterfaceManager>, public IManager {
public:
    explicit ServerInterfaceManager(Token) {}
    ~ServerInterfaceManager() override;
    void initialize() override {}

    void callLoginServer(const std::string& name, WireValue::Array args, ZRPCResultHandler onResult = {});
    void callDataServer(const std::string& name, WireValue::Array args, ZRPCResultHandler onResult = {});
    // Batches sent so far (for tests and the debug monitor).
    int sentBatches() const { return m_sent; }

private:
    void call(const std::string& url, const std::string& name, WireValue::Array args, ZRPCResultHandler onResult);
    std::vector<std::shared_ptr<ZRPCClient>> m_clients;
    int m_sent = 0;
};

}  // namespace velmora
