#pragma once
#include <string>

#include "org/interfaces/IVO.hpp"

namespace velmora {

// A server error to show: its id and the server's text ("" when none).
struct Err_Server_VO : IVO {
    explicit Err_Server_VO(int errId = 0, std::string msg = "") : id(errId), message(std::move(msg)) {}
    int id;
    std::string message;
};

}  // namespace velmora
