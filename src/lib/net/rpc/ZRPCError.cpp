/*
 * Formats an error as text; an empty message leaves "Message:" last.
 */
#include "lib/net/rpc/ZRPCError.hpp"

namespace velmora {

std::string ZRPCError::toString() const { return "Error ID:" + std::to_string(m_id) + "    Message:" + m_msg; }

}  // namespace velmora
