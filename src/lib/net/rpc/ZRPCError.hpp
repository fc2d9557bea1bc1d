#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// The error of one remote call or of a whole batch: a number and a message.
//
// Server errors arrive as tag-7 values inside a reply (one call) or as a batch error (all calls).
// The client itself raises 509 (unreadable or empty reply, batch error with id 0, empty endpoint
// address, too few results), -1 (transport failed after the re-sends) and 0 (the time-out), the
// last two with the message TIME_OUT.
class ZRPCError {
public:
    ZRPCError() = default;
    explicit ZRPCError(std::int32_t id, std::string msg = {}) : m_id(id), m_msg(std::move(msg)) {}

    std::int32_t id() const { return m_id; }
    const std::string& msg() const { return m_msg; }
    // "Error ID:<id>    Message:<msg>"
    std::string toString() const;

    bool operator==(const ZRPCError&) const = default;

    static constexpr std::int32_t CONNECT_FAIL_ID = 509;
    static constexpr std::int32_t FORCE_LogOut = 800;
    static constexpr std::int32_t CLIENT_VERSION_FAIL = 801;
    static constexpr const char* PARAMETERS_ARE_UNCONFORMITY = "parameters are unconformity";
    static constexpr const char* REQUESTER_IS_NULL = "requester is null";
    static constexpr const char* URI_IS_NULL = "uri is empty";
    static constexpr const char* TIME_OUT = "request time out";
    static constexpr const char* UNKNOWN_ERROR = "unknow error";

private:
    std::int32_t m_id = 0;
    std::string m_msg;
};

}  // namespace velmora
