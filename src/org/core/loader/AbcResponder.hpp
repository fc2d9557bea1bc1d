#pragma once
#include <functional>

#include "org/core/loader/ILoader.hpp"

namespace velmora {

// The four callbacks a loader reports to. onFault defaults to the connect-fail message (server
// error 509) and hides the connecting indicator; the others default to nothing.
struct AbcResponder {
    using Callback = std::function<void(ILoader&)>;
    AbcResponder();
    AbcResponder(Callback result, Callback fault);

    Callback onComplete;
    Callback onResult;
    Callback onProgress;
    Callback onFault;

    static void defaultFault(ILoader& loader);
};

}  // namespace velmora
