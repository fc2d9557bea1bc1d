#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"

namespace velmora {

// A handler of a call the server pushes: receives the call's arguments. Handlers are compared
// by identity (the pointer), so the same handler can be registered and removed again.
using ZRPCPushHandler = std::shared_ptr<const std::function<void(const WireValue::Array& args)>>;

inline ZRPCPushHandler makePushHandler(std::function<void(const WireValue::Array&)> fn) {
    return std::make_shared<const std::function<void(const WireValue::Array&)>>(std::move(fn));
}

// The handlers registered under one pushed call name.
struct ZRPCHandleObject {
    std::string funcName;
    std::vector<ZRPCPushHandler> callBacks;

    std::string toString() const { return "request method:" + funcName; }
};

}  // namespace velmora
