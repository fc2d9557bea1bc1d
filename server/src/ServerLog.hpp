#pragma once
#include <string_view>

namespace velmora::server {

// One line on stderr, whole even when several worker threads log at once.
void serverLog(std::string_view line);

}  // namespace velmora::server
