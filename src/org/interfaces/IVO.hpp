#pragma once

namespace velmora {

// Marker for value objects carried as bus payloads.
class IVO {
public:
    virtual ~IVO() = default;
};

}  // namespace velmora
