/*
 * Gives a loader's callbacks working defaults, because calling an empty std::function would throw.
 * The default fault goes over the event bus to the error command, which picks the text and shows
 * it.
 */
#include "org/core/loader/AbcResponder.hpp"

#include "lib/net/rpc/ZRPCError.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/err/Err_Server_VO.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"

namespace velmora {
namespace {
void nothing(ILoader&) {}
}  // namespace

AbcResponder::AbcResponder() : onComplete(nothing), onResult(nothing), onProgress(nothing), onFault(defaultFault) {}

// Delegating first sets the defaults, so a null argument keeps its default: (nullptr, f) replaces
// only onFault.
AbcResponder::AbcResponder(Callback result, Callback fault) : AbcResponder() {
    if (result) onResult = std::move(result);
    if (fault) onFault = std::move(fault);
}

void AbcResponder::defaultFault(ILoader&) {
    AbcDispatcher::dispatchEvent(ComController_org::instance().Err_Server_COM,
                                 std::make_shared<Err_Server_VO>(ZRPCError::CONNECT_FAIL_ID, ""));
    Connecting_CP::hideConnecting();
}

}  // namespace velmora
