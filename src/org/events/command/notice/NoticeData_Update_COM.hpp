#pragma once
#include "org/interfaces/ICommand.hpp"

namespace velmora {

// Shows the notice box once both the calendar chain has ended and the notice data is ready, and
// only where nothing else is in the way. The two flags live for the process.
class NoticeData_Update_COM : public ICommand {
public:
    void execute(const IVOPtr& payload) override;
    static bool calendarDone();
    static bool dataReady();
};

}  // namespace velmora
