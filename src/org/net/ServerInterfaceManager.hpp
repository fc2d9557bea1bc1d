#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZRPCClient.hpp"
#include "lib/net/rpc/ZRPCError.hpp"
#include "lib/net/rpc/ZRPCRequestObject.hpp"
#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"
#include "org/net/AbcRPCClient.hpp"

namespace velmora {

// The game's one door to the game server: single calls and batches for the login and the data
// endpoint, each headed by the session ids of PlayerData::idArr, with the connecting indicator
// shown while a batch is out and hidden as soon as its reply is read.
//
// Every failure follows one policy, applied to the batch that failed:
//  801  the server's text before "::" in the message box; on OK the address after it is opened;
//  800  the forced-logout message; on OK back to the title screen;
//  -1 or "request time out"  the time-out message; on OK that batch is sent again whole (fresh
//       head and time stamp);
//  otherwise  the failed call's error callback (callDataServer), given the server's text in the
//       player's language ("English&&Japanese"), else the server-error command.
// Several batches may be in flight; each failure is judged by its own batch, never by whichever
// call was made last.
class ServerInterfaceManager : public Singleton<ServerInterfaceManager>, public IManager {
public:
    // One call: name, arguments, result handlers, time-out and error handlers of its own (the last
    // two are not used in a batch).
    struct Request {
        Request() = default;
        Request(std::string n, WireValue::Array a = {}, std::vector<ZRPCResultHandler> cb = {},
                std::int64_t t = ZRPCRequester::kDefaultTimeOutMs, std::vector<ZRPCErrorHandler> eh = {})
            : name(std::move(n)),
              args(std::move(a)),
              callBacks(std::move(cb)),
              timeOut(t),
              errorHandles(std::move(eh)) {}
        std::string name;
        WireValue::Array args;
        std::vector<ZRPCResultHandler> callBacks;
        std::int64_t timeOut = ZRPCRequester::kDefaultTimeOutMs;
        std::vector<ZRPCErrorHandler> errorHandles;
    };
    // What an error callback receives: the server's text in the player's language.
    struct ErrorRecord {
        std::string msg;
    };
    using ErrorCallback = std::function<void(const ErrorRecord&)>;
    using JsonHandler = std::function<void(const nlohmann::json&)>;
    using HttpErrorHandler = std::function<void(const std::string&)>;

    explicit ServerInterfaceManager(Token) {}
    ~ServerInterfaceManager() override;
    void initialize() override {}

    void callLoginServer(Request request);
    void callDataServer(Request request, ErrorCallback errorCallback = {});
    // A batch on the data endpoint. With an error callback, a remote error of the batch's last
    // call, or of the batch as a whole, goes to it as for a single call; errors of the other calls
    // take the common policy.
    void callMoreRequest(std::vector<Request> requests, ErrorCallback lastCallError = {});
    void callLoginRequest(std::vector<Request> requests);
    // Shorthands of a single call with one result handler.
    void callLoginServer(const std::string& name, WireValue::Array args, ZRPCResultHandler onResult = {});
    void callDataServer(const std::string& name, WireValue::Array args, ZRPCResultHandler onResult = {},
                        ErrorCallback errorCallback = {});

    // The account-name check: GET verifyUrl?name=...; the reply's JSON object to the handler.
    void callVerifyName(const std::string& name, JsonHandler handler);
    // The web registration: a form POST to lpRegisterUrl, over HTTPS (plain HTTP only to this
    // machine), so the password never travels in a query or in the clear.
    void callLpRegister(const std::string& name, const std::string& password, const std::string& repassword,
                        JsonHandler handler);
    // A plain request with URL-encoded fields (GET: as the query; POST: as the body). The reply's
    // flat JSON object goes to the handler; an I/O error or a refused address to onError.
    void httpRequest(const std::string& address, std::vector<std::pair<std::string, std::string>> fields,
                     JsonHandler handler, HttpErrorHandler onError = {}, bool post = false);

    // The JSON object in a reply text: from its first "{" to its last "}"; discarded when none.
    static nlohmann::json parseReplyObject(const std::string& text);
    // The part of a server message for the player's language: after "&&" in Japanese, else before.
    static std::string messageForLanguage(const std::string& message);

    // The transport of clients made from now on (tests); the platform's URL loader by default.
    void setTransportFactory(ZRPCClient::TransportFactory factory) { m_factory = std::move(factory); }
    // The endpoint clients, null until their first call.
    AbcRPCClient* loginRPC() const { return m_loginRPC.get(); }
    AbcRPCClient* dataRPC() const { return m_dataRPC.get(); }
    // Batches sent so far (re-sent ones included).
    int sentBatches() const { return m_sent; }

private:
    enum class Operation { LoginServer, DataServer, MoreRequest, LoginRequest };
    struct Batch {
        Operation op;
        std::vector<Request> calls;
        ErrorCallback errorCallback;
    };
    void send(const std::shared_ptr<Batch>& batch);
    // useCallback false: the batch's error callback is passed over (errors of a batch's other calls).
    void policy(const std::shared_ptr<Batch>& batch, const ZRPCError& error, bool useCallback = true);
    AbcRPCClient& client(bool login);

    ZRPCClient::TransportFactory m_factory;
    std::unique_ptr<AbcRPCClient> m_loginRPC;
    std::unique_ptr<AbcRPCClient> m_dataRPC;
    std::vector<std::shared_ptr<void>> m_http;  // plain requests in flight
    int m_sent = 0;
};

}  // namespace velmora
