#pragma once
#include <memory>

namespace velmora {

class ZMemberTable;

// Base of the objects a DataValue can hold: each class describes its public members in one
// member table (see ZMemberTable), through which the library reads, writes and calls them by name.
class ZObject : public std::enable_shared_from_this<ZObject> {
public:
    virtual ~ZObject() = default;
    virtual const ZMemberTable& memberTable() const = 0;
};

}  // namespace velmora
