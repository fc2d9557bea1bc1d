#pragma once
#include <string>

#include "org/interfaces/ICommand.hpp"

namespace velmora {

// Shows a server error in the message box, in the player's language.
class Err_Server_COM : public ICommand {
public:
    void execute(const IVOPtr& payload) override;
    // The text the message box shows for an error id and server message: the part of the server's
    // "English&&Japanese" text for the current language; the connect-fail text for a lost
    // connection; the time-out text for a time-out (this last rule wins).
    static std::string textFor(int id, const std::string& message);
};

}  // namespace velmora
