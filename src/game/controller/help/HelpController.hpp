#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The tutorial controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
class HelpController : public Singleton<HelpController> {
public:
    explicit HelpController(Token) {}
    // Removes the guide clips, texts, battle guide and arrow when the tutorial controller exists.
    static void close() {}
    void startHelp() {}
    void removeAllListener() {}
    void setGreenHandVisible(bool visible) { (void)visible; }
    void setPVPGvisible(bool visible) { (void)visible; }
};

}  // namespace velmora
