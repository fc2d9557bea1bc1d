#pragma once
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// placeholder: the hub bar with its buttons, assistant and info strip replaces this
// The hub bar as the screen transitions reach it: shown with or without the assistant, hidden,
// the assistant shown or hidden, and input taken away while the merge result is up. Until the
// bar's view lands it only keeps what it was asked for.
class Common_POP : public Singleton<Common_POP> {
public:
    explicit Common_POP(Token) {}
    void show(bool withHelper = false) {
        shown = true;
        helperShown = withHelper;
        calls.push_back(withHelper ? "show(true)" : "show()");
    }
    void hide() {
        shown = false;
        calls.push_back("hide");
    }
    void showHelper() {
        helperShown = true;
        calls.push_back("showHelper");
    }
    void hideHelper() {
        helperShown = false;
        calls.push_back("hideHelper");
    }
    // The bar and its children take input (mouseEnabled and mouseChildren together).
    void setInput(bool on) {
        acceptsInput = on;
        calls.push_back(on ? "input on" : "input off");
    }

    bool shown = false;
    bool helperShown = false;
    bool acceptsInput = true;
    // What was asked, in order.
    std::vector<std::string> calls;
};

}  // namespace velmora
