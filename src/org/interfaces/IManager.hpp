#pragma once

namespace velmora {

// A manager started by the start-up sequence.
class IManager {
public:
    virtual ~IManager() = default;
    virtual void initialize() = 0;
};

}  // namespace velmora
