#pragma once
// The checks of a whole content set: ids unique, every reference resolves, evolution chains end, the
// lands and levels the client relies on exist, prices and rewards the calls charge are sane.
#include "Content.hpp"

#include <string>
#include <vector>

namespace velmora::server {

// Used by loadContent and by tests on edited content; empty when the content is sound.
[[nodiscard]] std::vector<std::string> validateContent(const Content& content);

}  // namespace velmora::server
