#pragma once
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// placeholder: the player header with its values, bars and shop taps replaces this
// The player header as the screen transitions reach it: shown (and redrawn) or hidden. Until
// the header's view lands it only keeps what it was asked for.
class PlayerInfo_POP : public Singleton<PlayerInfo_POP> {
public:
    explicit PlayerInfo_POP(Token) {}
    static void show() {
        instance().shown = true;
        instance().calls.push_back("show");
    }
    static void hide() {
        instance().shown = false;
        instance().calls.push_back("hide");
    }

    bool shown = false;
    std::vector<std::string> calls;
};

}  // namespace velmora
