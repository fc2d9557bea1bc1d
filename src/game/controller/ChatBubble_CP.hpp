#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The assistant's speech bubble. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the assistant's speech bubble with its texts and timing (with the home screens)
class ChatBubble_CP : public Singleton<ChatBubble_CP> {
public:
    explicit ChatBubble_CP(Token) {}
    // Shows a random helper tip (tip kind 2) after 1 s.
    void show(int tipKind) { (void)tipKind; }
    void removeBubble() {}
};

}  // namespace velmora
