#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::rt::net {

// Advances every load in flight and dispatches their events. Called once per frame by the frame
// loop; tests call it themselves.
void pollNetwork();
// Number of loads not yet finished or closed.
std::size_t activeLoads();

// Percent-encodes everything except unreserved characters (A-Z a-z 0-9 - _ . ~).
std::string urlEncode(std::string_view s);
// name=value pairs joined with '&', names and values encoded.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace velmora::rt::net
