#pragma once
#include <string>

namespace velmora {

// What a dialog was last asked to show (the text and how many times), for diagnostics and tests.
struct DialogRecord {
    std::string lastText;
    int shownCount = 0;
};

}  // namespace velmora
