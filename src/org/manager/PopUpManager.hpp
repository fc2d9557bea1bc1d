#pragma once
#include <string>

#include "org/core/Singleton.hpp"

namespace velmora {

// The screen manager. This holds what other code reads of it before the manager itself lands:
// the type (class path, a PopUpType value) of the current screen.
class PopUpManager : public Singleton<PopUpManager> {
public:
    explicit PopUpManager(Token) {}
    std::string currPop;
};

}  // namespace velmora
