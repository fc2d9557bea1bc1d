#pragma once
#include "lib/event/ZEvent.hpp"

namespace velmora {

// Dispatched by ZRPCClient's own default handlers: REQUEST_COMPLETE with no data, REQUEST_ERROR
// with the ZRPCError as data.
class ZRPCEvent : public ZEvent {
public:
    using ZEvent::ZEvent;
    static constexpr const char* REQUEST_COMPLETE = "requestcomplete";
    static constexpr const char* REQUEST_ERROR = "requesterror";
};

}  // namespace velmora
