#pragma once
#include <functional>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZRPCError.hpp"

namespace velmora {

// Result handler of one call: receives the call's result.
using ZRPCResultHandler = std::function<void(const WireValue&)>;
// Error handler: receives the call's or the batch's error.
using ZRPCErrorHandler = std::function<void(const ZRPCError&)>;

// One queued call of a batch. Empty handlers are skipped.
struct ZRPCRequestObject {
    std::string funcName;
    WireValue::Array vars;
    std::vector<ZRPCResultHandler> callBacks;
    std::vector<ZRPCErrorHandler> errorHandles;

    std::string toString() const { return "request method:" + funcName; }
};

}  // namespace velmora
