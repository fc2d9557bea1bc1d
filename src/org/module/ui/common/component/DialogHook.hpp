#pragma once
#include <functional>
#include <string>

namespace velmora {

// What the shared dialogs (message box, confirm, notice box) offer their callers before the
// dialogs themselves are built: show() records the request and logs it, and onStage() answers
// whether one is up. The dialog classes replace this behaviour when they land.
struct DialogHook {
    std::string lastText;
    int shownCount = 0;
    bool up = false;
    void record(const std::string& who, const std::string& text);
};

}  // namespace velmora
