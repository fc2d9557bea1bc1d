#pragma once
#include <string_view>

#include "lib/data/DataValue.hpp"

namespace velmora {

// A reader of properties by name; the base reads none. Nothing in the engine calls it.
class PropertyGetter {
public:
    virtual ~PropertyGetter() = default;
    virtual DataValue getProperty(std::string_view /*name*/) const { return {}; }
};

}  // namespace velmora
