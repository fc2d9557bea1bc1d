#pragma once
#include <memory>

#include "org/interfaces/IVO.hpp"

namespace velmora {

using IVOPtr = std::shared_ptr<IVO>;

// A bus command: a fresh object is created for every dispatch of its name and runs execute.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void execute(const IVOPtr& payload) = 0;
};

}  // namespace velmora
