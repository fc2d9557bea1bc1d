#pragma once
#include "org/interfaces/ICommand.hpp"

namespace velmora {

// Restarts the news ticker with the freshly loaded lines.
class FreshThing_UpdateData_COM : public ICommand {
public:
    void execute(const IVOPtr& payload) override;
};

}  // namespace velmora
