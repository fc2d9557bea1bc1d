#pragma once

namespace velmora {

// The client's own version text, shown by the friend search's hidden commands after "Client:".
struct ClientVersion {
    static constexpr const char* version = "1.0.0";
};

}  // namespace velmora
