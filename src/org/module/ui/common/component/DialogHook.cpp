/*
 * Stores the latest text, counts the request and logs it, leaving up untouched.
 */
#include "org/module/ui/common/component/DialogHook.hpp"

#include "rt/base/Log.hpp"

namespace velmora {

void DialogHook::record(const std::string& who, const std::string& text) {
    lastText = text;
    ++shownCount;
    rt::logInfo(who, "show: " + text);
}

}  // namespace velmora
