/*
 * Sends remote calls to the login and data endpoints and deals with their failures, and makes
 * plain HTTP requests beside them. The call methods wrap their requests in a shared Batch, and
 * send picks the endpoint's client, opens a batch with a head, adds the calls and sends them. The
 * handlers hold on to that Batch, so policy can tell which one failed and send it again after a
 * time-out. The plain requests do not use the clients: httpRequest keeps each loader in m_http
 * until its reply or error has been handled.
 */
#include "org/net/ServerInterfaceManager.hpp"

#include "game/data/PlayerData.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/err/Err_Server_VO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/AbcRPCClient.hpp"
#include "rt/base/Log.hpp"
#include "rt/events/Event.hpp"
#include "rt/net/IOErrorEvent.hpp"
#include "rt/net/URLLoader.hpp"
#include "rt/net/UrlOpener.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {
namespace {

constexpr const char* kTag = "server";

// Whether an operation of the client failed, and why (its result: ok() and message(), or an
// optional error text).
template <class R>
bool failed(const R& result, std::string& why) {
    // The branch is chosen at compile time by whether the result type has ok(). In the second form
    // a result that holds a value means failure, the reverse of the first form.
    if constexpr (requires { result.ok(); }) {
        if (result.ok()) return false;
        why = result.message();
    } else {
        if (!result) return false;
        why = *result;
    }
    return true;
}

// Whether an address may carry a password: HTTPS, or plain HTTP to this machine.
bool secureEnough(const std::string& address) {
    // With start position 0, rfind can match only at the beginning, so it serves as a starts-with
    // test.
    if (address.rfind("https://", 0) == 0) return true;
    for (const char* local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                              "http://[::1]:", "http://[::1]/"})
        if (address.rfind(local, 0) == 0) return true;
    return false;
}

}  // namespace

ServerInterfaceManager::~ServerInterfaceManager() = default;

// ---------------------------------------------------------------- calls

void ServerInterfaceManager::callLoginServer(Request request) {
    send(std::make_shared<Batch>(Batch{Operation::LoginServer, {std::move(request)}, {}}));
}

void ServerInterfaceManager::callDataServer(Request request, ErrorCallback errorCallback) {
    send(std::make_shared<Batch>(Batch{Operation::DataServer, {std::move(request)}, std::move(errorCallback)}));
}

void ServerInterfaceManager::callMoreRequest(std::vector<Request> requests, ErrorCallback lastCallError) {
    send(std::make_shared<Batch>(Batch{Operation::MoreRequest, std::move(requests), std::move(lastCallError)}));
}

void ServerInterfaceManager::callLoginRequest(std::vector<Request> requests) {
    send(std::make_shared<Batch>(Batch{Operation::LoginRequest, std::move(requests), {}}));
}

void ServerInterfaceManager::callLoginServer(const std::string& name, WireValue::Array args,
                                             ZRPCResultHandler onResult) {
    Request r{name, std::move(args), {}};
    // An empty handler is left out, so callBacks stays empty instead of holding a function that
    // cannot be called.
    if (onResult) r.callBacks.push_back(std::move(onResult));
    callLoginServer(std::move(r));
}

void ServerInterfaceManager::callDataServer(const std::string& name, WireValue::Array args, ZRPCResultHandler onResult,
                                            ErrorCallback errorCallback) {
    Request r{name, std::move(args), {}};
    if (onResult) r.callBacks.push_back(std::move(onResult));
    callDataServer(std::move(r), std::move(errorCallback));
}

AbcRPCClient& ServerInterfaceManager::client(bool login) {
    auto& slot = login ? m_loginRPC : m_dataRPC;
    // Made at the endpoint's first call and reused after that, so a transport factory set later
    // has no effect on a client that already exists.
    if (!slot) {
        slot = std::make_unique<AbcRPCClient>("", m_factory);
        // The address is the one known now; the client keeps it for the run.
        auto& g = GlobalManager::instance();
        slot->setRequestURI(login ? g.loginURL_out : g.dataURL_out);
        slot->setDefaultCompleteHandle([] { Connecting_CP::hideConnecting(); });
        // These defaults know no batch. With a null batch, policy has no error callback to use,
        // and OK on the time-out message sends nothing.
        slot->setDefaultErrorHandle([this](const ZRPCError& e) { policy(nullptr, e); });
    }
    return *slot;
}

void ServerInterfaceManager::send(const std::shared_ptr<Batch>& batch) {
    const bool login = batch->op == Operation::LoginServer || batch->op == Operation::LoginRequest;
    // A single call takes its own time-out and error handlers along; a call in a batch gets the
    // default time-out and the handlers routed below.
    const bool single = batch->op == Operation::LoginServer || batch->op == Operation::DataServer;
    AbcRPCClient& rpc = client(login);
    // Encoded at each send, so a batch sent again carries the session ids of that moment. If they
    // cannot be encoded, the head goes out empty.
    auto head = RpcBatchCodec::encodeHead({PlayerData::idArr.begin(), PlayerData::idArr.end()});
    Connecting_CP::showConnecting();
    // Without an address nothing is opened. The failure takes the common path, which also hides
    // the indicator shown just above.
    if (rpc.requestURI().empty()) {
        policy(batch, ZRPCError(ZRPCError::CONNECT_FAIL_ID));
        return;
    }
    // The batch's own handlers, so its failure is judged by this batch.
    rpc.readyRequestByCustomHead(
        head ? std::move(*head) : std::vector<std::uint8_t>{}, [] { Connecting_CP::hideConnecting(); },
        [this, batch](const ZRPCError& e) { policy(batch, e); });
    for (std::size_t i = 0; i < batch->calls.size(); ++i) {
        const auto& call = batch->calls[i];
        // In a batch with an error callback, only the last call's errors reach it.
        std::vector<ZRPCErrorHandler> routed;
        // With three calls and an error callback, calls 0 and 1 get a handler that passes false
        // for useCallback, while call 2 gets none and is left to the batch's own handler.
        if (!single && batch->errorCallback && i + 1 < batch->calls.size())
            routed.push_back([this, batch](const ZRPCError& e) { policy(batch, e, false); });
        std::string why;
        // The call is read through a const reference, so its arguments and handlers stay in the
        // batch, which may have to be sent again after a time-out.
        if (failed(single ? rpc.newRequest(call.name, call.args, call.callBacks, call.timeOut, call.errorHandles)
                          : rpc.newRequest(call.name, call.args, call.callBacks, ZRPCRequester::kDefaultTimeOutMs,
                                           std::move(routed)),
                   why)) {
            rt::logError(kTag, "cannot add call " + call.name + ": " + why);
            Connecting_CP::hideConnecting();
            return;
        }
    }
    std::string why;
    if (failed(rpc.doRequest(), why)) {
        rt::logError(
            kTag, "cannot send " + (batch->calls.empty() ? std::string("a batch") : batch->calls[0].name) + ": " + why);
        Connecting_CP::hideConnecting();
        return;
    }
    // Reached only when doRequest has accepted the batch; one without an address or with a refused
    // call is not counted.
    ++m_sent;
}

// ---------------------------------------------------------------- error policy

std::string ServerInterfaceManager::messageForLanguage(const std::string& message) {
    // "Full&&Voll&&x" gives "Voll" in Japanese and "Full" in any other language; the third part is
    // dropped. A text without the separator is returned whole in every language.
    auto sep = message.find("&&");
    if (sep == std::string::npos) return message;
    if (GlobalManagerState::language == Constants::Language_JP) {
        std::string jp = message.substr(sep + 2);
        auto more = jp.find("&&");
        return more == std::string::npos ? jp : jp.substr(0, more);
    }
    return message.substr(0, sep);
}

// The order of the tests matters: version failure, forced logout and time-out are settled before
// the error callback is considered, so a caller's callback does not see those three.
void ServerInterfaceManager::policy(const std::shared_ptr<Batch>& batch, const ZRPCError& error, bool useCallback) {
    const std::string& msg = error.msg();
    if (error.id() == ZRPCError::CLIENT_VERSION_FAIL) {
        auto sep = msg.find("::");
        // Without "::", sep is npos and substr takes the whole text; the address is then empty and
        // OK opens nothing.
        std::string shown = msg.substr(0, sep);
        std::string address = sep == std::string::npos ? std::string() : msg.substr(sep + 2);
        MessageBox_CP::instance().show(shown, [address] {
            if (!address.empty() && !rt::UrlOpener::open(address))
                rt::logWarn(kTag, "the update address cannot be opened: " + address);
        });
    } else if (error.id() == ZRPCError::FORCE_LogOut) {
        MessageBox_CP::instance().show(Message::instance().SERVER_REQUEST_MUTI_LOGIN,
                                       [] { PopUpManager::othersToTitle(); });
    } else if (error.id() == -1 || msg == ZRPCError::TIME_OUT) {
        // The closure holds the batch until the player answers, and OK sends a copy of it. Should
        // that one time out as well, the message comes up again.
        MessageBox_CP::instance().show(Message::instance().SERVER_REQUEST_OUT_TIME, [this, batch] {
            // The batch that failed goes again whole, with a fresh head and time stamp.
            if (batch) send(std::make_shared<Batch>(*batch));
        });
    } else if (useCallback && batch && batch->errorCallback) {
        batch->errorCallback(ErrorRecord{messageForLanguage(msg)});
    } else {
        // The command gets the server's text whole, without the choice of language made for the
        // callback.
        AbcDispatcher::dispatchEvent(ComController_org::instance().Err_Server_COM,
                                     std::make_shared<Err_Server_VO>(error.id(), msg));
    }
    Connecting_CP::hideConnecting();
}

// ---------------------------------------------------------------- plain HTTP

void ServerInterfaceManager::callVerifyName(const std::string& name, JsonHandler handler) {
    httpRequest(GlobalManager::instance().verifyUrl, {{"name", name}}, std::move(handler));
}

void ServerInterfaceManager::callLpRegister(const std::string& name, const std::string& password,
                                            const std::string& repassword, JsonHandler handler) {
    // The empty argument means no error handler. The true selects POST, which puts the address
    // through secureEnough before the fields go out.
    httpRequest(GlobalManager::instance().lpRegisterUrl,
                {{"name", name},
                 {"password", password},
                 {"repassword", repassword},
                 {"user_agree", "1"},
                 {"needCaptcha", "N"},
                 {"f", "1"}},
                std::move(handler), {}, true);
}

nlohmann::json ServerInterfaceManager::parseReplyObject(const std::string& text) {
    // Text around the object is cut off: cb({"a":1}); is parsed as {"a":1}. Braces in the wrong
    // order, as in "}{", count as no object.
    auto open = text.find('{');
    auto close = text.rfind('}');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return nlohmann::json::value_t::discarded;
    // The false turns exceptions off, so malformed text comes back as a discarded value, which
    // callers test with is_discarded().
    auto j = nlohmann::json::parse(text.substr(open, close - open + 1), nullptr, false);
    if (!j.is_discarded() && !j.is_object()) return nlohmann::json::value_t::discarded;
    return j;
}

void ServerInterfaceManager::httpRequest(const std::string& address,
                                         std::vector<std::pair<std::string, std::string>> fields, JsonHandler handler,
                                         HttpErrorHandler onError, bool post) {
    // Only a POST is checked, and before a loader exists, so a refused form leaves nothing to
    // clean up.
    if (post && !secureEnough(address)) {
        rt::logError(kTag, "refusing to send a form over plain HTTP: " + address);
        if (onError) onError("insecure address");
        return;
    }
    auto loader = std::make_shared<rt::URLLoader>();
    rt::URLRequest request;
    request.url = address;
    request.method = post ? "POST" : "GET";
    request.form = std::move(fields);
    // The listeners are stored in the loader itself; a strong pointer captured there would make
    // the loader keep itself alive.
    std::weak_ptr<rt::URLLoader> weak = loader;
    // Both listeners end with the request: the loader is released on a later pass.
    auto release = [this, weak] {
        // Erasing at once could destroy the loader while it is still running the listener that
        // called release. The cast to void matches the element type of m_http, and the comparison
        // is by address.
        rt::Scheduler::instance().setTimeout(0, [this, weak] {
            if (auto l = weak.lock()) std::erase(m_http, std::static_pointer_cast<void>(l));
        });
    };
    loader->addEventListener(rt::Event::COMPLETE, [weak, handler, release](rt::Event&) {
        auto l = weak.lock();
        release();
        if (!l) return;
        auto j = parseReplyObject(l->text());
        // For such a reply neither handler nor onError is called; the log line is its one trace.
        if (j.is_discarded()) {
            rt::logWarn(kTag, "a page reply holds no JSON object");
            return;
        }
        if (handler) handler(j);
    });
    loader->addEventListener(rt::IOErrorEvent::IO_ERROR, [onError, release](rt::Event&) {
        release();
        if (onError) onError("io error");
    });
    // From here on the list owns the loader. Without this entry the last strong reference would
    // end with this function and the reply would find no loader.
    m_http.push_back(loader);
    loader->load(request);
}

}  // namespace velmora
