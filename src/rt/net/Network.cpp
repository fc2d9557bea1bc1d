/*
 * Percent-encodes text and form fields for requests, and passes polling and load counts on to the
 * network manager.
 */
#include "rt/net/Network.hpp"

#include "rt/net/NetworkManager.hpp"

namespace velmora::rt::net {

namespace {
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

}  // namespace

std::string urlEncode(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3);
    // Taken as unsigned so that bytes above 127 give valid table indexes: 0xE9 becomes "%E9".
    for (unsigned char c : s) {
        if (isUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// The fields ("q", "a b") and ("n", "1") give "q=a%20b&n=1"; a space becomes %20, not '+'.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out.push_back('&');
        out += urlEncode(name);
        out.push_back('=');
        out += urlEncode(value);
    }
    return out;
}

void pollNetwork() { NetworkManager::instance().poll(); }

std::size_t activeLoads() { return NetworkManager::instance().active(); }

}  // namespace velmora::rt::net
