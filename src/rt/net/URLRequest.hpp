#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velmora::rt {

// What to load. A url with a scheme (http, https) goes over the network; a relative address
// ("config.xml", "xml/en.xml") is read from the asset roots.
struct URLRequest {
    std::string url;
    std::string method = "GET";  // "GET", "POST" or "HEAD"
    std::string contentType;     // for a POST of `data`
    std::vector<std::uint8_t> data;
    // Form fields: when not empty, a POST sends them as application/x-www-form-urlencoded
    // (every name and value percent-encoded) and a GET appends them as the query.
    std::vector<std::pair<std::string, std::string>> form;
    // Gives up with an I/O error after this long (0 = no limit).
    std::int64_t timeoutMs = 0;
};

}  // namespace velmora::rt
